// The whole path of a server module: registered by the registration tool, created by its ProgID,
// used through its interfaces, events and error information, and unregistered again.

#include "platform/com/Com.h"
#include "platform/com/tests/ComTestInterfaces.h"
#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs the registration tool of the build; its exit status.
int RunVelmorreg(const std::string& arguments) {
    // The arguments reach the shell unquoted, so one string can carry an option and several
    // modules separated by spaces, and a path must not contain any.
    const std::string command = std::string(VELMORREG_PATH) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system returns a wait status, from which the exit code has to be extracted. The -1 for a run
    // that did not exit normally matches none of the codes 0, 1 and 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the module is mapped into this process.
bool IsLoaded(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    // The kernel lists mapped files by their resolved path, so links and relative parts are
    // resolved first. canonical throws when the file does not exist.
    const std::string canonical = std::filesystem::canonical(path).string();
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with(canonical))
            return true;
    }
    return false;
}

// Gives no value when the key is missing, which is how the tests check that a key was removed or
// never written.
std::optional<win::RegistryKey> ClassesKey(const std::string& path) {
    return win::RegistryKey::Open(win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\" + path);
}

// An event sink that writes its name and the value to a log shared by several sinks, so that the
// log shows the order of the calls. The log is held by reference and must outlive the sink.
class Events final : public com::Object<IComTestEvents> {
public:
    Events(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    HRESULT OnNotify(LONG value) override {
        log_.push_back(name_ + " " + std::to_string(value));
        return S_OK;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Registers the test module afresh before each test. The members, and with them the temporary
// home, are constructed before SetUp runs, so the tool is started while that home is in place.
class ComServerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a class that was not
    // registered.
    void SetUp() override { ASSERT_EQ(RunVelmorreg(COM_TEST_SERVER_PATH), 0); }

    // Goes through the name without a version, so each creation also tests the lookup from ProgID
    // to CLSID. The object is requested by its own interface and handed to the caller's pointer.
    static HRESULT CreateByProgId(com::ComPtr<IComTestServer>& server) {
        CLSID clsid = GUID_NULL;
        const HRESULT hr = CLSIDFromProgID(u"Tamo.ComTestServer", &clsid);
        if (FAILED(hr))
            return hr;
        EXPECT_EQ(clsid, CLSID_ComTestServer);
        return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IComTestServer, server.VoidOut());
    }

    testing_peers::TemporaryHome home;
};

TEST_F(ComServerTest, RegistrationWritesTheClassProgIdsAndCategory) {
    const std::string clsid = com::GuidToString(CLSID_ComTestServer);
    const auto classKey = ClassesKey("CLSID\\" + clsid);
    ASSERT_TRUE(classKey);
    EXPECT_EQ(classKey->QueryString(""), "ComTestServer Class");
    EXPECT_EQ(ClassesKey("CLSID\\" + clsid + "\\ProgID")->QueryString(""), "Tamo.ComTestServer.1");
    EXPECT_EQ(ClassesKey("CLSID\\" + clsid + "\\VersionIndependentProgID")->QueryString(""), "Tamo.ComTestServer");
    const auto server = ClassesKey("CLSID\\" + clsid + "\\InprocServer32");
    ASSERT_TRUE(server);
    // The tool may be given a relative path, but the registered one must be absolute, as a client
    // can run in another directory.
    EXPECT_EQ(server->QueryString(""), std::filesystem::absolute(COM_TEST_SERVER_PATH).lexically_normal().string());
    EXPECT_EQ(server->QueryString("ThreadingModel"), "Apartment");
    // The class entry of the module has GUID_NULL as its type library, so no such key may appear.
    EXPECT_FALSE(ClassesKey("CLSID\\" + clsid + "\\TypeLib"));
    EXPECT_TRUE(ClassesKey("CLSID\\" + clsid + "\\Implemented Categories\\" + com::GuidToString(CATID_ComTestServers)));
    // Category descriptions are stored under a locale identifier in hexadecimal; 409 is US
    // English.
    EXPECT_EQ(ClassesKey("Component Categories\\" + com::GuidToString(CATID_ComTestServers))->QueryString("409"),
              "Velmor COM Test Servers");

    EXPECT_EQ(ClassesKey("Tamo.ComTestServer.1")->QueryString(""), "ComTestServer Class");
    EXPECT_EQ(ClassesKey("Tamo.ComTestServer.1\\CLSID")->QueryString(""), clsid);
    EXPECT_EQ(ClassesKey("Tamo.ComTestServer\\CLSID")->QueryString(""), clsid);
    // CurVer leads from the name without a version to the current versioned one.
    EXPECT_EQ(ClassesKey("Tamo.ComTestServer\\CurVer")->QueryString(""), "Tamo.ComTestServer.1");

    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_ComTestServer, &progId), S_OK);
    EXPECT_EQ(std::u16string_view(progId), u"Tamo.ComTestServer.1");
    // ProgIDFromCLSID allocates the text with the COM task allocator, and the caller has to free
    // it.
    CoTaskMemFree(progId);

    std::vector<CLSID> classes;
    ASSERT_EQ(com::EnumClassesOfCategories(CATID_ComTestServers, classes), S_OK);
    // The whole list is compared, so a class left in the category by something else would fail the
    // test as well.
    EXPECT_EQ(classes, std::vector<CLSID>{CLSID_ComTestServer});
}

