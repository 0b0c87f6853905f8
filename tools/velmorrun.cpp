// velmorrun [--cycles N] [--controller-db FOLDER] [--set VARIABLE=VALUE ...] PROJECT.fbp PROGRAM [VARIABLE ...]
// Runs a translated program of a project in the registered local debugger "VelmorProbe.VLDebugger" for N cycles
// (1 by default; 0 stops at the program's first position) and prints each variable asked for on a line of its own,
// "NAME = VALUE", its value as the debugger reads it and in the form the diagram view shows it (reals in the shortest
// of eight digits, logical values 1 or 0).
//
// The project file gives the target. A controller target (run-time system 3) works on the project's
// controller-database folder ("path", named relative to the current folder, as the translator takes it) or the one
// given; the folder is read once and never written, and no SCADA server is served from it. Any other target works on
// the SCADA server's database over DDE, which the debugger reads before each cycle and writes after it. PROGRAM names
// the code file PROGRAM.out beside the project file (an extension given is dropped).
//
// A VARIABLE is a name of the program or of the project's dictionary, an array element "Замеры[1]" (counted from
// 1), a system variable "ВА1" (ВА, АВ, ВД, ДВ, РВ) or an internal variable "ТС1" (ПВ, ПЦ, ПЛ, ТС, ТМ, ТЧ).
// Each --set writes its value, converted to the variable's type, through the debugger before the first cycle, as
// the watch pane does while the program stands at its first position; a variable the program gives an initial
// value gets it back when the cycle starts. A controller's system variable is written as its channel's input, which
// the channel processing turns into the value the programs read at the end of each cycle.
// The program's own variables and array elements are read when its last cycle ends, before the start of the next
// cycle gives a variable with an initial value that value again; the system and internal variables are read where
// the debugger leaves the program after its cycles, when the exchange with the database has settled them. A run of
// no cycles reads everything at the program's first position.
// Exits with 0 when every value was printed, 1 when a cycle failed or a variable is unknown, and 2 when the program
// could not be started.

#include "common/Installation.h"
#include "common/RtsCode.h"
#include "common/VariableReference.h"
#include "compiler/frontend/ProjectSettings.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/VLDebuggerCycleEndSink.h"
#include "interfaces/IVLVariables.h"
#include "platform/com/Bstr.h"
#include "platform/com/Com.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "tools/ServerCreation.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int RunFailed = 1;
constexpr int NotStarted = 2;
// The attribute number that reads a system variable's own value.
constexpr ULONG ValueAttribute = 0xFFFFFFFF;

// A failure that ends the run: the line for standard error and the exit status.
class RunError : public std::runtime_error {
public:
    RunError(const std::string& text, int status) : std::runtime_error(text), status(status) {}
    int status;
};

struct Options {
    unsigned long cycles = 1;
    std::optional<std::string> controllerDb;
    // NAME=VALUE as given.
    std::vector<std::string> settings;
    std::string project;
    std::string program;
    std::vector<std::string> variables;
};

// How a variable asked for is read from the debugger.
struct VariableReference {
    enum class Source { Named, Element, System, Internal };
    Source source = Source::Named;
    std::string name;
    std::uint32_t kind = 0;
    std::uint32_t number = 0;
};

// A positive number written in decimal digits only; none for anything else.
std::optional<std::uint32_t> PositiveNumber(std::string_view text) {
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number == 0) {
        return std::nullopt;
    }
    return number;
}

VariableReference ParseVariable(const std::string& text) {
    const std::size_t open = text.find('[');
    if (open != std::string::npos && open > 0 && text.back() == ']') {
        const auto index = PositiveNumber(std::string_view(text).substr(open + 1, text.size() - open - 2));
        if (!index) {
            throw RunError("bad array index in " + text, NotStarted);
        }
        return {VariableReference::Source::Element, text.substr(0, open), 0, *index};
    }
    // A prefixed variable is read whole, without an attribute or an index; anything else is a name.
    common::VariableReference parsed;
    if (common::ParseWatchVariableName(text, parsed) && parsed.number > 0) {
        const auto number = static_cast<std::uint32_t>(parsed.number);
        const auto kind = static_cast<std::uint32_t>(parsed.typeCode);
        if (parsed.kind == common::VariableReference::InternalVariable) {
            return {VariableReference::Source::Internal, text, kind, number};
        }
        if (parsed.kind == common::VariableReference::DatabaseVariable && parsed.attribute == -1) {
            return {VariableReference::Source::System, text, kind, number};
        }
    }
    return {VariableReference::Source::Named, text, 0, 0};
}

