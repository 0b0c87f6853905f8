// The library server as its clients see it: registered with the registration tool into a registry of the test's
// own, created by its ProgID and used through its interfaces only.

#include "interfaces/IVLShelf.h"
#include "interfaces/IVelmorPassword.h"
#include "platform/com/Com.h"
#include "platform/win/Registry.h"
#include "shelf/tests/CatalogueFixture.h"
#include "shelf/tests/ShelfTestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace shelf {

namespace {

using namespace shelf::testing;

com::Bstr B(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// Takes over the string, which is released with the temporary, so the caller must neither free it
// nor use it again.
std::string TakeText(BSTR text) {
    return com::Bstr::Attach(text).ToUtf8();
}

// Without VELMOR_BIN the current folder is used: "velmorreg" becomes "./velmorreg".
std::string Bin(const char* name) {
    const char* bin = std::getenv("VELMOR_BIN");
    return std::string(bin ? bin : ".") + "/" + name;
}

// Attach adopts the reference that Next returned, so adding another would leak the item. A null
// enumerator gives an empty list, which lets callers pass on the result of a call that answered
// S_FALSE. The enumerator is left at its end.
template <class Element> std::vector<com::ComPtr<Element>> Drain(com::ComPtr<IVLEnum<Element>>& items) {
    std::vector<com::ComPtr<Element>> result;
    Element* item = nullptr;
    while (items && items->Next(1, &item, nullptr) == S_OK) {
        result.emplace_back().Attach(item);
    }
    return result;
}

struct ErrorText {
    std::string source;
    std::string description;
};

ErrorText TakeError() {
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, &error) != S_OK) {
        return {"", "<none>"};
    }
    BSTR source = nullptr;
    BSTR description = nullptr;
    error->GetSource(&source);
    error->GetDescription(&description);
    return {TakeText(source), TakeText(description)};
}

// The same text is expected whether the catalogue is missing or a library file is malformed.
const std::string OpenFailure = "Неизвестная ошибка в методе \"CVelmorLibrarian::Open\".";

class VelmorLibrarianComTest : public ::testing::Test {
protected:
    // The temporary home is a member, so it exists before the registration tool runs. The value
    // from std::system is a wait status: the exit code in it means something only once WIFEXITED
    // has confirmed a normal exit. The tool's own output is discarded, so the command line is
    // printed on failure.
    void SetUp() override {
        const std::string command = Bin("velmorreg") + " " + Bin("VLShelf.so") + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::filesystem::create_directories(dataFolder);
    }

    // Looks the class up by ProgID first, so registration is tested along with creation. The
    // checks only record failures, and the returned pointer may then be null.
    static com::ComPtr<IVLShelf> CreateLibrarian() {
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(u"TAMO.VelmorLibrarian", &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_VelmorLibrarian);
        com::ComPtr<IVLShelf> librarian;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLShelf, librarian.VoidOut()), S_OK);
        return librarian;
    }

    // Must come before SaveLibrary, whose librarian opens the data folder, and that fails while
    // the catalogue is absent.
    void WriteCatalogue() { WriteBytes(dataFolder / "librarian.dat", CatalogueV4().Data()); }

    // A library with one function of each bind kind, saved through a librarian of its own.
    void SaveLibrary(const std::filesystem::path& path, const std::string& name, const std::string& password = "") {
        // A failed ASSERT in this helper ends only the helper; the calling test carries on.
        const auto librarian = CreateLibrarian();
        ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
        com::ComPtr<IVLLibrary> library;
        ASSERT_EQ(librarian->CreateLibrary(&library), S_OK);
        library->put_Name(B(name).Get());
        com::ComPtr<IVLFunction> anywhere;
        com::ComPtr<IVLFunction> bound;
        ASSERT_EQ(library->InsertFunction(&anywhere), S_OK);
        ASSERT_EQ(library->InsertFunction(&bound), S_OK);
        anywhere->put_Name1(B(name + "_всюду").Get());
        bound->put_Name1(B(name + "_ТКС").Get());
        // The second function is tied to LinuxStation, so it is listed for LinuxTarget but not for
        // WindowsTarget. The first keeps its default binding and appears for both.
        ASSERT_EQ(library->put_BindType(bound.Get(), 1), S_OK);
        ASSERT_EQ(library->put_SupportTarget(bound.Get(), LinuxStation, 1), S_OK);
        if (!password.empty()) {
            library->put_IsPassword(1);
            library->put_Password(B(password).Get());
        }
        // S_FALSE is a success code in COM, and it is the exact answer expected here; a check for
        // S_OK would fail.
        ASSERT_EQ(library->Save(B(path.string()).Get(), AllTargets), S_FALSE);
    }

    // The result of GetLibraryEnum is not checked, because an empty selection leaves the
    // enumerator null and Drain turns that into an empty list. Names keep the order of
    // enumeration, which the tests compare.
    static std::vector<std::string> Names(IVLShelf& librarian, LIBCODE code) {
        com::ComPtr<IVLLibraryEnum> libraries;
        librarian.GetLibraryEnum(code, &libraries);
        std::vector<std::string> names;
        for (const auto& library : Drain(libraries)) {
            BSTR name = nullptr;
            library->get_Name(&name);
            names.push_back(TakeText(name));
        }
        return names;
    }

    // Must stay above dataFolder, whose initializer uses it: members are initialized in the order
    // they are declared.
    testing_peers::TemporaryHome home;
    std::filesystem::path dataFolder = home / "SPC TAMO/Tamoplex";
};

