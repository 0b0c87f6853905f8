#pragma once
// Which procedures the procedure dialog lists and which name it accepts.

#include <string>
#include <string_view>
#include <vector>

namespace studio {

enum class ProcedureFilter { All = 0, Fbd = 1, St = 2 };

// The languages of the project's procedures.
inline constexpr int FbdProcedureLanguage = 16;
inline constexpr int StProcedureLanguage = 32;

struct ProcedureEntry {
    std::string name;
    int language = 0;
};

// The filter an element's procedure name starts the dialog on: its ending, ".dfb" or ".lg", ignoring case.
ProcedureFilter ProcedureFilterOfName(std::string_view name);

// The entries the filter lists: the ST procedures first, then the FBD ones (the list sorts them).
std::vector<ProcedureEntry> FilterProcedures(const std::vector<ProcedureEntry>& procedures, ProcedureFilter filter);

// The language of the first entry of the name, ignoring case; 0 when there is none.
int ProcedureLanguageOf(const std::vector<ProcedureEntry>& procedures, std::string_view name);

} // namespace studio
