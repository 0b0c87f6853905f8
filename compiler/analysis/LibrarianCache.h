#pragma once
// The function libraries available for one target, read through the library core and queried from memory
// afterwards; the translator and the IDE share it. Whatever the library core cannot give is missing from the
// catalogue: the translator then reports a call of a missing function as a call of an unknown one, and the IDE
// may show why the load failed.

#include "compiler/analysis/CachedLibrary.h"
#include "interfaces/VLTargetCode.h"
#include "platform/win/NameHashTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct IVLLibrary;
struct IVLFunction;

namespace analysis {

class LibrarianCache {
public:
    explicit LibrarianCache(const VLTargetCode& target);

    // Replaces the catalogue with the libraries of the target. False when the library core could not be reached
    // or refused to open; the catalogue is then empty and GetLoadError says why.
    bool Load(const VLTargetCode& target);
    // Empty after a load that succeeded.
    const std::string& GetLoadError() const { return loadError_; }

    int GetLibraryCount() const { return static_cast<int>(libraries_.size()); }
    const CachedLibrary& GetLibrary(int i) const { return *libraries_.at(i); }
    // Every function of every library, library by library in the order the library core gave them.
    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    const CachedFunction& GetFunction(int i) const { return *functions_.at(i); }

    // The index of the first function whose second or first name is name in any letter case; -1 when none is.
    int FindFunction(const std::string& name) const;
    // Whether any function whose second or first name is name in any letter case (the empty name included) is a
    // numbering one; empty when no function is named so.
    std::optional<bool> IsNumberingName(const std::string& name) const;

private:
    void LoadLibrary(IVLLibrary& library, const VLTargetCode& target);
    std::unique_ptr<CachedFunction> LoadFunction(IVLFunction& function, const CachedLibrary& owner);

    std::vector<std::unique_ptr<CachedLibrary>> libraries_;
    std::vector<const CachedFunction*> functions_;
    struct NameEntry {
        int first;
        bool numbering;
    };
    // The functions' second and first names, in any letter case.
    win::NameHashMap<NameEntry> byName_;
    std::string loadError_;
};

} // namespace analysis
