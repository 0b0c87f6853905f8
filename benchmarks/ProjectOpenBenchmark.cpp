// Opening a project in the IDE's project manager with no window, as Файл > Открыть проект does it: a generated
// project of N text files, one program each, with a project variable and constant per file and a breakpoint in
// every tenth file. Each round opens the project in a new manager; making the manager and closing the project are
// left out of the time.

#include "platform/ui/MessageService.h"
#include "platform/win/CodePage.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/UnitHeaderReader.h"
#include "studio/project/tests/ProjectFixture.h"
#include "studio/shell/CVLTarget.h"
#include "testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The text is converted to the ANSI code page before writing, and binary mode keeps each "\r\n" in
// it as it stands. A file that cannot be opened fails the same test as a failed write, so both end
// in the exception.
void WriteAnsi(const std::string& path, const std::string& utf8) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!(file << win::Utf8ToAnsi(utf8))) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Builds the project file's text, section by section, for the modules ProjectOf writes. The module
// and program names here must match the names and headers of those files, so a change to either
// has to be made in both places.
std::string ProjectText(int files) {
    std::string text =
        "[PROJECT]\r\nversion=7\r\ntarget_rts=3\r\ntarget_os=1\r\ntarget_ver=1\r\nfiles=" + std::to_string(files) +
        "\r\npath=\r\n[DEBUG_SETTINGS]\r\nhandmode=1\r\n";
    for (int n = 1; n <= files; ++n) {
        text += "[FILE" + std::to_string(n) + "]\r\nname=Модуль" + std::to_string(n) +
                ".lg\r\ntype=program\r\nLeftMargin=100\r\nTopMargin=100\r\nRightMargin=100\r\nBottomMargin=100\r\n"
                "Orientation=1\r\nFormat=9\r\n";
    }
    // Writes one dictionary section with an entry per file. Ids start again from 1 in each
    // section, while the prefix keeps the keys apart: entry 2 is var2_id=2 among the variables and
    // const2_id=2 among the constants. Only variables get a _dimension key.
    const auto dictionary = [&](const std::string& section, const std::string& prefix, int tableId, bool variables) {
        text +=
            "[" + section + "]\r\ntable_id=" + std::to_string(tableId) + "\r\ncount=" + std::to_string(files) + "\r\n";
        for (int n = 1; n <= files; ++n) {
            const std::string key = prefix + std::to_string(n);
            text += key + "_id=" + std::to_string(n) + "\r\n" + key + "_name=Имя" + prefix + std::to_string(n) +
                    "\r\n" + key + "_type=Цел\r\n" + key + "_value=1\r\n" +
                    (variables ? key + "_dimension=0\r\n" : std::string()) + key + "_comment=\r\n";
        }
    };
    dictionary("VARIABLES", "var", 320, true);
    dictionary("CONSTANTS", "const", 321, false);
    text += "[PROGRAMS]\r\ncount=" + std::to_string(files) + "\r\n";
    for (int n = 1; n <= files; ++n) {
        const std::string key = "program" + std::to_string(n);
        text += key + "_name=Программа" + std::to_string(n) + "\r\n" + key + "_line=1\r\n" + key + "_filename=Модуль" +
                std::to_string(n) + ".lg\r\n" + key + "_loadtostationbase=0\r\n";
    }
    text += "[BREAKPOINTS]\r\n";
    int listed = 0;
    for (int n = 1; n <= files; n += 10) {
        ++listed;
        text += "file_name" + std::to_string(listed) + "=Модуль" + std::to_string(n) + ".lg\r\nbp_count" +
                std::to_string(listed) + "=1\r\nbp_line" + std::to_string(listed) + "=3\r\nbp_state" +
                std::to_string(listed) + "=1\r\n";
    }
    text += "file_count=" + std::to_string(listed) + "\r\n";
    return text;
}

