#pragma once
// The answer block a serving site writes to a request block: begun with the request's four header words, then one
// answer item for each request item the site answers.

#include "platform/dde/DdeBlock.h"

#include <cstdint>

namespace dde {

class DdeAnswer {
public:
    // Begins `answer` (ConstructReq) with the header words of `request`.
    DdeAnswer(DdeBuffer answer, DdeConstBuffer request);

    // Answers the item with `data` and status 0.
    void Reply(const DdeItem& item, DdeConstBuffer data);
    // Answers the item with a status other than 0 and no data.
    void Refuse(const DdeItem& item, std::uint32_t status = 1);

private:
    DdeBuffer answer_;
};

} // namespace dde
