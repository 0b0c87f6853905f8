// xref_benchmark PROJECT.fbp WORD
// Find in files and the cross-reference collector over a generated project (velmor_project_generator): the search of
// WORD in every text program of the project, beside `grep -c` over the same files, and the collector's refresh of
// every object of every unit after the search server has parsed the project. The search server is the registered
// one (VELMOR_HOME with the build's modules registered). Prints the best of five runs of each.

#include "studio/project/ProjectOutput.h"
#include "studio/xref/CInFilesFinder.h"
#include "studio/xref/CReferenceCollector.h"
#include "studio/xref/FinderProject.h"
#include "studio/xref/KindTrees.h"
#include "studio/xref/XrefProject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each round times one whole call of `run` on the monotonic clock, and the smallest time is kept,
// so a round slowed by other load does not count. The start value 1e30 is only a ceiling that the
// first round replaces.
double BestOfFive(const std::function<void()>& run) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Throws the finder's texts away and counts only the lines that carry a location, so that the
// timing holds no cost of display.
class CountingOutput : public studio::ProjectOutput {
public:
    // Clearing also restarts the count. Without it the located lines of repeated searches into the
    // same output would add up.
    void ClearOutput(std::int32_t) override { lines = 0; }
    void SetOutputAppendMode(std::int32_t) override {}
    void ResetOutputAppendMode(std::int32_t) override {}
    void OutputText(std::int32_t, const std::string&) override {}
    void OutputLocatedText(std::int32_t, const std::string&, const std::string&,
                           std::unique_ptr<studio::CErrorInfo>) override {
        ++lines;
    }
    int lines = 0;
};

// The project's text programs, every file of its folder with the extension ".lg".
class FolderProject : public studio::FinderProject, public studio::XrefProject {
public:
    // Takes the files lying directly in the project's folder; subfolders are not entered. The list
    // is built once, so files created later are not searched.
    explicit FolderProject(fs::path project) : project_(std::move(project)) {
        for (const auto& entry : fs::directory_iterator(project_.parent_path())) {
            // The comparison is by exact case: "main.lg" is taken, "main.LG" is not.
            if (entry.path().extension() == ".lg")
                files_.push_back({entry.path().filename().string(), studio::FinderFile::Language::Text});
        }
        // A directory is listed in no specified order. Sorting by name gives the finder and the
        // grep command the same order on each run.
        std::sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    }

    std::vector<studio::FinderFile> Files() const override { return files_; }
    std::string ProjectFolder() const override { return project_.parent_path().string(); }
    std::string ProjectFileName() const override { return project_.filename().string(); }
    std::uint32_t PlatformVersionId() const override { return 13; }
    // No document is open and nothing is modified in this project: the answers from here on are
    // fixed, and the saving and marking calls do nothing.
    std::optional<studio::OpenScheme> FindOpenScheme(const std::string&) override { return std::nullopt; }
    studio::IDictionaryInt* ProjectVariables() override { return nullptr; }
    studio::IDictionaryInt* ProjectConstants() override { return nullptr; }

    std::string ProjectFilePath() const override { return project_.string(); }
    void SaveAll() override {}
    bool AnyDocumentModified() const override { return false; }
    void SetModified() override {}
    bool IsMarkedModified() const override { return false; }
    void ClearMarkedModified() override {}
    void GoToError(const std::string&, const studio::CErrorInfo&) override {}
    std::optional<float> PlatformVersionNumber() const override { return 8.0f; }
    bool TakeStructureChange() override { return false; }

    // Builds the tail of a shell command: each path is preceded by a space and put in single
    // quotes, so a folder name with spaces stays one argument.
    std::string FileList() const {
        std::string list;
        for (const auto& file : files_)
            list += " '" + (project_.parent_path() / file.name).string() + "'";
        return list;
    }

private:
    fs::path project_;
    std::vector<studio::FinderFile> files_;
};

} // namespace

// Runs the text search first and the collector second. The exit code is 2 for a wrong number of
// arguments, 1 when the collector has no server (the search figures are printed by then) and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xref_benchmark PROJECT.fbp WORD\n";
        return 2;
    }
    FolderProject project(argv[1]);
    const std::string word = argv[2];

    CountingOutput output;
    // A new finder is made in each round, so none starts with the state of the one before.
    const double find = BestOfFive([&] { studio::CInFilesFinder(false, word).FindInProject(project, output); });
    const std::string grep = "grep -c -i '" + word + "'" + project.FileList() + " > /dev/null";
    // The time includes starting the shell and grep. The counts go to /dev/null, which keeps
    // terminal output out of the measurement.
    const double floor = BestOfFive([&] { static_cast<void>(std::system(grep.c_str())); });
    // One located line is left out of the hits. The ratio is the finder's time over grep's: 0.30 s
    // against 0.10 s prints 3.00, and a value below 1 means the finder was faster.
    std::printf("find in files: %d hits in %zu files, %.3f s; grep -c -i %.3f s; ratio %.2f\n", output.lines - 1,
                project.Files().size(), find, floor, find / floor);

    // The collector is given the addresses of these trees, so they are declared before it and
    // destroyed after it.
    studio::CheckTree area;
    studio::CheckTree kinds;
    studio::CheckTree duplicates;
    studio::BuildObjectKindTree(kinds, true);
    studio::BuildDuplicateKindTree(duplicates);
    studio::CReferenceCollector collector(project);
    if (!collector.HasServer()) {
        std::cerr << "xref_benchmark: the search server is not registered\n";
        return 1;
    }
    collector.SetSearchAreaTree(&area);
    collector.SetObjectKindTree(&kinds);
    collector.SetDuplicateKindTree(&duplicates);
    // Preparing the project is timed once, apart from the refresh, so that the five rounds below
    // measure only `Collect` on a project already loaded.
    const auto parseStart = std::chrono::steady_clock::now();
    collector.UpdateProjectInfo();
    collector.FillSearchArea();
    const double parse = std::chrono::duration<double>(std::chrono::steady_clock::now() - parseStart).count();
    const double refresh = BestOfFive([&] { collector.Collect(false); });
    // The total is the sum of the records of each object: three objects with 2, 0 and 5 records
    // make 7 references.
    std::size_t references = 0;
    for (const auto& [name, records] : collector.GetResults())
        references += records.size();
    std::printf("cross references: parse %.3f s; refresh of %zu objects, %zu references: %.3f s\n", parse,
                collector.GetResults().size(), references, refresh);
    return 0;
}
