/*
 * Finds the file of a loaded module or of the running program and keeps its folder. The
 * constructor remembers the handle and calls Refresh, which can be repeated later on the same
 * handle.
 */
#include "common/ExecutePath.h"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <system_error>

namespace common {

namespace {

std::string ExecutableFile() {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : file.string();
}

// The main program's own entry in the link map has an empty name.
std::string ModuleFile(void* module) {
    if (module == nullptr) {
        return ExecutableFile();
    }
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        return {};
    }
    // An empty name stands for the main program, whose file is then taken from /proc.
    return map->l_name[0] == '\0' ? ExecutableFile() : std::string(map->l_name);
}

} // namespace

ExecutePath::ExecutePath(void* module) : module_(module) {
    // The qualified call shows that an override in a derived class does not run during
    // construction.
    if (!ExecutePath::Refresh()) {
        throw Error();
    }
}

bool ExecutePath::Refresh() {
    const std::string file = ModuleFile(module_);
    if (file.empty()) {
        path_.clear();
        return false;
    }
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    // The slash is kept: "/opt/app/run" gives "/opt/app/".
    path_ = file.substr(0, slash + 1);
    return true;
}

} // namespace common
