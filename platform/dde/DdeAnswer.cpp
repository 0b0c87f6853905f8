/*
 * Writes into the caller's buffer: ConstructReq begins it, the request's header words follow, and
 * AddRequest then gets each answer with the request item's word1 and command.
 */
#include "platform/dde/DdeAnswer.h"

#include "platform/dde/TamoLink.h"

namespace dde {

DdeAnswer::DdeAnswer(DdeBuffer answer, DdeConstBuffer request) : answer_(answer) {
    ConstructReq(answer_);
    for (std::size_t i = 0; i < DdeBlock::HeaderWordCount; ++i) {
        const std::size_t offset = DdeBlock::HeaderWordsOffset + 4 * i;
        // A word missing from a short request is copied as 0.
        DdeBlock::WriteWord(answer_, offset, DdeBlock::ReadWord(request, offset));
    }
}

void DdeAnswer::Reply(const DdeItem& item, DdeConstBuffer data) {
    AddRequest(answer_, item.word1, item.command, 0, static_cast<std::uint32_t>(data.size()), data.data());
}

void DdeAnswer::Refuse(const DdeItem& item, std::uint32_t status) {
    AddRequest(answer_, item.word1, item.command, status, 0, nullptr);
}

} // namespace dde