TEST_F(VelmorLibrarianComTest, OnlyTheLibrarianIsRegistered) {
    const auto classKey = win::RegistryKey::Open(
        win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\CLSID\\" + com::GuidToString(CLSID_VelmorLibrarian));
    ASSERT_TRUE(classKey);
    EXPECT_EQ(classKey->QueryString(""), "VelmorLibrarian Class");
    const auto server = classKey->OpenSubkey("InprocServer32");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->QueryString("ThreadingModel"), "Apartment");
    EXPECT_EQ(classKey->OpenSubkey("TypeLib")->QueryString(""), "{E3633B8E-1A43-4186-A11E-61C413179852}");
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(u"TAMO.VelmorLibrarian.1", &clsid), S_OK);
    // Libraries have neither a ProgID nor a class that clients can create; they are obtained from
    // a librarian, through CreateLibrary or Open.
    EXPECT_EQ(CLSIDFromProgID(u"TAMO.VLLibrary", &clsid), CO_E_CLASSSTRING);
    com::ComPtr<IVLLibrary> library;
    EXPECT_NE(CoCreateInstance(CLSID_VLLibrary, nullptr, CLSCTX_ALL, IID_IVLLibrary, library.VoidOut()), S_OK);
}

TEST_F(VelmorLibrarianComTest, OpensTheDataFolderListsByAccessCreatesSavesAndCloses) {
    WriteCatalogue();
    SaveLibrary(dataFolder / "beta.kli", "Бета");
    SaveLibrary(dataFolder / "Alpha.kli", "Альфа");
    // The upper-case extension makes the folder scan prove that it does not depend on letter case,
    // although the file system may.
    std::filesystem::rename(dataFolder / "Alpha.kli", dataFolder / "Alpha.KLI");
    std::filesystem::create_directory(home / "elsewhere");
    SaveLibrary(home / "elsewhere/gamma.kli", "Гамма");

    const auto librarian = CreateLibrarian();
    com::ComPtr<IVLLibraryEnum> none;
    // Nothing has been opened yet, so even the widest selection is empty.
    EXPECT_EQ(librarian->GetLibraryEnum(vlLibraryAll, &none), S_FALSE);
    EXPECT_EQ(none, nullptr);

    // A marker address that is never dereferenced. Opening the data folder yields no single
    // library, so the output pointer must come back untouched.
    IVLLibrary* untouched = reinterpret_cast<IVLLibrary*>(0x1);
    ASSERT_EQ(librarian->Open(nullptr, &untouched), S_OK);
    EXPECT_EQ(untouched, reinterpret_cast<IVLLibrary*>(0x1));
    com::ComPtr<IVLLibrary> gamma;
    // No gamma.txt exists: Open replaces the extension and finds gamma.kli, as the file name read
    // back below confirms.
    ASSERT_EQ(librarian->Open(B((home / "elsewhere/gamma.txt").string()).Get(), &gamma), S_OK);
    com::ComPtr<IVLLibrary> created;
    ASSERT_EQ(librarian->CreateLibrary(&created), S_OK);
    created->put_Name(B("Новая").Get());

    // Libraries found in the data folder count as accessible; one opened by its path or newly
    // created does not. The full list gives the accessible ones first.
    EXPECT_EQ(Names(*librarian, vlLibraryAccess), (std::vector<std::string>{"Альфа", "Бета"}));
    EXPECT_EQ(Names(*librarian, vlLibraryNoAccess), (std::vector<std::string>{"Гамма", "Новая"}));
    EXPECT_EQ(Names(*librarian, vlLibraryAll), (std::vector<std::string>{"Альфа", "Бета", "Гамма", "Новая"}));

    com::ComPtr<IVLLibraryEnum> access;
    ASSERT_EQ(librarian->GetLibraryEnum(vlLibraryAccess, &access), S_OK);
    const auto libraries = Drain(access);
    BSTR fileName = nullptr;
    libraries[0]->get_FileName(&fileName);
    // The comparison is made on plain text, so the doubled separator and the upper-case extension
    // are both part of the expected name.
    EXPECT_EQ(TakeText(fileName), dataFolder.string() + "//Alpha.KLI");
    gamma->get_FileName(&fileName);
    EXPECT_EQ(TakeText(fileName), (home / "elsewhere/gamma.kli").string());

    const auto functionNames = [](IVLLibrary& library, VLTargetCode target) {
        com::ComPtr<IVLFunctionEnum> functions;
        library.GetFunctionEnum(target, &functions);
        std::vector<std::string> names;
        for (const auto& function : Drain(functions)) {
            BSTR name = nullptr;
            function->get_Name1(&name);
            names.push_back(TakeText(name));
        }
        return names;
    };
    EXPECT_EQ(functionNames(*libraries[1], LinuxTarget), (std::vector<std::string>{"Бета_всюду", "Бета_ТКС"}));
    EXPECT_EQ(functionNames(*libraries[1], WindowsTarget), (std::vector<std::string>{"Бета_всюду"}));
    com::ComPtr<IVLFunctionEnum> empty;
    // A library without functions answers S_FALSE and a null enumerator, as the librarian does for
    // an empty list of libraries.
    EXPECT_EQ(created->GetFunctionEnum(AllTargets, &empty), S_FALSE);
    EXPECT_EQ(empty, nullptr);

    com::ComPtr<IVLFunction> function;
    ASSERT_EQ(created->InsertFunction(&function), S_OK);
    function->put_Name1(B("Ф").Get());
    EXPECT_EQ(created->Save(B((home / "new.kli").string()).Get(), AllTargets), S_FALSE);
    // Saving new.kli also leaves a companion file beside it, named from the same stem.
    EXPECT_TRUE(std::filesystem::exists(home / "new_qx.kls"));

    EXPECT_EQ(librarian->Close(created.Get()), S_OK);
    // The test's own reference keeps the object alive, so the second Close gets a valid library
    // that the librarian no longer holds, and fails for that reason alone.
    EXPECT_EQ(librarian->Close(created.Get()), E_FAIL);
    EXPECT_EQ(Names(*librarian, vlLibraryNoAccess), (std::vector<std::string>{"Гамма"}));
}

