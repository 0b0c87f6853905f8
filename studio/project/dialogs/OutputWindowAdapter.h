/*
 * Lets code that knows only ProjectOutput write to a COutputComponent, by turning the interface's
 * calls into calls on the window it was given.
 */
#pragma once
// The IDE's output window behind the project commands' output.

#include "studio/project/ProjectOutput.h"

namespace studio {

class COutputComponent;

class OutputWindowAdapter : public ProjectOutput {
public:
    explicit OutputWindowAdapter(COutputComponent& window) : window_(window) {}

    void ClearOutput(std::int32_t flags) override;
    void SetOutputAppendMode(std::int32_t flags) override;
    void ResetOutputAppendMode(std::int32_t flags) override;
    void OutputText(std::int32_t flags, const std::string& text) override;
    void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                           std::unique_ptr<CErrorInfo> place) override;

private:
    // Held by reference and not owned, so the window must outlive the adapter.
    COutputComponent& window_;
};

} // namespace studio
