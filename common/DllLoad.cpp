#include "common/DllLoad.h"

#include "common/ExecutePath.h"
#include "common/WindowsPath.h"
#include "platform/win/AnsiCompare.h"

#include <cstddef>
#include <dlfcn.h>
#include <filesystem>
#include <utility>
#include <vector>

namespace common {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && win::lstrcmpiA(text.substr(text.size() - suffix.size()), suffix) == 0;
}

// The file names under which the module named on Windows is installed here.
std::vector<std::string> CandidateFileNames(const std::string& fileName) {
    std::string base;
    if (EndsWithIgnoringCase(fileName, ".dll")) {
        base = fileName.substr(0, fileName.size() - 4);
    } else if (fileName.find('.') == std::string::npos) {
        base = fileName;
    } else {
        return {fileName};
    }
    return {base + ".so", "lib" + base + ".so"};
}

std::string ExecutableFolder() {
    try {
        return ExecutePath(nullptr).GetPath();
    } catch (const ExecutePath::Error&) {
        return {};
    }
}

void* Open(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// The folders in which the dynamic linker looks for the running program's own libraries: LD_LIBRARY_PATH, the
// program's run path, the system's folders. A module named without folder is looked for in them here, rather than
// left to dlopen, because dlopen searches on behalf of its caller: under the sanitizers that is their runtime,
// which intercepts it and has no run path of its own, so the modules beside the program would not be found.
std::vector<std::string> ProgramSearchFolders() {
    void* program = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (program == nullptr) {
        return {};
    }
    std::vector<std::string> folders;
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i) {
                folders.emplace_back(info->dls_serpath[i].dls_name);
            }
        }
    }
    dlclose(program);
    return folders;
}

void* Load(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = name.substr(0, slash + 1);
        for (const std::string& candidate : CandidateFileNames(name.substr(slash + 1))) {
            if (void* module = Open(folder + candidate)) {
                return module;
            }
        }
        return nullptr;
    }
    const std::vector<std::string> candidates = CandidateFileNames(name);
    const std::string folder = ExecutableFolder();
    for (const std::string& candidate : candidates) {
        if (folder.empty()) {
            break;
        }
        if (void* module = Open(FindPathIgnoringCase(folder + candidate))) {
            return module;
        }
    }
    for (const std::string& searched : ProgramSearchFolders()) {
        for (const std::string& candidate : candidates) {
            const std::string path = searched + "/" + candidate;
            std::error_code error;
            if (std::filesystem::exists(path, error)) {
                if (void* module = Open(path)) {
                    return module;
                }
            }
        }
    }
    for (const std::string& candidate : candidates) {
        if (void* module = Open(candidate)) {
            return module;
        }
    }
    return nullptr;
}

std::string LastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

} // namespace

DllLoad::DllLoad(const std::string& name) : module_(Load(name)) {
    if (module_ == nullptr) {
        throw Error("cannot load " + name + ": " + LastLoaderError());
    }
}

DllLoad::~DllLoad() {
    if (module_ != nullptr) {
        dlclose(module_);
    }
}

DllLoad::DllLoad(DllLoad&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}

DllLoad& DllLoad::operator=(DllLoad&& other) noexcept {
    if (this != &other) {
        if (module_ != nullptr) {
            dlclose(module_);
        }
        module_ = std::exchange(other.module_, nullptr);
    }
    return *this;
}

void* DllLoad::GetProc(const std::string& name) const {
    if (module_ == nullptr) {
        throw Error("no library loaded for " + name);
    }
    dlerror();
    void* address = dlsym(module_, name.c_str());
    if (address == nullptr) {
        throw Error("no export " + name + ": " + LastLoaderError());
    }
    return address;
}

void DllLoad::Free() {
    if (module_ == nullptr) {
        return;
    }
    void* module = std::exchange(module_, nullptr);
    if (dlclose(module) != 0) {
        throw Error("cannot unload: " + LastLoaderError());
    }
}

} // namespace common