TEST_F(VelmorLibrarianComTest, FailuresReachTheClientAsErrorInformation) {
    const auto librarian = CreateLibrarian();
    // The catalogue has not been written yet, which is what makes this Open fail. The same
    // librarian succeeds once the file is there, so a failure does not spoil it.
    EXPECT_EQ(librarian->Open(nullptr, nullptr), E_FAIL);
    const ErrorText missing = TakeError();
    EXPECT_EQ(missing.description, OpenFailure);
    EXPECT_EQ(missing.source, "TAMO.VelmorLibrarian.1");

    WriteCatalogue();
    EXPECT_EQ(librarian->Open(nullptr, nullptr), S_OK);
    com::ComPtr<IVLLibraryEnum> none;
    EXPECT_EQ(librarian->GetLibraryEnum(vlLibraryAccess, &none), S_FALSE);

    // The first file ends after nine bytes, right behind its name. The second holds 0x7FFFFFFF in
    // a field with only four bytes following it. The third begins with 9 where the others begin
    // with 3.
    const std::vector<std::vector<std::uint8_t>> broken{
        Bytes().U16(3).U16(0).Str("L").Data(),
        Bytes().U16(3).U16(0).Str("L").Str("").U32(0).U32(0).U32(0x7FFFFFFF).U32(1).Data(),
        Bytes().U16(9).U16(0).Data(),
    };
    for (const auto& bytes : broken) {
        WriteBytes(home / "broken.kli", bytes);
        com::ComPtr<IVLLibrary> library;
        EXPECT_EQ(librarian->Open(B((home / "broken.kli").string()).Get(), &library), E_FAIL);
        EXPECT_EQ(library, nullptr);
        EXPECT_EQ(TakeError().description, OpenFailure);
    }
    // None of the failed opens may leave a half-read library in the list.
    EXPECT_EQ(librarian->GetLibraryEnum(vlLibraryAll, &none), S_FALSE);

    com::ComPtr<ISupportErrorInfo> support;
    // Error information is promised for IVLShelf only, not for the password interface of the same
    // object.
    ASSERT_EQ(librarian.As(support), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVLShelf), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVelmorPassword), S_FALSE);
}

