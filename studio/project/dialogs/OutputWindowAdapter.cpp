/*
 * Forwards the calls of the project output to the output window. The tab flags pass through
 * unchanged; only the argument order differs, since the window takes the text before the flags.
 */
#include "studio/project/dialogs/OutputWindowAdapter.h"

#include "studio/shell/COutputComponent.h"

namespace studio {

void OutputWindowAdapter::ClearOutput(std::int32_t flags) {
    window_.ClearTabs(flags);
}

void OutputWindowAdapter::SetOutputAppendMode(std::int32_t flags) {
    window_.SetAppendMode(flags);
}

void OutputWindowAdapter::ResetOutputAppendMode(std::int32_t flags) {
    window_.ResetAppendMode(flags);
}

void OutputWindowAdapter::OutputText(std::int32_t flags, const std::string& text) {
    window_.AddText(text, flags);
}

void OutputWindowAdapter::OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                                            std::unique_ptr<CErrorInfo> place) {
    // Ownership of the place moves on to the window, and the adapter keeps nothing.
    window_.AddLocatedText(text, flags, file, std::move(place));
}

} // namespace studio
