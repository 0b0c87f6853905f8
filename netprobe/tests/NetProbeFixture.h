#pragma once
// What the remote debugger's tests share: the debugger created by its ProgID with a recording sink advised, a
// controller peer on a loopback port, and the controller example translated for run-time-system code 3 (by the
// local debugger's test home, which also gives the attribute databases and the controller-database folders).

#include "interfaces/IVLDebuggerSettings.h"
#include "probe/tests/DebuggerFixture.h"
#include "testing/ControllerDebugPeer.h"
#include "testing/ControllerPeerFiles.h"

#include <cstdlib>
#include <memory>

namespace netprobe {

namespace netprobetest {

using probetest::B;
using probetest::TakeError;

// The time-out of the tests' exchanges: far above what a controller peer on a loaded machine takes to answer, and
// below the half minute of the default, so that a peer that never answers still ends the test.
inline constexpr const char* TestTimeoutMs = "15000";

class NetProbeTest : public ::testing::Test {
public:
    void SetUp() override {
        setenv("VELMOR_NETPROBE_TIMEOUT_MS", TestTimeoutMs, 1);
        probetest::ProbeHome::Instance();
        static const bool registered = [] {
            const auto [status, output] = testing_peers::RunCommand(probetest::Bin("velmorreg") + " " +
                                                                    probetest::Bin("VelmorNetProbe.so") + " 2>&1");
            EXPECT_EQ(status, 0) << output;
            return status == 0;
        }();
        ASSERT_TRUE(registered);
        StartPeer(0);
        CreateDebugger();
    }
    void TearDown() override {
        if (point) {
            point->Unadvise(cookie);
        }
    }

    void StartPeer(std::uint16_t port) {
        testing_peers::ControllerDebugPeer::Options options;
        options.port = port;
        peer = std::make_unique<testing_peers::ControllerDebugPeer>(options);
        peer->Start();
    }

    void CreateDebugger() {
        CLSID clsid = GUID_NULL;
        ASSERT_EQ(CLSIDFromProgID(u"Tamo.VelmorNetProbe", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLDebuggerSettings, settings.VoidOut()), S_OK);
        ASSERT_EQ(settings->QueryInterface(IID_IVLDebugger, debugger.VoidOut()), S_OK);
        ASSERT_EQ(settings->QueryInterface(IID_IVLDataBase, database.VoidOut()), S_OK);
        ASSERT_EQ(settings->QueryInterface(IID_IVLBreakPoint, breakpoints.VoidOut()), S_OK);
        ASSERT_EQ(settings->QueryInterface(IID_IVLVariables, variables.VoidOut()), S_OK);
        com::ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(settings->QueryInterface(IID_IConnectionPointContainer, container.VoidOut()), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(IID_IVLDebuggerCallback, &point), S_OK);
        sink = com::MakeObject<probetest::RecordingSink>();
        ASSERT_EQ(point->Advise(static_cast<IVLDebuggerCallback*>(sink.Get()), &cookie), S_OK);
    }

    // Lets the object go: the last reference ends it.
    void ReleaseDebugger() {
        point->Unadvise(cookie);
        point = nullptr;
        settings = nullptr;
        debugger = nullptr;
        database = nullptr;
        breakpoints = nullptr;
        variables = nullptr;
    }

    HRESULT Connect() { return ConnectTo(peer->Port()); }
    HRESULT ConnectTo(std::uint16_t port) { return settings->Connect(B("127.0.0.1").Get(), port); }

    // The code files of the controller example in the order the controller numbers them.
    static std::vector<std::string> ExamplePrograms() {
        probetest::ProbeHome& home = probetest::ProbeHome::Instance();
        return {home.Controller("Котельная") + ".out", home.Controller("Защита") + ".out"};
    }

    void SetLoadList(const std::vector<std::string>& programs) {
        ASSERT_EQ(settings->ClearProgramLoadList(), S_OK);
        for (const std::string& program : programs) {
            ASSERT_EQ(settings->AppendProgramToLoadList(B(program).Get()), S_OK);
        }
    }

    // Connected, the example loaded and registered in the controller, the debugger initialised for it.
    void StartSession() {
        ASSERT_NO_FATAL_FAILURE(StartSessionOn(peer->Port()));
        peer->ClearRequests();
    }
    // The same against the controller listening on the port.
    void StartSessionOn(std::uint16_t port) {
        ASSERT_EQ(ConnectTo(port), S_OK) << TakeError();
        ASSERT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), S_OK) << TakeError();
        SetLoadList(ExamplePrograms());
        ASSERT_EQ(settings->LoadProgramList(1, 0), S_OK) << TakeError();
        ASSERT_EQ(debugger->Init(VLTargetCode{3, 0x0101, 1}), S_OK) << TakeError();
        ASSERT_EQ(settings->InitControllerRte(0), S_OK) << TakeError();
        sink->Take();
    }

    // A file of the controller by its UTF-8 name; "<missing>" when there is none.
    std::string Uploaded(std::uint8_t directory, const std::string& name) {
        return testing_peers::HeldFile(*peer, directory, name);
    }
    std::vector<std::string> Listed(std::uint8_t directory) {
        std::lock_guard lock(peer->Runtime().Mutex());
        std::vector<std::string> names;
        for (const std::string& name : peer->Runtime().Files().List(directory)) {
            names.push_back(win::OemToUtf8(name));
        }
        return names;
    }

    com::ComPtr<IVLDebuggerSettings> settings;
    com::ComPtr<IVLDebugger> debugger;
    com::ComPtr<IVLDataBase> database;
    com::ComPtr<IVLBreakPoint> breakpoints;
    com::ComPtr<IVLVariables> variables;
    com::ComPtr<IConnectionPoint> point;
    com::ComPtr<probetest::RecordingSink> sink;
    DWORD cookie = 0;
    std::unique_ptr<testing_peers::ControllerDebugPeer> peer;
    probetest::ControllerFolderGuard database_;
};

} // namespace netprobetest

} // namespace netprobe
