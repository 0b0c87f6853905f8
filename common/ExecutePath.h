#pragma once
// The folder of a module's file, ending with '/'. The module is a handle from dlopen (DllLoad::Handle);
// a null handle means the executable of the current process.

#include <stdexcept>
#include <string>

namespace common {

class ExecutePath {
public:
    class Error : public std::runtime_error {
    public:
        Error() : std::runtime_error("the folder of the module cannot be determined") {}
    };

    // Throws Error when the folder cannot be determined.
    explicit ExecutePath(void* module = nullptr);
    virtual ~ExecutePath() = default;

    // Recomputes the folder; false when it cannot be determined.
    virtual bool Refresh();
    const std::string& GetPath() const { return path_; }

protected:
    void* module_;
    std::string path_;
};

} // namespace common