// Reading the catalogue again replaces it: libraries attached afterwards still get one column per target.
TEST_F(VelmorLibrarianComTest, OpeningTheDataFolderAgainKeepsTheCatalogueWhole) {
    WriteCatalogue();
    SaveLibrary(home / "lib.kli", "Л");
    const auto librarian = CreateLibrarian();
    ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
    ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
    com::ComPtr<IVLLibrary> library;
    ASSERT_EQ(librarian->Open(B((home / "lib.kli").string()).Get(), &library), S_OK);
    com::ComPtr<IVLFunctionEnum> functions;
    library->GetFunctionEnum(AllTargets, &functions);
    const auto all = Drain(functions);
    // Guards the index below. Functions come back in the order SaveLibrary inserted them, so
    // all[1] is the one bound to LinuxStation.
    ASSERT_EQ(all.size(), 2u);
    LONG support = 0;
    EXPECT_EQ(library->get_SupportTarget(all[1].Get(), LinuxStation, &support), S_OK);
    EXPECT_EQ(support, 1);
}

TEST_F(VelmorLibrarianComTest, APasswordUnlocksOnlyInItsOwnLetterCase) {
    WriteCatalogue();
    SaveLibrary(home / "secret.kli", "Тайная", "Пароль");
    SaveLibrary(home / "open.kli", "Открытая");
    const auto saved = ReadBytes(home / "secret.kli");
    const std::string clear = win::Utf8ToAnsi("Пароль");
    EXPECT_EQ(std::search(saved.begin(), saved.end(), clear.begin(), clear.end()), saved.end());

    const auto librarian = CreateLibrarian();
    ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
    com::ComPtr<IVelmorPassword> lock;
    // The password interface belongs to the same librarian object, so it acts on the libraries
    // opened through that librarian.
    ASSERT_EQ(librarian.As(lock), S_OK);
    com::ComPtr<IVLLibrary> secret;
    com::ComPtr<IVLLibrary> open;
    ASSERT_EQ(librarian->Open(B((home / "secret.kli").string()).Get(), &secret), S_OK);
    ASSERT_EQ(librarian->Open(B((home / "open.kli").string()).Get(), &open), S_OK);

    // The marker shows that a locked library really writes null: reading the password succeeds but
    // reveals nothing.
    BSTR password = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(secret->get_Password(&password), S_OK);
    EXPECT_EQ(password, nullptr);
    EXPECT_EQ(secret->put_Name(B("X").Get()), E_FAIL);
    // Differs from the password only in its first letter, so S_FALSE here means that case counts.
    // The refused rename after it shows that the library stayed locked.
    EXPECT_EQ(lock->Unlock(secret.Get(), B("пароль").Get()), S_FALSE);
    EXPECT_EQ(secret->put_Name(B("X").Get()), E_FAIL);
    EXPECT_EQ(lock->Unlock(secret.Get(), B("Пароль").Get()), S_OK);
    EXPECT_EQ(secret->put_Name(B("X").Get()), S_OK);
    EXPECT_EQ(secret->get_Password(&password), S_OK);
    // Once unlocked, the library returns a crypt-style hash with the yescrypt prefix, not the text
    // that was set.
    EXPECT_TRUE(TakeText(password).starts_with("$y$"));
    EXPECT_EQ(lock->Lock(secret.Get()), S_OK);
    // Locking again blocks saving as well as editing.
    EXPECT_EQ(secret->Save(B((home / "secret.kli").string()).Get(), AllTargets), E_FAIL);

    // Without a password there is nothing to lock or unlock: both calls answer S_FALSE, and the
    // library stays editable.
    EXPECT_EQ(lock->Unlock(open.Get(), B("").Get()), S_FALSE);
    EXPECT_EQ(lock->Lock(open.Get()), S_FALSE);
    EXPECT_EQ(open->put_Name(B("Y").Get()), S_OK);
    ASSERT_EQ(librarian->Close(open.Get()), S_OK);
    // After Close the pointer is still valid, but the librarian no longer holds the library, so
    // the answer changes from S_FALSE to E_FAIL.
    EXPECT_EQ(lock->Lock(open.Get()), E_FAIL);
    EXPECT_EQ(lock->Unlock(open.Get(), B("").Get()), E_FAIL);
}

} // namespace

} // namespace shelf
