#pragma once
// A project of text sources written for a test: the project file and its sources in the Windows code page,
// so that a test can translate a program of its own instead of an example.

#include "platform/win/CodePage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_project {

struct SourceFile {
    std::string name; // with ".lg"
    std::string type; // "program", "procedure" or "function"
    std::string text; // UTF-8, lines ending with "\n"
};

// Writes `project` and the sources into `folder` for a target of the run-time-system code `rts`.
inline void WriteSourceProject(const std::filesystem::path& folder, const std::string& project, int rts,
                               const std::vector<SourceFile>& files) {
    std::filesystem::create_directories(folder);
    std::string text = "[PROJECT]\r\nversion=7\r\ntarget_rts=" + std::to_string(rts) +
                       "\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=" + std::to_string(files.size()) + "\r\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        text += "[FILE" + std::to_string(i + 1) + "]\r\nname=" + files[i].name + "\r\ntype=" + files[i].type + "\r\n";
        std::ofstream(folder / files[i].name, std::ios::binary | std::ios::trunc) << win::Utf8ToAnsi(files[i].text);
    }
    std::ofstream(folder / project, std::ios::binary | std::ios::trunc) << win::Utf8ToAnsi(text);
}

} // namespace testing_project
