#pragma once
// A private folder for the life of a test, and files written into it in the code page of the system's files.

#include "platform/win/CodePage.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace frontend::testing {

class SourceFolder {
public:
    // The folder, ending with '/'.
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + std::string(name); }

    // Writes UTF-8 text as Windows-1251 with CR LF line ends; returns the file's path.
    std::string WriteAnsi(std::string_view name, std::string_view utf8) const {
        std::string text;
        for (const char c : win::Utf8ToAnsi(utf8)) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        return WriteBytes(name, text);
    }

    std::string WriteBytes(std::string_view name, std::string_view bytes) const {
        const std::string path = File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    testing_peers::TemporaryFolder folder_;
    std::string path_ = folder_.Path().string() + "/";
};

} // namespace frontend::testing
