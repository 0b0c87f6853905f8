// velmorstation FOLDER|PROJECT.fbp [PROGRAM...]
// Writes the station's program list "ProgDesc.dat" into the folder the run-time kernel is started in: the programs
// named, in their order; without names, the programs of the project (the one given, or the only "*.fbp" of the
// folder) in the project's order, which is the order the IDE's debugger runs them in; in a folder without a project,
// every code file ("*.out") in name order. Prints the names it listed. Exits with 0 when the list was written, 1 when
// it could not be (or a program of the project has no code file yet), 2 on a wrong command line.

#include "engine/ProgramListFile.h"
#include "platform/win/AnsiCase.h"
#include "tools/ProjectProgramOrder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CodeFilesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".out") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

// The project's programs, each of which must have been translated.
std::vector<std::string> ProjectCodeFiles(const std::filesystem::path& project) {
    std::vector<std::string> names = tools::ProjectPrograms(project);
    if (names.empty()) {
        throw std::runtime_error(project.string() + " lists no program");
    }
    for (const std::string& name : names) {
        if (!std::filesystem::is_regular_file(project.parent_path() / (name + ".out"))) {
            throw std::runtime_error("no code file " + (project.parent_path() / (name + ".out")).string() +
                                     " (translate the project first)");
        }
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmorstation FOLDER|PROJECT.fbp [PROGRAM...]\n");
        return 2;
    }
    const std::filesystem::path given = argv[1];
    const bool projectGiven = win::CompareNoCase(given.extension().string(), ".fbp") == 0;
    const std::filesystem::path folder = projectGiven ? given.parent_path() : given;
    try {
        std::vector<std::string> names;
        if (argc > 2) {
            names.assign(argv + 2, argv + argc);
        } else if (projectGiven) {
            names = ProjectCodeFiles(given);
        } else if (const auto project = tools::FindProjectFile(folder)) {
            names = ProjectCodeFiles(*project);
        } else {
            names = CodeFilesOf(folder);
        }
        kernel::ProgramListFile::Write((folder / "ProgDesc.dat").string(), names);
        std::printf("%s: %zu programs\n", (folder / "ProgDesc.dat").c_str(), names.size());
        for (const std::string& name : names) {
            std::printf("  %s\n", name.c_str());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmorstation: %s\n", error.what());
        return 1;
    }
}
