#pragma once
// The translate commands of the open project: one program or the whole project is saved and handed to the
// registered translator server, whose events fill the output window's translation tab; and the check of the open
// dictionary windows that runs before every translation. The translator object lives only for one operation.

#include <functional>
#include <string>
#include <vector>

namespace studio {

class CProjectManager;
class ProjectOutput;

struct TranslationServices {
    // Saves every modified document and the project file, checking the open dictionaries; false when something
    // could not be saved or a check failed (the failure has been reported). Without it the project file is
    // written.
    std::function<bool()> saveAll;
    // The checks of the open dictionary windows: the project's window first, then those of the open schemes in
    // the order of the project's files. Each reports its errors itself and answers whether all rows passed.
    std::function<std::vector<std::function<bool()>>()> openDictionaryChecks;
};

class ProjectTranslation {
public:
    ProjectTranslation(CProjectManager& manager, ProjectOutput& output, TranslationServices services);

    // `programName` is the program's name as the project lists it (the file name without extension).
    bool TranslateFile(const std::string& programName, int checkFlag);
    bool TranslateProject(int checkFlag);
    bool CheckDictionaries();

private:
    bool SaveAll();

    CProjectManager& manager_;
    ProjectOutput& output_;
    TranslationServices services_;
};

} // namespace studio
