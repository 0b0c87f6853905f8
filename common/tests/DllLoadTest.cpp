/*
 * Loads small test modules through DllLoad and checks name lookup, exported functions, the folder
 * found from a handle, and the errors thrown. The modules must lie in the test program's own
 * folder, which TestsFolder supplies. CallAnswer proves that a module is really usable by calling
 * its export, which returns 42.
 */
#include "common/DllLoad.h"

#include "common/ExecutePath.h"

#include <gtest/gtest.h>

namespace {

using AnswerFunction = int (*)();

std::string TestsFolder() {
    // The path has to end with a separator, because a file name is appended to it directly below.
    return common::ExecutePath(nullptr).GetPath();
}

int CallAnswer(const common::DllLoad& module) {
    // GetProc knows no signature, so the cast must match the exported function exactly; a wrong
    // type here would be undefined behaviour.
    return reinterpret_cast<AnswerFunction>(module.GetProc("VelmorTestModuleAnswer"))();
}

// "VelmorTestModule.so" and "libVelmorLibModule.so" lie beside the test program.
TEST(DllLoadTest, LoadsModulesByTheirWindowsNames) {
    const std::string names[] = {
        "VelmorTestModule.dll",                 // beside the executable
        "velmortestmodule.DLL",                 // the same, ignoring case
        "VelmorTestModule",                     // no extension: a module all the same
        TestsFolder() + "VelmorTestModule.dll", // a folder given
        "VelmorLibModule.dll",                  // with the "lib" prefix
    };
    for (const std::string& name : names) {
        common::DllLoad module(name);
        EXPECT_NE(module.Handle(), nullptr) << name;
        EXPECT_EQ(CallAnswer(module), 42) << name;
    }
}

TEST(DllLoadTest, OtherNamesGoThroughTheDynamicLinkersSearch) {
    const common::DllLoad module("libm.so.6");
    using Cosine = double (*)(double);
    EXPECT_EQ(reinterpret_cast<Cosine>(module.GetProc("cos"))(0.0), 1.0);
}

TEST(DllLoadTest, ModuleFolderIsFoundFromItsHandle) {
    const common::DllLoad module("VelmorTestModule.dll");
    EXPECT_EQ(common::ExecutePath(module.Handle()).GetPath(), TestsFolder());
}

TEST(DllLoadTest, MissingModuleOrExportThrows) {
    EXPECT_THROW(common::DllLoad("NoSuchVelmorModule.dll"), common::DllLoad::Error);
    EXPECT_THROW(common::DllLoad("/nonexistent/VelmorTestModule.dll"), common::DllLoad::Error);
    const common::DllLoad module("VelmorTestModule.dll");
    EXPECT_THROW(module.GetProc("NoSuchExport"), common::DllLoad::Error);
    // A default-constructed DllLoad holds no module, so the lookup throws even for a name that the
    // test module does export.
    EXPECT_THROW(common::DllLoad().GetProc("VelmorTestModuleAnswer"), common::DllLoad::Error);
}

TEST(DllLoadTest, FreeReleasesTheModuleOnce) {
    common::DllLoad module("VelmorTestModule.dll");
    module.Free();
    EXPECT_EQ(module.Handle(), nullptr);
    // A second Free finds no module left and must do nothing.
    EXPECT_NO_THROW(module.Free());
    EXPECT_THROW(module.GetProc("VelmorTestModuleAnswer"), common::DllLoad::Error);
}

} // namespace