// The value as the diagram view shows it; none for a value of no type it shows (VT_EMPTY: nothing was found).
std::optional<std::string> ValueText(const VARIANT& value) {
    char text[64];
    switch (value.vt) {
    case VT_I2:
        std::snprintf(text, sizeof text, "%d", value.iVal);
        break;
    case VT_I4:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value.lVal));
        break;
    case VT_R4:
        std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value.fltVal));
        break;
    case VT_R8:
        std::snprintf(text, sizeof text, "%.15g", value.dblVal);
        break;
    case VT_BSTR:
        return com::ToUtf8(value.bstrVal);
    case VT_BOOL:
        return value.boolVal != 0 ? "1" : "0";
    case VT_I1:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value.cVal));
        break;
    case VT_UI1:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value.bVal));
        break;
    default:
        return std::nullopt;
    }
    return text;
}

com::Variant ReadVariable(IVLVariables& variables, const VariableReference& variable) {
    com::Variant value;
    const com::Bstr name = com::Bstr::FromUtf8(variable.name);
    switch (variable.source) {
    case VariableReference::Source::Named:
        variables.GetVariableValue(name.Get(), value.Out());
        break;
    case VariableReference::Source::Element:
        variables.GetArrayValue(name.Get(), variable.number, value.Out());
        break;
    case VariableReference::Source::System:
        variables.GetSystemVariableValue(variable.kind, variable.number, ValueAttribute, value.Out());
        break;
    case VariableReference::Source::Internal:
        variables.GetInternalVariableValue(variable.kind, variable.number, value.Out());
        break;
    }
    return value;
}

HRESULT WriteVariable(IVLVariables& variables, const VariableReference& variable, const VARIANT& value) {
    const com::Bstr name = com::Bstr::FromUtf8(variable.name);
    switch (variable.source) {
    case VariableReference::Source::Named:
        return variables.SetVariableValue(name.Get(), value);
    case VariableReference::Source::Element:
        return variables.SetArrayValue(name.Get(), variable.number, value);
    case VariableReference::Source::System:
        return variables.SetSystemVariableValue(variable.kind, variable.number, ValueAttribute, value);
    case VariableReference::Source::Internal:
        return variables.SetInternalVariableValue(variable.kind, variable.number, value);
    }
    return E_INVALIDARG;
}

// Fails with the text that the failing call left as error information, or the code without one.
void Check(HRESULT hr, const std::string& what, int status = NotStarted) {
    if (SUCCEEDED(hr)) {
        return;
    }
    com::ComPtr<IErrorInfo> error;
    BSTR description = nullptr;
    if (GetErrorInfo(0, &error) == S_OK && error && SUCCEEDED(error->GetDescription(&description))) {
        const std::string text = com::Bstr::Attach(description).ToUtf8();
        if (!text.empty()) {
            throw RunError(what + ": " + text, status);
        }
    }
    throw RunError(what + " (" + tools::HexCode(hr) + ")", status);
}

com::ComPtr<IVLDebugger> CreateDebugger() {
    tools::ServerCreation creation("VelmorProbe.VLDebugger", "VelmorProbe.so");
    com::ComPtr<IVLDebugger> debugger;
    if (FAILED(creation.Create(debugger))) {
        throw RunError(creation.FailureText(), NotStarted);
    }
    return debugger;
}

// Reads the program's variables asked for when the cycle it is armed for ends: the debugger signals the end before
// it starts the next cycle, whose first steps set the variables with initial values back to them.
class CycleEndReader final : public VLDebuggerCycleEndSink {
public:
    CycleEndReader(IVLVariables& variables, const std::vector<VariableReference>& references)
        : variables_(variables), references_(references), values_(references.size()) {}

