/*
 * Builds error records from a ready or a formatted text and counts each one in the active
 * translation.
 */
#include "compiler/frontend/Error.h"

#include "compiler/frontend/MessageTable.h"
#include "compiler/frontend/TranslationContext.h"

namespace frontend {

namespace {

void CountError() {
    // Without an active translation the record is built all the same and goes uncounted.
    if (TranslationContext* context = TranslationContext::Active()) {
        context->CountError();
    }
}

} // namespace

Error::Error(std::string readyText, int pos1, int pos2)
    : Message(MessageId::UnknownError, pos1, pos2, std::move(readyText)) {
    CountError();
}

Error::Error(MessageId id, int pos1, int pos2, const MessageArguments& arguments)
    : Message(id, pos1, pos2, MessageTable::Format(id, arguments)) {
    CountError();
}

} // namespace frontend
