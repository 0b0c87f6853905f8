#pragma once
// A shared data folder written by the library core itself, for the tests that read libraries: the library server
// is registered into the test's own registry (VELMOR_HOME is a fresh folder), the target catalogue is written, and
// libraries are made and saved through the server's interfaces.

#include "interfaces/IVLShelf.h"
#include "platform/com/Com.h"
#include "shelf/tests/CatalogueFixture.h"
#include "shelf/tests/ShelfTestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace analysis::testing {

// Two targets of the catalogue: bind type 1 lists the Windows one.
inline constexpr VLTargetCode LinuxTarget{0x0104, 0x0202, 8};
inline constexpr VLTargetCode WindowsTarget{0x0103, 0x0101, 7};

struct ArgumentSpec {
    std::string name;
    VARTYPE type;
    std::optional<com::Variant> value;
};

struct FunctionSpec {
    std::string name1;
    std::string name2;
    uint32_t number;
    std::vector<ArgumentSpec> arguments;
    std::vector<VARTYPE> results;
    bool argsCountIndefinite = false;
    bool numbering = false;
    // Bound to the Windows target only.
    bool windowsOnly = false;
};

inline std::string BinaryPath(const char* name) {
    const char* bin = std::getenv("VELMOR_BIN");
    return std::string(bin ? bin : ".") + "/" + name;
}

class LibraryFolder {
public:
    // Registers the library server; false when that failed.
    bool Prepare() {
        const std::string command = BinaryPath("velmorreg") + " " + BinaryPath("VLShelf.so") + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::filesystem::create_directories(dataFolder);
        shelf::testing::WriteBytes(dataFolder / "librarian.dat", shelf::testing::CatalogueV4().Data());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // A system library (`system`) is one whose functions are called by number.
    void SaveLibrary(const std::string& fileName, const std::string& name, const std::vector<FunctionSpec>& functions,
                     bool system = false) {
        com::ComPtr<IVLShelf> librarian;
        ASSERT_EQ(CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, librarian.VoidOut()),
                  S_OK);
        ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
        com::ComPtr<IVLLibrary> library;
        ASSERT_EQ(librarian->CreateLibrary(&library), S_OK);
        library->put_Name(Text(name).Get());
        library->put_Description(Text("Описание " + name).Get());
        for (const FunctionSpec& described : functions) {
            com::ComPtr<IVLFunction> function;
            ASSERT_EQ(library->InsertFunction(&function), S_OK);
            function->put_Name1(Text(described.name1).Get());
            function->put_Name2(Text(described.name2).Get());
            function->put_Number(described.number);
            function->put_IsArgsCountIndefinite(described.argsCountIndefinite ? 1 : 0);
            function->put_IsNumbering(described.numbering ? 1 : 0);
            for (const ArgumentSpec& argumentSpec : described.arguments) {
                com::ComPtr<IVLFuncArg> argument;
                ASSERT_EQ(function->InsertArg(&argument), S_OK);
                argument->put_Name(Text(argumentSpec.name).Get());
                argument->put_Type(argumentSpec.type);
                if (argumentSpec.value) {
                    ASSERT_EQ(argument->put_Value(argumentSpec.value->Get()), S_OK);
                    argument->put_IsValue(1);
                }
            }
            for (const VARTYPE type : described.results) {
                com::ComPtr<IVLFuncRet> result;
                ASSERT_EQ(function->InsertRet(&result), S_OK);
                result->put_Name(Text("r").Get());
                result->put_Type(type);
            }
            if (described.windowsOnly) {
                ASSERT_EQ(library->put_BindType(function.Get(), 1), S_OK);
                ASSERT_EQ(library->put_SupportTarget(function.Get(), WindowsTarget, 1), S_OK);
            }
        }
        ASSERT_EQ(library->put_IsSystem(system ? 1 : 0), S_OK);
        ASSERT_EQ(library->Save(Text((dataFolder / fileName).string()).Get(), VLTargetCode{0, 0, 0}), S_FALSE);
    }

    testing_peers::TemporaryHome home;
    std::filesystem::path dataFolder = home / "SPC TAMO/Tamoplex";

private:
    static com::Bstr Text(const std::string& utf8) { return com::Bstr::FromUtf8(utf8); }
};

} // namespace analysis::testing
