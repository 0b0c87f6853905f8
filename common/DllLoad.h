#pragma once
// Holder of one dynamically loaded library. Modules are named as on Windows: a name "X.dll" (or "X" with no
// extension) is looked up as "X.so", then "libX.so"; any other name as it stands. A name without a folder is
// looked for first in the executable's folder, ignoring case as Windows does, then through the dynamic
// linker's search; a name with a folder is opened there.

#include <stdexcept>
#include <string>

namespace common {

class DllLoad {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    DllLoad() = default;
    // Throws Error when the library cannot be loaded.
    explicit DllLoad(const std::string& name);
    ~DllLoad();
    DllLoad(DllLoad&& other) noexcept;
    DllLoad& operator=(DllLoad&& other) noexcept;
    DllLoad(const DllLoad&) = delete;
    DllLoad& operator=(const DllLoad&) = delete;

    // The address of an export; throws Error when it is missing or no library is held.
    void* GetProc(const std::string& name) const;
    // Unloads the library; throws Error when that fails. Nothing is held afterwards.
    void Free();
    // The dlopen handle (null when nothing is held), e.g. for ExecutePath.
    void* Handle() const { return module_; }

private:
    void* module_ = nullptr;
};

} // namespace common
