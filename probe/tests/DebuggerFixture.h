#pragma once
// What the debugger's tests share: one home for the whole test program (the debugger log fixes its path at the
// first line a process writes), with the library server, the translator and the debugger registered, a target
// catalogue and two libraries, and the example projects translated once for a workstation and a controller; a
// sink that records the events; and the SCADA server the workstation programs use.

#include "compiler/analysis/tests/LibraryFolder.h"
#include "interfaces/IVLBreakPoint.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/IVLVariables.h"
#include "platform/com/Com.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageQueue.h"
#include "testing/ControllerFolder.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/SourceProject.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace probetest {

using namespace std::chrono_literals;

inline std::string Bin(const std::string& name) {
    return analysis::testing::BinaryPath(name.c_str());
}

class ProbeHome {
public:
    static ProbeHome& Instance() {
        static ProbeHome home;
        return home;
    }

    const std::filesystem::path& Path() const { return libraries_.home.Path(); }
    std::filesystem::path DataFolder() const { return libraries_.dataFolder; }
    // The base path (no extension) of a program translated from the example project, translated at the first
    // question, so that a test translates only the project it runs.
    std::string Station(const std::string& program) {
        if (station_.empty()) {
            station_ = Translate("demo", "demo.fbp", 4);
        }
        return (station_ / program).string();
    }
    std::string Controller(const std::string& program) {
        if (controller_.empty()) {
            controller_ = Translate("controller", "controller.fbp", 3);
        }
        return (controller_ / program).string();
    }
    // A project of the test's own sources translated for a workstation into a folder of its own; the folder.
    std::filesystem::path TranslateSources(const std::string& name,
                                           const std::vector<testing_project::SourceFile>& files) {
        const std::filesystem::path folder = Path() / name;
        testing_project::WriteSourceProject(folder, name + ".fbp", 4, files);
        const auto [status, output] =
            testing_peers::RunCommand(Bin("velmorc") + " '" + (folder / (name + ".fbp")).string() + "' 2>&1");
        EXPECT_EQ(status, 0) << output;
        return folder;
    }
    std::string Log() const {
        std::ifstream in(DataFolder() / "LOG" / "VelmorProbe.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    ProbeHome() {
        EXPECT_TRUE(libraries_.Prepare());
        libraries_.SaveLibrary("Проба.kli", "Проба", {{"Проба", "", 1, {}, {}}});
        SaveModuleLibrary();
        com::testing::InstallAttributeDatabases(Path());
        std::filesystem::create_directories(DataFolder() / "LOG");
        for (const char* module : {"VLCompiler.so", "VelmorProbe.so"}) {
            const auto [status, output] = testing_peers::RunCommand(Bin("velmorreg") + " " + Bin(module) + " 2>&1");
            EXPECT_EQ(status, 0) << output;
        }
    }

    // The library of the tests' module, found beside the test program (the host's folder).
    void SaveModuleLibrary() {
        com::ComPtr<IVLShelf> librarian;
        ASSERT_EQ(CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, librarian.VoidOut()),
                  S_OK);
        ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
        com::ComPtr<IVLLibrary> library;
        ASSERT_EQ(librarian->CreateLibrary(&library), S_OK);
        library->put_Name(B("Модуль").Get());
        library->put_ImplFile(VLTargetCode{0, 0x0100, 0}, B("ProbeTestModule.so").Get());
        com::ComPtr<IVLFunction> function;
        ASSERT_EQ(library->InsertFunction(&function), S_OK);
        function->put_Number(2);
        function->put_Name1(B("ProbeCallProgram").Get());
        function->put_ExecuteName(B("ProbeCallProgram").Get());
        library->Save(B((DataFolder() / "Модуль.kli").string()).Get(), VLTargetCode{0, 0, 0});
    }

    static com::Bstr B(const std::string& utf8) { return com::Bstr::FromUtf8(utf8); }

    // Translates a private copy of an example project for the run-time-system code.
    std::filesystem::path Translate(const std::string& example, const std::string& project, int rts) {
        const std::filesystem::path copy = Path() / example;
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / example, copy,
                              std::filesystem::copy_options::recursive);
        std::ifstream in(copy / project, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::size_t at = text.find("target_rts=") + 11;
        text.replace(at, 1, std::to_string(rts));
        std::ofstream(copy / project, std::ios::binary | std::ios::trunc) << text;
        const auto [status, output] =
            testing_peers::RunCommand(Bin("velmorc") + " '" + (copy / project).string() + "' 2>&1");
        EXPECT_EQ(status, 0) << output;
        return copy;
    }

    analysis::testing::LibraryFolder libraries_;
    std::filesystem::path station_;
    std::filesystem::path controller_;
};

// A controller-database folder of the test's own: four analog inputs and two of every other kind, and the
// controller's event dictionary DictionaryFile.
class ControllerFolderGuard {
public:
    static constexpr const char* DictionaryFile = "sys.dic";