// One generated project per size, made on first use and kept for the whole run.
const std::string& ProjectOf(int files) {
    static std::map<int, std::unique_ptr<testing_peers::TemporaryFolder>> folders;
    // The first request for a size creates a null entry here, which is what makes the block below
    // run once per size. The reference lets that block fill the entry in place.
    std::unique_ptr<testing_peers::TemporaryFolder>& folder = folders[files];
    if (!folder) {
        folder = std::make_unique<testing_peers::TemporaryFolder>();
        for (int n = 1; n <= files; ++n) {
            WriteAnsi(folder->File("Модуль" + std::to_string(n) + ".lg"),
                      "Программа Программа" + std::to_string(n) + "\r\nНачало\r\n    ПВ1 = 1\r\nКонец\r\n");
        }
        WriteAnsi(folder->File("project.fbp"), ProjectText(files));
        WriteAnsi(folder->File("project.kpf"), "[WINDOWS]\r\ncount=0\r\n");
        studio::ProjectFixture::WriteCatalogueFile(folder->File(studio::CVLTarget::FileName));
    }
    static std::map<int, std::string> paths;
    // The path is inserted only on the first call for a size. Map nodes do not move when other
    // sizes are added, so the returned reference stays valid for callers that hold it.
    return paths.try_emplace(files, folder->File("project.fbp")).first->second;
}

void ProjectOpen(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const std::string& project = ProjectOf(files);
    studio::CVLTarget catalogue([]() -> const VLTargetCode* { return nullptr; });
    // The catalogue lies beside the project file. Cutting after the last slash keeps the slash:
    // "/tmp/a/project.fbp" gives "/tmp/a/".
    if (!catalogue.LoadFrom(project.substr(0, project.rfind('/') + 1) + studio::CVLTarget::FileName)) {
        state.SkipWithError("cannot read the platform catalogue");
        return;
    }
    ui::ScriptedMessageService messages;
    // The service is a local object registered globally, so every path from here on must reach the
    // reset to nullptr after the loop; the failure inside the loop therefore breaks instead of
    // returning.
    ui::SetMessageService(&messages);
    studio::TextUnitHeaderReader headers;
    for (auto _ : state) {
        state.PauseTiming();
        studio::ProjectEnvironment environment;
        environment.catalogue = &catalogue;
        environment.headers = &headers;
        auto manager = std::make_unique<studio::CProjectManager>(environment);
        state.ResumeTiming();
        // The file count is compared too, so that a project opened only in part is not reported as
        // a fast open.
        if (!manager->OpenProject(project) || manager->GetModel().GetFiles().size() != static_cast<size_t>(files)) {
            state.SkipWithError("the project did not open");
            break;
        }
        state.PauseTiming();
        manager->CloseProject();
        // Destroyed while the clock is stopped; left to the end of the scope, the destructor would
        // run after ResumeTiming and be counted.
        manager.reset();
        state.ResumeTiming();
    }
    ui::SetMessageService(nullptr);
    // A message during any round rejects the whole measurement, even when every open succeeded.
    if (!messages.shown.empty()) {
        state.SkipWithError(("the open showed a message: " + messages.shown.front().text).c_str());
    }
}

BENCHMARK(ProjectOpen)->Arg(500)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving the opened project (Файл > Сохранить): the whole file written anew from the model.
void ProjectSave(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const std::string& project = ProjectOf(files);
    studio::CVLTarget catalogue([]() -> const VLTargetCode* { return nullptr; });
    catalogue.LoadFrom(project.substr(0, project.rfind('/') + 1) + studio::CVLTarget::FileName);
    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    studio::TextUnitHeaderReader headers;
    studio::ProjectEnvironment environment;
    environment.catalogue = &catalogue;
    environment.headers = &headers;
    studio::CProjectManager manager(environment);
    if (!manager.OpenProject(project)) {
        // No return is needed: once the state is marked as skipped, the loop below makes no
        // iterations and control goes on to reset the message service.
        state.SkipWithError("the project did not open");
    }
    for (auto _ : state) {
        if (!manager.WriteProjectFile(0)) {
            state.SkipWithError("the project was not saved");
            break;
        }
    }
    ui::SetMessageService(nullptr);
}

// These sizes are also among those of ProjectOpen, so a run of both reuses the generated folders.
BENCHMARK(ProjectSave)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