TEST_F(ComServerTest, CreatedByProgIdAnswersItsInterfaces) {
    com::ComPtr<IComTestServer> server;
    ASSERT_EQ(CreateByProgId(server), S_OK);
    LONG sum = 0;
    ASSERT_EQ(server->Add(40, 2, &sum), S_OK);
    EXPECT_EQ(sum, 42);

    com::ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(server.As(container), S_OK);
    com::ComPtr<ISupportErrorInfo> support;
    EXPECT_EQ(server.As(support), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IComTestServer), S_OK);
    // The object does implement this interface, as shown above, but reports error information only
    // for IComTestServer. S_FALSE is therefore the expected answer and not a failure.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IConnectionPointContainer), S_FALSE);

    constexpr IID unknown = com::MakeGuid("{55555555-0000-0000-0000-000000000000}");
    void* none = nullptr;
    EXPECT_EQ(server->QueryInterface(unknown, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ComServerTest, FiresEventsToAdvisedSinksInConnectionOrder) {
    com::ComPtr<IComTestServer> server;
    ASSERT_EQ(CreateByProgId(server), S_OK);
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(server.As(container), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IID_IComTestEvents, &point), S_OK);

    std::vector<std::string> log;
    auto first = com::MakeObject<Events>("first", log);
    auto second = com::MakeObject<Events>("second", log);
    auto third = com::MakeObject<Events>("third", log);
    DWORD firstCookie = 0, secondCookie = 0, thirdCookie = 0;
    ASSERT_EQ(point->Advise(first.Get(), &firstCookie), S_OK);
    ASSERT_EQ(point->Advise(second.Get(), &secondCookie), S_OK);
    ASSERT_EQ(point->Advise(third.Get(), &thirdCookie), S_OK);
    // Removing the sink in the middle shows that the ones on either side stay connected and keep
    // their order.
    ASSERT_EQ(point->Unadvise(secondCookie), S_OK);

    ASSERT_EQ(server->Notify(5), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"first 5", "third 5"}));
    // The sinks write to the local log, so they are disconnected before it goes out of scope.
    point->Unadvise(firstCookie);
    point->Unadvise(thirdCookie);
}

TEST_F(ComServerTest, ReportsErrorInformationWithItsProgId) {
    com::ComPtr<IComTestServer> server;
    ASSERT_EQ(CreateByProgId(server), S_OK);
    // Fail both returns the error code and leaves an error object for the calling thread, which is
    // then fetched on that same thread.
    ASSERT_EQ(server->Fail(-3), E_INVALIDARG);

    com::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    com::Bstr source, description;
    GUID guid = GUID_NULL;
    info->GetSource(source.Out());
    info->GetDescription(description.Out());
    info->GetGUID(&guid);
    EXPECT_EQ(source.ToUtf8(), "Tamo.ComTestServer.1");
    EXPECT_EQ(description.ToUtf8(), "Недопустимое значение «-3» в тестовом сервере");
    // Compares the UTF-16 text directly, so an error that cancels out in the conversion to UTF-8
    // would still show.
    EXPECT_EQ(description.View(), u"Недопустимое значение «-3» в тестовом сервере");
    EXPECT_EQ(guid, IID_IComTestServer);
}

