#pragma once
// Where the files a program needs besides its modules are, and what a first start of an installed program does.
//
// An installation keeps its programs, modules and libraries together in PREFIX/lib/velmor (PREFIX/bin links to the
// programs there), so that whatever a program looks for beside itself is found as in the build's bin/; the files
// shared by the programs (the default data folder, the help) are in PREFIX/share/velmor. The build keeps the same
// shared files in share/velmor of the build folder. An installation is told apart by the list of its modules,
// "modules.list" beside the programs: the build has none, as it registers its modules while it builds them.

#include <filesystem>
#include <string>
#include <vector>

namespace common {

class Installation {
public:
    static constexpr const char* ModuleListName = "modules.list";

    // The installation or build the program in `programFolder` belongs to.
    explicit Installation(std::filesystem::path programFolder);
    // The running program's.
    static Installation OfThisProgram();

    bool IsInstalled() const;
    // PREFIX/share/velmor, or share/velmor of the build folder.
    std::filesystem::path SharedFolder() const;
    std::filesystem::path HelpFolder() const { return SharedFolder() / "help"; }

    // Gives the user's home what an installed program needs, once: the files of the default data folder it lacks
    // (those it has are the user's own and stay), and the registration of the installation's modules, unless
    // that very installation registered them already. Nothing for a program of the build. Returns a text for each
    // thing that failed; the program goes on, and what it cannot create later says so again.
    std::vector<std::string> PrepareHome() const;

private:
    void InstallDataFolder(std::vector<std::string>& failures) const;
    void RegisterModules(std::vector<std::string>& failures) const;

    std::filesystem::path programFolder_;
};

// PrepareHome for the running program, printing a line "<program>: <what failed>" on the standard error for each
// failure.
void PrepareInstalledHome(const char* program);

} // namespace common
