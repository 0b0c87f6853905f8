#pragma once
// Renames the function calls of an open scheme for a platform whose libraries name the standard functions
// differently, and records with each call the library of the catalogue that holds its function; then saves the
// scheme.

#include "compiler/analysis/LibrarianCache.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <string>

namespace studio {

class CFbdSchemeBuilder;
class CFBDElemFunction;

class CFuncNameConverter {
public:
    // The catalogue is that of the project's target; the scheme is open.
    CFuncNameConverter(CFbdSchemeBuilder& scheme, const analysis::LibrarianCache& catalogue);
    virtual ~CFuncNameConverter() = default;

    // Gives each call of a standard function its new name and argument count, and the result type the catalogue
    // gives for it to its outputs; then the library as FindLibrary finds it. The result of the save.
    bool ConvertFunctionNames();
    // The libraries alone.
    bool ConvertLibraryNames();
    // The library that holds the function: the given one when it does or when no library does, else the first of
    // the catalogue that does.
    std::string FindLibrary(const std::string& libraryName, const std::string& functionName) const;

    // The data type of a function's result by the VARIANT type the catalogue keeps.
    static int32_t ResultDataType(uint16_t variantType);

private:
    struct StandardName {
        std::string newName;
        int32_t argumentCount;
    };

    bool Convert(bool names);
    void RenameFunction(CFBDElemFunction& function) const;

    CFbdSchemeBuilder& scheme_;
    const analysis::LibrarianCache& catalogue_;
    std::map<std::string, StandardName, win::AnsiLessNoCase> standardNames_;
    std::map<std::string, int32_t, win::AnsiLessNoCase> returnTypes_;
};

} // namespace studio