    void Arm() { armed_ = true; }

    // The value read at the end of the last cycle, or the one read now for a variable of the database or the
    // internal store, and for every variable when no cycle ended.
    com::Variant Value(std::size_t i) const {
        return values_[i] ? *values_[i] : ReadVariable(variables_, references_[i]);
    }

    HRESULT EndOfCycle() override {
        if (!std::exchange(armed_, false)) {
            return S_OK;
        }
        for (std::size_t i = 0; i < references_.size(); ++i) {
            if (IsProgramVariable(references_[i])) {
                values_[i] = ReadVariable(variables_, references_[i]);
            }
        }
        return S_OK;
    }

private:
    static bool IsProgramVariable(const VariableReference& variable) {
        return variable.source == VariableReference::Source::Named ||
               variable.source == VariableReference::Source::Element;
    }

    IVLVariables& variables_;
    const std::vector<VariableReference>& references_;
    std::vector<std::optional<com::Variant>> values_;
    bool armed_ = false;
};

// Keeps a sink connected to the debugger's events while it lives.
class EventConnection {
public:
    EventConnection(IVLDebugger& debugger, IUnknown* sink) {
        com::ComPtr<IConnectionPointContainer> container;
        Check(debugger.QueryInterface(IID_IConnectionPointContainer, container.VoidOut()),
              "the debugger lacks an interface");
        Check(container->FindConnectionPoint(IID_IVLDebuggerCallback, &point_), "the debugger sends no events");
        Check(point_->Advise(sink, &cookie_), "cannot follow the debugger's events");
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { point_->Unadvise(cookie_); }

private:
    com::ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

// The debugger takes a written value in the variable's own type: the current value gives it.
void SetVariable(IVLVariables& variables, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    const VariableReference variable = ParseVariable(setting.substr(0, equals));
    const com::Variant current = ReadVariable(variables, variable);
    if (!ValueText(current.Get())) {
        throw RunError("unknown variable " + setting.substr(0, equals), RunFailed);
    }
    com::Variant value(std::string_view(setting).substr(equals + 1));
    if (FAILED(value.ChangeType(current.Type()))) {
        throw RunError("bad value for " + setting, NotStarted);
    }
    Check(WriteVariable(variables, variable, value.Get()), "cannot write " + setting);
}

template <class Interface> com::ComPtr<Interface> Query(IVLDebugger& debugger, const IID& iid) {
    com::ComPtr<Interface> result;
    Check(debugger.QueryInterface(iid, result.VoidOut()), "the debugger lacks an interface");
    return result;
}

std::string ControllerDbFolder(const Options& options, const frontend::ProjectSettings& project) {
    const std::string folder = options.controllerDb.value_or(project.ControllerDbFolder());
    if (folder.empty()) {
        throw RunError("the project names no controller-database folder; give one with --controller-db", NotStarted);
    }
    std::error_code error;
    return std::filesystem::absolute(folder, error).lexically_normal().string();
}

// Opens the system database of the target the way the IDE's local debugging does, then Init with the target.
void OpenDatabase(IVLDebugger& debugger, const Options& options, const frontend::ProjectSettings& project) {
    const auto database = Query<IVLDataBase>(debugger, IID_IVLDataBase);
    if (project.Target().m_rts == common::ControllerRts) {
        // Without an address the emulated controller serves no SCADA server: the run lasts a few cycles only.
        const std::string folder = ControllerDbFolder(options, project);
        const HRESULT opened =
            database->OpenControllerDB(com::Bstr::FromUtf8(folder).Get(), com::Bstr::FromUtf8("").Get(), 0);
        // A run needs no event dictionary: the controller's messages only go without their texts.
        Check(opened == VL_E_NOEVENTDICTIONARY ? S_OK : opened, "cannot open the controller database " + folder);
        Check(database->SetExchangeMode(NOEXCHANGE), "cannot set the exchange mode");
    } else {
        Check(database->OpenServerDB(com::Bstr::FromUtf8("VELMOR").Get(), com::Bstr::FromUtf8("ZOZ").Get()),
              "cannot open the SCADA server's database");
        Check(database->SetExchangeMode(EXCHANGEEVERYCYCLE), "cannot set the exchange mode");
    }
    Check(debugger.Init(project.Target()), "cannot initialise the debugger");
}

int Run(const Options& options) {
    std::error_code error;
    const std::string projectFile = std::filesystem::absolute(options.project, error).lexically_normal().string();
    frontend::ProjectSettings project;
    if (!std::filesystem::is_regular_file(projectFile, error) || !project.Read(projectFile)) {
        throw RunError("cannot read the project file " + projectFile, NotStarted);
    }
    std::vector<VariableReference> references;
    for (const std::string& variable : options.variables) {
        references.push_back(ParseVariable(variable));
    }
    const std::string program =
        (std::filesystem::path(projectFile).parent_path() / std::filesystem::path(options.program).stem()).string();
    if (!std::filesystem::is_regular_file(program + ".out", error)) {
        throw RunError("no code file " + program + ".out: translate the project first", NotStarted);
    }

    const auto debugger = CreateDebugger();
    OpenDatabase(*debugger, options, project);
    Check(debugger->Load(com::Bstr::FromUtf8(program).Get()), "cannot load " + program + ".out");
    Check(debugger->Restart(), "cannot start " + program);
    const auto variables = Query<IVLVariables>(*debugger, IID_IVLVariables);
    for (const std::string& setting : options.settings) {
        SetVariable(*variables, setting);
    }
    const auto reader = com::MakeObject<CycleEndReader>(*variables, references);
    const EventConnection connection(*debugger, static_cast<IVLDebuggerCallback*>(reader.Get()));
    for (unsigned long cycle = 1; cycle <= options.cycles; ++cycle) {
        if (cycle == options.cycles) {
            reader->Arm();
        }
        Check(debugger->RunCycle(), "cycle " + std::to_string(cycle) + " failed", RunFailed);
    }

    std::vector<std::string> lines;
    int status = 0;
    for (std::size_t i = 0; i < references.size(); ++i) {
        const com::Variant value = reader->Value(i);
        if (const auto text = ValueText(value.Get())) {
            lines.push_back(options.variables[i] + " = " + *text);
        } else {
            std::fprintf(stderr, "velmorrun: unknown variable %s\n", options.variables[i].c_str());
            status = RunFailed;
        }
    }
    if (status == 0) {
        for (const std::string& line : lines) {
            std::printf("%s\n", line.c_str());
        }
    }
    return status;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    int next = 1;
    for (; next < argc && std::string_view(argv[next]).starts_with("--"); next += 2) {
        const std::string_view option = argv[next];
        if (next + 1 >= argc) {
            return std::nullopt;
        }
        const std::string_view value = argv[next + 1];
        if (option == "--cycles") {
            const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), options.cycles);
            if (value.empty() || status != std::errc() || end != value.data() + value.size()) {
                return std::nullopt;
            }
        } else if (option == "--controller-db") {
            options.controllerDb = std::string(value);
        } else if (option == "--set" && value.find('=') != std::string_view::npos && value.front() != '=') {
            options.settings.emplace_back(value);
        } else {
            return std::nullopt;
        }
    }
    if (argc - next < 2) {
        return std::nullopt;
    }
    options.project = argv[next];
    options.program = argv[next + 1];
    options.variables.assign(argv + next + 2, argv + argc);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: velmorrun [--cycles N] [--controller-db FOLDER] [--set VARIABLE=VALUE ...] PROJECT.fbp PROGRAM "
            "[VARIABLE ...]\n");
        return NotStarted;
    }
    common::PrepareInstalledHome("velmorrun");
    CoInitialize(nullptr);
    int status = 0;
    try {
        status = Run(*options);
    } catch (const RunError& failure) {
        std::fprintf(stderr, "velmorrun: %s\n", failure.what());
        status = failure.status;
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