// Follows the module through its life: first only the class object keeps it loaded, then only the
// created object, then nothing does. CoFreeUnusedLibraries is called at each stage, because it is
// the call that unloads a module no longer in use.
TEST_F(ComServerTest, ModuleStaysWhileItsObjectsLive) {
    CoFreeUnusedLibraries(); // what earlier tests in this process left
    EXPECT_FALSE(IsLoaded(COM_TEST_SERVER_PATH));
    com::ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        CoGetClassObject(CLSID_ComTestServer, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.VoidOut()),
        S_OK);
    CoFreeUnusedLibraries(); // the class object holds its module
    ASSERT_TRUE(IsLoaded(COM_TEST_SERVER_PATH));
    // Both the outer object and the result pointer are wrong here, and the null pointer is
    // reported first.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IComTestServer, nullptr), E_POINTER);
    void* object = nullptr;
    // A non-null outer object asks for aggregation, which the class does not support. The factory
    // serves merely as some valid IUnknown.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IComTestServer, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestServer, factory.Get(), CLSCTX_ALL, IID_IComTestServer, &object),
              CLASS_E_NOAGGREGATION);

    com::ComPtr<IComTestServer> server;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IComTestServer, server.VoidOut()), S_OK);
    // From here on the server object is the only thing that can keep the module loaded.
    factory = nullptr;
    CoFreeUnusedLibraries(); // the object holds its module
    ASSERT_TRUE(IsLoaded(COM_TEST_SERVER_PATH));
    LONG sum = 0;
    EXPECT_EQ(server->Add(1, 1, &sum), S_OK);
    EXPECT_EQ(sum, 2);
    // The last object must be released before the next call, or the module would rightly stay.
    server = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(COM_TEST_SERVER_PATH));

    // Loaded again on demand.
    ASSERT_EQ(CoCreateInstance(CLSID_ComTestServer, nullptr, CLSCTX_SERVER, IID_IComTestServer, server.VoidOut()),
              S_OK);
    EXPECT_EQ(server->Add(2, 2, &sum), S_OK);
}

TEST_F(ComServerTest, UnregistrationRemovesItsKeys) {
    ASSERT_EQ(RunVelmorreg("-u " COM_TEST_SERVER_PATH), 0);
    EXPECT_FALSE(ClassesKey("CLSID\\" + com::GuidToString(CLSID_ComTestServer)));
    EXPECT_FALSE(ClassesKey("Tamo.ComTestServer"));
    EXPECT_FALSE(ClassesKey("Tamo.ComTestServer.1"));
    // Registration created the category as well, so unregistration has to remove it and not only
    // the class.
    EXPECT_FALSE(ClassesKey("Component Categories\\" + com::GuidToString(CATID_ComTestServers)));

    CLSID clsid = GUID_NULL;
    // An unknown name and an unknown class have different codes: CO_E_CLASSSTRING for the ProgID,
    // REGDB_E_CLASSNOTREG for the CLSID.
    EXPECT_EQ(CLSIDFromProgID(u"Tamo.ComTestServer", &clsid), CO_E_CLASSSTRING);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestServer, nullptr, CLSCTX_ALL, IID_IComTestServer, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

// Spoils one stage of creation after another, and each has its own code: no server of the
// requested context, a file that is not there, and a library that loads but lacks the entry point.
TEST_F(ComServerTest, UnusableRegistrationsFailWithoutCrashing) {
    void* object = nullptr;
    // The module registers only as an in-process server, so a request for a local server alone
    // finds no class.
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestServer, nullptr, CLSCTX_LOCAL_SERVER, IID_IComTestServer, &object),
              REGDB_E_CLASSNOTREG);

    auto server = ClassesKey("CLSID\\" + com::GuidToString(CLSID_ComTestServer) + "\\InprocServer32");
    ASSERT_TRUE(server);
    // Replaces the registered path while the rest of the class key stays valid, so the lookup
    // succeeds and only the loading fails.
    server->SetString("", home.Path().string() + "/missing.so");
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestServer, nullptr, CLSCTX_ALL, IID_IComTestServer, &object),
              CO_E_DLLNOTFOUND);

    // A real shared object without the export: the COM library itself.
    server->SetString("", std::string(COM_LIBRARY_PATH));
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestServer, nullptr, CLSCTX_ALL, IID_IComTestServer, &object), CO_E_ERRORINDLL);
    EXPECT_EQ(object, nullptr);

    // The missing result pointer is reported before the unknown name.
    EXPECT_EQ(CLSIDFromProgID(u"Tamo.NoSuchServer", nullptr), E_INVALIDARG);
    CLSID clsid = GUID_NULL;
    // A backslash separates registry keys, so this text is a path and not the name of one key. It
    // gets the same answer as an unknown ProgID.
    EXPECT_EQ(CLSIDFromProgID(u"..\\CLSID", &clsid), CO_E_CLASSSTRING);
}

// Fixes the exit codes of the tool: 2 when it is given no module, 1 when at least one module
// fails. It does not use the fixture, since nothing may be registered beforehand.
TEST(VelmorregTest, FailsOnModulesItCannotRegister) {
    testing_peers::TemporaryHome home;
    EXPECT_EQ(RunVelmorreg(""), 2);
    EXPECT_EQ(RunVelmorreg(home.Path().string() + "/missing.so"), 1);
    const std::string library = std::string(COM_LIBRARY_PATH);
    EXPECT_EQ(RunVelmorreg(library), 1);
    // One failure among good modules still fails the run, and the good ones are registered.
    EXPECT_EQ(RunVelmorreg(library + " " COM_TEST_SERVER_PATH), 1);
    EXPECT_TRUE(ClassesKey("Tamo.ComTestServer"));
}

} // namespace
