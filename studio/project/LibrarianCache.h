#pragma once
// The functions of the installed libraries for one target, read once from the library core and kept as plain
// records; the core is released as soon as they are read. A load for another target replaces everything: the
// libraries and the function index hold only the last load. Whoever keeps a library or a function across a
// reload holds it through its shared pointer, which keeps the old records alive.

#include "interfaces/VLTargetCode.h"
#include "studio/project/CachedLibrary.h"

#include <memory>
#include <string>
#include <vector>

struct IVLShelf;

namespace studio {

class LibrarianCache {
public:
    // A catalogue that could not be loaded is empty.
    explicit LibrarianCache(const VLTargetCode& target);

    // 1 when the library core was reached, 0 otherwise (the catalogue is then empty).
    int Load(const VLTargetCode& target);
    // Why the last load failed; empty after a load that succeeded.
    const std::string& GetLoadError() const { return loadError_; }

    int GetLibraryCount() const { return static_cast<int>(libraries_.size()); }
    std::shared_ptr<const CachedLibrary> GetLibrary(int index) const;
    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    std::shared_ptr<const CachedFunction> GetFunction(int index) const;
    // The position in the function index of the first function whose second or first name (in that order)
    // equals the name ignoring case; -1 when none does.
    int FindFunction(const std::string& name) const;

private:
    void ReadLibraries(IVLShelf& shelf, const VLTargetCode& target);

    std::vector<std::shared_ptr<const CachedLibrary>> libraries_;
    // Aliases of the libraries' pointers, one per function, in load order.
    std::vector<std::shared_ptr<const CachedFunction>> functions_;
    std::string loadError_;
};

} // namespace studio