    ControllerFolderGuard() : folder_(NewPath()) {
        folder_.WriteAll({{common::DbVarAnalogInput, 4},
                          {common::DbVarAnalogOutput, 2},
                          {common::DbVarDiscreteInput, 2},
                          {common::DbVarDiscreteOutput, 2},
                          {common::DbVarManualInput, 2}});
        folder_.WriteDictionary(DictionaryFile, 1, {{15001, "Норма"}});
    }
    ~ControllerFolderGuard() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_.Path(), ignored);
    }
    ControllerFolderGuard(const ControllerFolderGuard&) = delete;
    ControllerFolderGuard& operator=(const ControllerFolderGuard&) = delete;

    const std::string& Path() const { return folder_.Path(); }

private:
    static std::string NewPath() {
        static int made = 0;
        return (ProbeHome::Instance().Path() / ("controller-db-" + std::to_string(++made))).string();
    }

    testing_peers::ControllerFolder folder_;
};

// Records every event as a line: "file <name>", "pos <type> <number>", "end", "pause", "notify <text>",
// "rolling <text>".
class RecordingSink final : public com::Object<IVLDebuggerCallback> {
public:
    HRESULT SetCurrentPos(ULONG type, ULONG num) override {
        return Note("pos " + std::to_string(type) + " " + std::to_string(num));
    }
    HRESULT SetCurrentFile(BSTR fileName) override { return Note("file " + com::ToUtf8(fileName)); }
    HRESULT EndOfCycle() override { return Note("end"); }
    HRESULT SetPause() override { return Note("pause"); }
    HRESULT SendNotify(BSTR msg) override { return Note("notify " + com::ToUtf8(msg)); }
    HRESULT DebugRolling(BSTR msg) override { return Note("rolling " + com::ToUtf8(msg)); }
    HRESULT SendCommandToIDE(INT cmd) override { return Note("command " + std::to_string(cmd)); }

    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    const std::vector<std::string>& Events() const { return events_; }

private:
    HRESULT Note(std::string event) {
        events_.push_back(std::move(event));
        return S_OK;
    }

    std::vector<std::string> events_;
};

inline const char* const StationServer = R"(
version 4 0 400 1
table 0x20001 1 "Аналоговые входы"
field 1 8 24 "Позиция"
field 65 4 4 "Значение"
row 1 "УРОВЕНЬ" 1.0
row 2 "ДАВЛЕНИЕ" 7.25
table 0x20002 2 "Аналоговые выходы"
field 1 8 24 "Позиция"
field 45 4 4 "Значение"
row 1 "КЛАПАН" 40
table 0x20003 3 "Дискретные входы"
field 1 8 24 "Позиция"
field 45 11 1 "Значение"
row 1 "АВАРИЯ" 0
row 2 "ТЕМНО" 1
table 0x20004 4 "Дискретные выходы"
field 1 8 24 "Позиция"
field 46 11 1 "Значение"
row 1 "НАСОС" 0
row 2 "СВЕТ" 0
row 8 "СИГНАЛ" 0
table 0x20009 9 "Ручной ввод"
field 1 8 24 "Позиция"
field 11 4 4 "Значение"
row 1 "УСТАВКА" 55
)";

struct DebugPointEntry {
    std::uint32_t ordinal, elemType, elemNum;
    std::string file; // a source-file tag when not empty
    // A tag entering the unit of that index, when not negative.
    std::int64_t enterUnit = -1;
    // A tag leaving the unit on top.
    bool leaveUnit = false;
};

