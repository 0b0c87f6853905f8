// A module's file seen from outside: registered from its path, and the version it reports.

#include "platform/com/ServerModuleFile.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/tests/ComTestInterfaces.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

TEST(ServerModuleFileTest, RegistrationRecordsTheModulesAbsolutePathAndFailuresSayWhy) {
    // Registration writes to the registry, so a temporary home is set up before the first call.
    const testing_peers::TemporaryFolder home(testing_peers::TemporaryFolder::AsHome);
    const std::filesystem::path server = COM_TEST_SERVER_PATH;
    // Deliberately relative to the current folder, so the checks below show that the path is made
    // absolute before it is recorded. A relative one would depend on the folder of whichever
    // process loads the server later.
    const std::string relative = std::filesystem::relative(server).string();

    const com::ModuleRegistrationResult registered = com::RegisterModuleFile(relative);
    EXPECT_EQ(registered.result, S_OK);
    EXPECT_EQ(registered.failure, "");
    EXPECT_EQ(registered.path, std::filesystem::canonical(server).string());
    const std::optional<CLSID> clsid = com::ClassOfProgId(ComTestServerProgId);
    ASSERT_TRUE(clsid);
    // Follows the recorded data as a client would, from ProgID to class id to module path, and
    // compares the end with the path the call reported.
    EXPECT_EQ(com::InprocServerOfClass(*clsid), registered.path);

    const com::ModuleRegistrationResult missing = com::RegisterModuleFile((home.Path() / "gone.so").string());
    EXPECT_EQ(missing.result, CO_E_DLLNOTFOUND);
    // Only the beginning is compared, because the text after the colon gives the reason for the
    // failed load and is not fixed here.
    EXPECT_TRUE(missing.failure.starts_with("cannot load " + (home.Path() / "gone.so").string() + ": "))
        << missing.failure;

    // The COM library is a loadable file that is no server.
    const com::ModuleRegistrationResult notServer = com::RegisterModuleFile(COM_LIBRARY_PATH);
    EXPECT_EQ(notServer.result, CO_E_ERRORINDLL);
    EXPECT_EQ(notServer.failure, notServer.path + " does not export DllRegisterServer");
}

TEST(ServerModuleFileTest, TheVersionIsTheOneTheModuleReports) {
    const struct {
        const char* file;
        std::optional<std::string> version;
    } cases[] = {
        {COM_TEST_SERVER_PATH, "3.2.1"},
        {COM_LIBRARY_PATH, std::nullopt},
        {"/nonexistent/module.so", std::nullopt},
    };
    for (const auto& [file, version] : cases) {
        // A module that reports no version and a file that does not exist both give nullopt, so a
        // caller cannot tell the two apart by this result.
        EXPECT_EQ(com::ReportedModuleVersion(file), version) << file;
    }
}

} // namespace
