#pragma once
// The output window as the project commands write to it: tabs addressed by flags, plain lines, and located lines
// whose place a double click opens. The IDE puts its output window behind it; tests record what is written.

#include "studio/shell/CErrorInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

class ProjectOutput {
public:
    enum Tab : std::int32_t { Translation = 1, Debugging = 2, Find = 4, Journal = 8 };

    virtual ~ProjectOutput() = default;
    virtual void ClearOutput(std::int32_t flags) = 0;
    // While a tab appends, nothing clears it before a new line; reset, its next line clears it first.
    virtual void SetOutputAppendMode(std::int32_t flags) = 0;
    virtual void ResetOutputAppendMode(std::int32_t flags) = 0;
    virtual void OutputText(std::int32_t flags, const std::string& text) = 0;
    // `file` is the name (with extension, without folder) the place belongs to.
    virtual void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                                   std::unique_ptr<CErrorInfo> place) = 0;
};

} // namespace studio