// A debug-information file with the points given, the units named (indexes from 0, nothing in them) and no
// variables or constants.
inline void WriteDebugPoints(const std::string& path, const std::vector<DebugPointEntry>& entries,
                             const std::vector<std::string>& units = {}) {
    const auto append32 = [](std::vector<std::uint8_t>& bytes, std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    };
    std::vector<std::uint8_t> points;
    append32(points, static_cast<std::uint32_t>(entries.size()));
    for (const DebugPointEntry& entry : entries) {
        for (const std::uint32_t word : {entry.ordinal, entry.elemType, entry.elemNum}) {
            append32(points, word);
        }
        append32(points, (entry.file.empty() ? 0 : 1) + (entry.enterUnit < 0 ? 0 : 1) + (entry.leaveUnit ? 1 : 0));
        if (!entry.file.empty()) {
            const std::string file = win::Utf8ToAnsi(entry.file);
            append32(points, 0x40001);
            append32(points, static_cast<std::uint32_t>(file.size()));
            points.insert(points.end(), file.begin(), file.end());
        }
        if (entry.enterUnit >= 0) {
            append32(points, 0x20002);
            append32(points, static_cast<std::uint32_t>(entry.enterUnit));
        }
        if (entry.leaveUnit) {
            append32(points, 0x10003);
        }
    }
    std::vector<std::uint8_t> bytes(256, 0);
    bytes[0] = 4;
    const auto section = [&](std::uint32_t id, const std::vector<std::uint8_t>& body) {
        append32(bytes, id);
        append32(bytes, static_cast<std::uint32_t>(body.size()));
        bytes.insert(bytes.end(), 24, 0);
        bytes.insert(bytes.end(), body.begin(), body.end());
    };
    section(1, points);
    if (!units.empty()) {
        std::vector<std::uint8_t> body;
        append32(body, static_cast<std::uint32_t>(units.size()));
        for (std::uint32_t index = 0; index < units.size(); ++index) {
            const std::string name = win::Utf8ToAnsi(units[index]);
            append32(body, index);
            append32(body, static_cast<std::uint32_t>(name.size()));
            body.insert(body.end(), name.begin(), name.end());
            for (int list = 0; list < 4; ++list) {
                append32(body, 0); // scopes, locals, arrays, constants
            }
        }
        section(2, body);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline com::Bstr B(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// The description of the error information the last failed call left, "<none>" without one.
inline std::string TakeError() {
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, &error) != S_OK || !error) {
        return "<none>";
    }
    BSTR description = nullptr;
    error->GetDescription(&description);
    return com::Bstr::Attach(description).ToUtf8();
}

// Runs the thread's message loop until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        win::Message message{};
        if (win::WaitMessage(10ms) && win::PeekMessage(message, nullptr, true)) {
            win::DispatchMessage(message);
        }
    }
    return true;
}

// A debugger created by its ProgID with a recording sink advised.
class DebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeHome::Instance();
        CLSID clsid = GUID_NULL;
        ASSERT_EQ(CLSIDFromProgID(u"VelmorProbe.VLDebugger", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLDebugger, debugger.VoidOut()), S_OK);
        ASSERT_EQ(debugger->QueryInterface(IID_IVLDataBase, database.VoidOut()), S_OK);
        ASSERT_EQ(debugger->QueryInterface(IID_IVLBreakPoint, breakpoints.VoidOut()), S_OK);
        ASSERT_EQ(debugger->QueryInterface(IID_IVLVariables, variables.VoidOut()), S_OK);
        com::ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(debugger->QueryInterface(IID_IConnectionPointContainer, container.VoidOut()), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(IID_IVLDebuggerCallback, &point), S_OK);
        sink = com::MakeObject<RecordingSink>();
        ASSERT_EQ(point->Advise(static_cast<IVLDebuggerCallback*>(sink.Get()), &cookie), S_OK);
    }
    void TearDown() override {
        if (point) {
            point->Unadvise(cookie);
        }
    }

    // A workstation debugger on the test's SCADA server with the programs of the example project loaded and
    // restarted.
    void StartStation(const std::vector<std::string>& programs, ExchangeMode mode = NOEXCHANGE) {
        std::vector<std::string> paths;
        for (const std::string& program : programs) {
            paths.push_back(ProbeHome::Instance().Station(program));
        }
        StartStationWith(paths, mode);
    }
    void StartStationWith(const std::vector<std::string>& paths, ExchangeMode mode = NOEXCHANGE) {
        peer = std::make_unique<testing_peers::ScadaPeer>(serverFixture);
        peer->Start();
        ASSERT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()), S_OK) << TakeError();
        ASSERT_EQ(database->SetExchangeMode(mode), S_OK);
        ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{4, 0x0202, 8}));
        for (const std::string& path : paths) {
            ASSERT_EQ(debugger->Load(B(path).Get()), S_OK) << TakeError();
        }
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    }

    // Init, which tells the client of the libraries the debugger goes on without: here the translator's library
    // "Проба", which has no implementation module.
    static constexpr const char* LibraryNotice = "notify У библиотеки функций \"Проба\" не задан модуль реализации.";
    void InitDebugger(VLTargetCode target) {
        ASSERT_EQ(debugger->Init(target), S_OK) << TakeError();
        EXPECT_EQ(sink->Take(), std::vector<std::string>{LibraryNotice});
    }

    com::Variant Value(const std::string& name) {
        com::Variant value;
        variables->GetVariableValue(B(name).Get(), value.Out());
        return value;
    }

    com::ComPtr<IVLDebugger> debugger;
    com::ComPtr<IVLDataBase> database;
    com::ComPtr<IVLBreakPoint> breakpoints;
    com::ComPtr<IVLVariables> variables;
    com::ComPtr<IConnectionPoint> point;
    com::ComPtr<RecordingSink> sink;
    DWORD cookie = 0;
    std::unique_ptr<testing_peers::ScadaPeer> peer;
    // The tables the SCADA server of StartStation serves.
    std::string serverFixture = StationServer;
};

} // namespace probetest
