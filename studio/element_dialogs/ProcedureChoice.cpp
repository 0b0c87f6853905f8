/*
 * Picks the procedures the dialog lists and looks up a name's language. The ending of the current
 * name gives a filter, and the filter decides which language passes run over the project's
 * entries.
 */
#include "studio/element_dialogs/ProcedureChoice.h"

#include "platform/win/AnsiCompare.h"

namespace studio {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    // The length test comes first, since the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= ending.size() && win::EqualNoCase(text.substr(text.size() - ending.size()), ending);
}

} // namespace

ProcedureFilter ProcedureFilterOfName(std::string_view name) {
    if (EndsWithNoCase(name, ".dfb"))
        return ProcedureFilter::Fbd;
    if (EndsWithNoCase(name, ".lg"))
        return ProcedureFilter::St;
    return ProcedureFilter::All;
}

std::vector<ProcedureEntry> FilterProcedures(const std::vector<ProcedureEntry>& procedures, ProcedureFilter filter) {
    std::vector<ProcedureEntry> listed;
    const auto add = [&](int language) {
        for (const ProcedureEntry& entry : procedures) {
            if (entry.language == language)
                listed.push_back(entry);
        }
    };
    // Each test excludes only the opposite filter, so All runs both passes, and entries keep their
    // given order within a language.
    if (filter != ProcedureFilter::Fbd)
        add(StProcedureLanguage);
    if (filter != ProcedureFilter::St)
        add(FbdProcedureLanguage);
    return listed;
}

int ProcedureLanguageOf(const std::vector<ProcedureEntry>& procedures, std::string_view name) {
    for (const ProcedureEntry& entry : procedures) {
        if (win::EqualNoCase(entry.name, name))
            return entry.language;
    }
    return 0;
}

} // namespace studio
