/*
 * Takes library files through reading, editing and saving, and compares bytes, support flags and
 * error texts. MathLibrary builds through the interfaces the same library that MathKli spells out
 * in bytes, so the two have to change together. A save produces the .kli and the platform copies
 * _wn, _lx and _qx, and the later tests make it fail at different points to see that the files on
 * disk stay as they were. The last test follows a password from clear text to hash.
 */
#include "shelf/VLLibrary.h"
#include "shelf/tests/CatalogueFixture.h"
#include "shelf/tests/ShelfTestFiles.h"
#include "testing/FileSizeLimit.h"
#include "testing/Unprivileged.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelf {

namespace {

using namespace shelf::testing;

// The result is a temporary: the pointer from B(...).Get() is good until the end of the full
// expression, long enough for one call but not for keeping.
com::Bstr B(const char* utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// Takes over a string returned through an out parameter and frees it after conversion, so the
// caller must not use the BSTR again.
std::string Take(BSTR text) {
    return com::Bstr::Attach(text).ToUtf8();
}

// A failed GetFunctionEnum gives an empty list, so tests check the size before they index. The
// references stay valid after the enumerator is gone.
std::vector<com::ComPtr<IVLFunction>> Functions(IVLLibrary& library, VLTargetCode target = AllTargets) {
    std::vector<com::ComPtr<IVLFunction>> functions;
    com::ComPtr<IVLFunctionEnum> functionEnum;
    if (library.GetFunctionEnum(target, &functionEnum) != S_OK) {
        return functions;
    }
    IVLFunction* function = nullptr;
    while (functionEnum->Next(1, &function, nullptr) == S_OK) {
        // Next has already counted a reference for the caller; Attach takes it over without adding
        // a second one, which would leak the function.
        functions.emplace_back().Attach(function);
    }
    return functions;
}

// The small library of the byte-exact checks: a bound function with a real default, supported on the Windows
// controller only, and an unbound one.
Bytes MathKli() {
    Bytes k;
    k.U16(3).U16(0).Str("Мат").Str("").U32(0);
    // Implementation files stand in the order of their target codes, each code followed by the
    // file name.
    k.U32(2).Code(0, 0x0101, 0).Str("math.dll").Code(0, 0x0202, 0).Str("libmath.so");
    k.U32(2);
    // A function record holds its number, two names, description and execute name, then its flags
    // and bind type, here both 1, followed by the arguments and the return values.
    k.U32(5).Str("Синус").Str("sin").Str("д").Str("Sin").U32(1).U32(1);
    k.U32(1).Str("x").U16(4).U32(1).F32(1.5f).U32(1).Str("").U16(4);
    k.U32(6).Str("Косинус").Str("").Str("").Str("Cos").U32(0).U32(0).U32(0).U32(1).Str("р").U16(5);
    k.U32(2);
    // The table of bind type 1 has one row, for the sine, and two columns: 1 for the Windows
    // controller and 0 for the Linux station.
    k.U32(1).U32(1).U32(2).Code(0x0103, 0x0101, 7).Code(0x0104, 0x0202, 8).U8(1).U8(0);
    // No function has bind type 2, yet its table is written with no rows and with its column.
    k.U32(2).U32(0).U32(1).Code(0x0104, 0x0203, 8);
    return k;
}

// The cosine as it stands in a .kls copy: no description, no name for the return value, and 16-bit
// counts. With oem the texts are in the OEM code page, as the Linux and QNX copies need them.
Bytes CosineCompact(bool oem) {
    return Bytes().U32(6).Str("Косинус", oem).Str("", oem).Str("Cos", oem).U16(0).U16(0).U16(1).U16(5);
}

class LibraryFileTest : public ::testing::Test {
protected:
    com::ComPtr<VLLibrary> NewLibrary() {
        auto library = com::MakeObject<VLLibrary>();
        library->AttachCatalogue(catalogue);
        return library;
    }

    com::ComPtr<VLLibrary> ReadLibrary(const std::filesystem::path& path) {
        auto library = NewLibrary();
        library->ReadKli(path.string(), vlLibraryNoAccess);
        return library;
    }

    com::ComPtr<IVLFunction> AddFunction(VLLibrary& library, ULONG number, const char* name1, const char* execute) {
        com::ComPtr<IVLFunction> function;
        EXPECT_EQ(library.InsertFunction(&function), S_OK);
        function->put_Number(number);
        function->put_Name1(B(name1).Get());
        function->put_ExecuteName(B(execute).Get());
        return function;
    }

    // The branch not taken is discarded at compile time; it would not compile, since InsertArg and
    // InsertRet take pointers to different interfaces.
    template <class Item> static com::ComPtr<Item> Insert(IVLFunction& function, const char* name, USHORT type) {
        com::ComPtr<Item> item;
        if constexpr (std::is_same_v<Item, IVLFuncArg>) {
            EXPECT_EQ(function.InsertArg(&item), S_OK);
        } else {
            EXPECT_EQ(function.InsertRet(&item), S_OK);
        }
        item->put_Name(B(name).Get());
        item->put_Type(type);
        return item;
    }

    com::ComPtr<VLLibrary> MathLibrary() {
        auto library = NewLibrary();
        library->put_Name(B("Мат").Get());
        library->put_ImplFile(WindowsTarget, B("math.dll").Get());
        library->put_ImplFile(LinuxTarget, B("libmath.so").Get());
        const auto sine = AddFunction(*library, 5, "Синус", "Sin");
        sine->put_Name2(B("sin").Get());
        sine->put_Description(B("д").Get());
        sine->put_IsNumbering(1);
        const auto x = Insert<IVLFuncArg>(*sine, "x", VT_R4);
        x->put_IsValue(1);
        x->put_Value(com::Variant(1.5f).Get());
        Insert<IVLFuncRet>(*sine, "", VT_R4);
        // The bind type comes first, because a support flag is accepted only for a target that the
        // function's bind type lists.
        EXPECT_EQ(library->put_BindType(sine.Get(), 1), S_OK);
        EXPECT_EQ(library->put_SupportTarget(sine.Get(), WindowsController, 1), S_OK);
        // The cosine gets no bind type, which makes it count as supported on every platform.
        const auto cosine = AddFunction(*library, 6, "Косинус", "Cos");
        Insert<IVLFuncRet>(*cosine, "р", VT_R8);
        return library;
    }

    // Declared before catalogue, whose initializer writes librarian.dat into this folder.
    testing_peers::TemporaryFolder folder;
    LibrarianDat catalogue = LoadCatalogue(folder.Path());
};

TEST_F(LibraryFileTest, SaveWritesTheLibraryAndItsThreeCopiesByteForByte) {
    const auto library = MathLibrary();
    // S_FALSE is the answer of a save that succeeded. The name is given with .txt: the file on
    // disk gets .kli, while get_FileName returns the name as it was passed.
    EXPECT_EQ(library->Save(B((folder / "math.txt").c_str()).Get(), AllTargets), S_FALSE);
    BSTR fileName = nullptr;
    library->get_FileName(&fileName);
    EXPECT_EQ(Take(fileName), (folder / "math.txt").string());

    EXPECT_EQ(ReadBytes(folder / "math.kli"), MathKli().Data());
    Bytes windows;
    windows.U16(3).U16(0).Str("Мат").U16(0).Str("math.dll").U32(2);
    // The sine's default of 1.5 and the argument's name are left out of the copy; the counts and
    // the types remain.
    windows.U32(5).Str("Синус").Str("sin").Str("Sin").U16(1).U16(1).U16(4).U16(1).U16(4).Append(CosineCompact(false));
    EXPECT_EQ(ReadBytes(folder / "math_wn.kls"), windows.Data());
    Bytes linux;
    // One function instead of two: the sine's bind type lists the Linux station, but its flag
    // there is 0.
    linux.U16(3).U16(0).Str("Мат", true).U16(0).Str("libmath.so", true).U32(1).Append(CosineCompact(true));
    EXPECT_EQ(ReadBytes(folder / "math_lx.kls"), linux.Data());
    Bytes qnx;
    // No implementation file was set for QNX, so an empty name is written. The sine is missing
    // because bind type 1 lists no QNX target.
    qnx.U16(3).U16(0).Str("Мат", true).U16(0).Str("").U32(1).Append(CosineCompact(true));
    EXPECT_EQ(ReadBytes(folder / "math_qx.kls"), qnx.Data());
    EXPECT_FALSE(std::filesystem::exists(folder / "math.kli.new"));
}

TEST_F(LibraryFileTest, SaveForOneTargetWritesOnlyItsCopy) {
    EXPECT_EQ(MathLibrary()->Save(B((folder / "math").c_str()).Get(), WindowsTarget), S_FALSE);
    EXPECT_TRUE(std::filesystem::exists(folder / "math.kli"));
    EXPECT_TRUE(std::filesystem::exists(folder / "math_wn.kls"));
    EXPECT_FALSE(std::filesystem::exists(folder / "math_lx.kls"));
    EXPECT_FALSE(std::filesystem::exists(folder / "math_qx.kls"));
}

TEST_F(LibraryFileTest, ReadsTheLibraryBackAsItWasWritten) {
    WriteBytes(folder / "math.kli", MathKli().Data());
    // Only math.kli exists; ReadKli replaces the extension it is given.
    const auto library = ReadLibrary(folder / "math.txt");
    const auto functions = Functions(*library);
    ASSERT_EQ(functions.size(), 2u);
    LONG support = -1;
    EXPECT_EQ(library->get_SupportTarget(functions[0].Get(), WindowsController, &support), S_OK);
    EXPECT_EQ(support, 1);
    // A listed target with a clear flag is a valid answer of 0, not an error; the -1 set
    // beforehand would show an output left unwritten.
    EXPECT_EQ(library->get_SupportTarget(functions[0].Get(), LinuxStation, &support), S_OK);
    EXPECT_EQ(support, 0);
    EXPECT_EQ(Functions(*library, WindowsTarget).size(), 2u);
    EXPECT_EQ(Functions(*library, LinuxTarget).size(), 1u);
    BSTR implFile = nullptr;
    library->get_ImplFile(LinuxTarget, &implFile);
    EXPECT_EQ(Take(implFile), "libmath.so");

    // Saving what was read must give the same bytes, which also covers the fields not checked one
    // by one above.
    library->SaveFiles((folder / "again.kli").string(), AllTargets);
    EXPECT_EQ(ReadBytes(folder / "again.kli"), MathKli().Data());
}

// Defaults of every kind that carries one, a flag without a value on a type that carries none, and a logical -1
// that the file keeps as 0xFFFF and reads back as 1.
TEST_F(LibraryFileTest, ARoundTripKeepsEveryDefaultAndSavesTheSameBytesAgain) {
    const auto library = NewLibrary();
    library->put_Name(B("Значения").Get());
    library->put_Description(B("Все виды").Get());
    library->put_IsSystem(1);
    const auto function = AddFunction(*library, 1, "Ф", "F");
    function->put_IsRetsCountIndefinite(1);
    // VT_I4 is the type that carries no default in the file: its 77 is dropped, and the last
    // expected text below is "0".
    const struct {
        USHORT type;
        com::Variant value;
    } defaults[] = {{VT_I2, com::Variant(SHORT(-5))},
                    {VT_R4, com::Variant(2.25f)},
                    {VT_BSTR, com::Variant("текст по умолчанию")},
                    {VT_BOOL, com::Variant(true)},
                    {VT_I4, com::Variant(LONG(77))}};
    for (const auto& d : defaults) {
        const auto arg = Insert<IVLFuncArg>(*function, "a", d.type);
        arg->put_IsValue(1);
        arg->put_Value(d.value.Get());
    }
    library->SaveFiles((folder / "values.kli").string(), AllTargets);
    // Kept in memory because the second save goes to the same name.
    const auto first = ReadBytes(folder / "values.kli");

    const auto read = ReadLibrary(folder / "values.kli");
    read->SaveFiles((folder / "values.kli").string(), AllTargets);
    EXPECT_EQ(ReadBytes(folder / "values.kli"), first);

    const auto functions = Functions(*read);
    ASSERT_EQ(functions.size(), 1u);
    // The test set the system flag on the library alone; the function reports it as well.
    LONG flag = 0;
    functions[0]->get_IsSystem(&flag);
    EXPECT_EQ(flag, 1);
    com::ComPtr<IVLFuncArgEnum> args;
    ASSERT_EQ(functions[0]->GetArgEnum(&args), S_OK);
    const char* expected[] = {"-5", "2.25", "текст по умолчанию", "1", "0"};
    for (const char* text : expected) {
        com::ComPtr<IVLFuncArg> arg;
        ASSERT_EQ(args->Next(1, &arg, nullptr), S_OK);
        com::Variant value;
        arg->get_Value(value.Out());
        // A logical is compared by its raw value. Its "1" in the expected list just keeps the list
        // in step with the arguments.
        if (value.Type() == VT_BOOL) {
            EXPECT_EQ(value.Get().boolVal, 1);
            continue;
        }
        com::Variant text16(value);
        ASSERT_EQ(text16.ChangeType(VT_BSTR), S_OK);
        EXPECT_EQ(win::Utf16ToUtf8(text16.Get().bstrVal), text);
    }
}

TEST_F(LibraryFileTest, AnOldFileIsReadAndSavedInTheNewFormat) {
    Bytes v2;
    v2.U16(2).U16(0).Str("Старая").Str("описание").U16(0);
    // Format 2 stores four implementation files in a fixed order without target codes: Windows,
    // Linux, QNX and a fourth one.
    v2.Str("a.dll").Str("").Str("q.dll").Str("dbg.dll");
    v2.U32(1).U32(1).Str("Ф").Str("").Str("").Str("F").U16(2);
    // The logical default is stored as 5; reading turns it into 1, which is what the new file
    // holds.
    v2.U16(1).Str("a").U16(11).U16(1).U16(5).U16(1).Str("r").U16(3);
    WriteBytes(folder / "old.kli", v2.Data());

    ReadLibrary(folder / "old.kli")->SaveFiles((folder / "old.kli").string(), AllTargets);

    Bytes v3;
    v3.U16(3).U16(0).Str("Старая").Str("описание").U32(0).U32(4);
    // The fourth file moves to the front, as 0x0100 is the lowest code. The empty Linux name keeps
    // its entry.
    v3.Code(0, 0x0100, 0).Str("dbg.dll").Code(0, 0x0101, 0).Str("a.dll");
    v3.Code(0, 0x0202, 0).Str("").Code(0, 0x0203, 0).Str("q.dll");
    v3.U32(1).U32(1).Str("Ф").Str("").Str("").Str("F").U32(2).U32(0);
    v3.U32(1).Str("a").U16(11).U32(1).U16(1).U32(1).Str("r").U16(3);
    // The old format has no bind tables, so the save adds one for each bind type of the catalogue,
    // with no rows because the function has no bind type.
    v3.U32(2).U32(1).U32(0).U32(2).Code(0x0103, 0x0101, 7).Code(0x0104, 0x0202, 8);
    v3.U32(2).U32(0).U32(1).Code(0x0104, 0x0203, 8);
    EXPECT_EQ(ReadBytes(folder / "old.kli"), v3.Data());
}

// A table of a type the catalogue lacks, and rows beyond the functions of a type, are passed over: the tables
// after them keep their flags, and the next save keeps them too.
TEST_F(LibraryFileTest, UnknownTablesAndSurplusRowsAreSkipped) {
    Bytes k;
    k.U16(3).U16(0).Str("B").Str("").U32(0).U32(0).U32(2);
    k.U32(1).Str("A").Str("").Str("").Str("A").U32(0).U32(1).U32(0).U32(0);
    k.U32(2).Str("B").Str("").Str("").Str("B").U32(0).U32(2).U32(0).U32(0);
    k.U32(3);
    // Bind type 9 is not in the catalogue. Its column and single flag still have to be consumed,
    // or the next table would start in the wrong place.
    k.U32(9).U32(1).U32(1).Code(1, 1, 1).U8(1);
    // Three rows of two flags, but only function A has bind type 1. It takes the first row, 0 for
    // Windows and 1 for Linux, and the other four bytes are read past.
    k.U32(1).U32(3).U32(2).Code(0x0103, 0x0101, 7).Code(0x0104, 0x0202, 8).U8(0).U8(1).U8(1).U8(1).U8(1).U8(1);
    k.U32(2).U32(1).U32(1).Code(0x0104, 0x0203, 8).U8(1);
    WriteBytes(folder / "bind.kli", k.Data());

    const auto library = ReadLibrary(folder / "bind.kli");
    const auto functions = Functions(*library);
    ASSERT_EQ(functions.size(), 2u);
    const struct {
        std::size_t function;
        CTargetCode target;
        LONG support;
    } cells[] = {{0, WindowsController, 0}, {0, LinuxStation, 1}, {1, QnxStation, 1}};
    for (const auto& cell : cells) {
        LONG support = -1;
        EXPECT_EQ(library->get_SupportTarget(functions[cell.function].Get(), cell.target, &support), S_OK);
        EXPECT_EQ(support, cell.support);
    }
    // Function B alone, through its flag in the table of type 2; bind type 1 lists no QNX target
    // for A.
    EXPECT_EQ(Functions(*library, QnxTarget).size(), 1u);

    library->SaveFiles((folder / "bind.kli").string(), AllTargets);
    const auto saved = ReadLibrary(folder / "bind.kli");
    LONG support = 0;
    saved->get_SupportTarget(Functions(*saved)[1].Get(), QnxStation, &support);
    EXPECT_EQ(support, 1);
}

TEST_F(LibraryFileTest, SupportFlagsSelectTheFunctionsOfATarget) {
    const auto library = MathLibrary();
    const auto functions = Functions(*library);
    // A value of -1 does not count as supported: the Windows count falls from 2 to 1, leaving the
    // cosine, which has no bind type.
    EXPECT_EQ(library->put_SupportTarget(functions[0].Get(), WindowsController, -1), S_OK);
    ULONG count = 0;
    library->GetFunctionCount(WindowsTarget, &count);
    EXPECT_EQ(count, 1u);
    library->GetFunctionCount(AllTargets, &count);
    EXPECT_EQ(count, 2u);
    // The type and operating system parts are 0, so this pattern takes in both functions although
    // it names run-time system 1.
    library->GetFunctionCount({0x0100, 0, 0}, &count);
    EXPECT_EQ(count, 2u);

    // The catalogue knows bind types 1 and 2 only. Likewise the QNX station is refused below until
    // the sine moves to type 2, which lists it.
    EXPECT_EQ(library->put_BindType(functions[1].Get(), 5), E_FAIL);
    EXPECT_EQ(library->put_SupportTarget(functions[0].Get(), QnxStation, 1), E_FAIL);
    EXPECT_EQ(library->put_BindType(functions[0].Get(), 2), S_OK);
    EXPECT_EQ(library->put_SupportTarget(functions[0].Get(), QnxStation, 1), S_OK);
    library->GetFunctionCount(QnxTarget, &count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(library->RemoveFunction(functions[0].Get()), S_OK);
    library->GetFunctionCount(AllTargets, &count);
    EXPECT_EQ(count, 1u);
    // The test still holds a reference, so the object exists, but the library no longer contains
    // it and rejects it as an argument.
    EXPECT_EQ(library->get_BindType(functions[0].Get(), reinterpret_cast<ULONG*>(&count)), E_INVALIDARG);
}

// Every cut of a valid file, and counts far beyond the data, end in an error and never read past the data.
TEST_F(LibraryFileTest, TruncatedAndOversizedFilesFailCleanly) {
    const Bytes valid = MathKli();
    const auto& whole = valid.Data();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        WriteBytes(folder / "cut.kli", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        // Accepts any standard exception, since the point is that a cut file is refused wherever
        // the cut falls.
        EXPECT_THROW(ReadLibrary(folder / "cut.kli"), std::exception) << "cut at " << size;
    }
    const Bytes head = Bytes().U16(3).U16(0).Str("L").Str("").U32(0);
    // The four cases inflate the number of implementation files, the number of functions, the size
    // of a bind table and a string length. The table claims 0x40000000 rows and as many columns:
    // the product is 2^60, which would be 0 in 32-bit arithmetic.
    const Bytes oversized[] = {
        Bytes().Append(head).U32(0xFFFFFFFF).Code(0, 0x101, 0),
        Bytes().Append(head).U32(0).U32(0x7FFFFFFF).U32(1),
        Bytes().Append(head).U32(0).U32(0).U32(1).U32(1).U32(0x40000000).U32(0x40000000),
        Bytes().U16(3).U16(0).U32(0xFFFFFFF0).U8('x'),
    };
    for (const Bytes& bytes : oversized) {
        WriteBytes(folder / "big.kli", bytes.Data());
        EXPECT_THROW(ReadLibrary(folder / "big.kli"), ShelfFile::ReadError);
    }
    WriteBytes(folder / "v7.kli", Bytes().U16(7).U16(0).Data());
    EXPECT_THROW(ReadLibrary(folder / "v7.kli"), VLLibrary::UnknownFileVersionError);
}

// The names in the folder that end in ".new": the temporary files of a save.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".new") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// The new file is written beside the old one and replaces it only when complete.
TEST_F(LibraryFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::vector<std::uint8_t> old{1, 2, 3};
    WriteBytes(folder / "math.kli", old);

    const auto library = MathLibrary();
    {
        // Three bytes is less than the library needs, so writing breaks off part way. The block
        // ends the limit before the checks that follow.
        const testing_peers::FileSizeLimit limit(old.size());
        EXPECT_EQ(library->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), E_FAIL);
    }
    EXPECT_EQ(ReadBytes(folder / "math.kli"), old);
    EXPECT_TRUE(Temporaries(folder.Path()).empty());
    com::ComPtr<IErrorInfo> error;
    // GetErrorInfo hands over the thread's error object and clears it, so it can be fetched once.
    // The text names the library file, not the temporary one.
    ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
    BSTR description = nullptr;
    error->GetDescription(&description);
    EXPECT_EQ(Take(description), "Не удалось записать в файл \"" + (folder / "math.kli").string() + "\".");
}

// Each file used to take its place as soon as it was written, so a save that failed on the last copy left the
// library and its copies out of step.
TEST_F(LibraryFileTest, ASaveThatFailsOnAnyFileChangesNoneOfTheSet) {
    const auto library = MathLibrary();
    ASSERT_EQ(library->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), S_FALSE);
    // The QNX copy is not in the list because a directory takes its place below.
    const char* const names[] = {"math.kli", "math_wn.kls", "math_lx.kls"};
    std::vector<std::vector<std::uint8_t>> before;
    for (const char* name : names) {
        before.push_back(ReadBytes(folder / name));
    }
    std::filesystem::remove(folder / "math_qx.kls");
    // A directory with something in it cannot be replaced by a file, so the save fails on this one
    // name while the others could still be written.
    std::filesystem::create_directories(folder / "math_qx.kls" / "busy");
    // With a new name the bytes of a replaced file would differ, so equal contents prove that
    // nothing was replaced.
    library->put_Name(B("Другое").Get());

    EXPECT_EQ(library->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), E_FAIL);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(ReadBytes(folder / names[i]), before[i]) << names[i];
    }
    EXPECT_TRUE(Temporaries(folder.Path()).empty());
}

// Another process saving the same library at the same time has its own temporary files, which this save neither
// overwrites nor moves into place.
TEST_F(LibraryFileTest, ASaveLeavesTheTemporaryFilesOfAnotherSaverAlone) {
    const std::vector<std::uint8_t> halfWritten{3, 0};
    // Stands for the other saver's unfinished file. The save has to pick a different temporary
    // name and must clean up its own files without touching this one.
    WriteBytes(folder / "math.kli.new", halfWritten);
    ASSERT_EQ(MathLibrary()->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), S_FALSE);
    EXPECT_EQ(ReadBytes(folder / "math.kli"), MathKli().Data());
    EXPECT_EQ(ReadBytes(folder / "math.kli.new"), halfWritten);
    EXPECT_EQ(Temporaries(folder.Path()), (std::vector<std::string>{"math.kli.new"}));
}

TEST_F(LibraryFileTest, AReadOnlyFileIsNotOverwritten) {
    const auto library = MathLibrary();
    ASSERT_EQ(library->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), S_FALSE);
    // A privileged user may write in spite of the permission bits, so the check has to run without
    // those rights.
    testing_peers::RunUnprivileged(folder.Path(), [&] {
        std::filesystem::permissions(folder / "math_lx.kls", std::filesystem::perms::owner_read);
        const auto before = ReadBytes(folder / "math_lx.kls");
        // Changes the content, so that a copy replaced in spite of the error would show up in the
        // comparisons.
        library->put_Name(B("Другое").Get());

        const auto windowsBefore = ReadBytes(folder / "math_wn.kls");
        EXPECT_EQ(library->Save(B((folder / "math.kli").c_str()).Get(), AllTargets), E_FAIL);
        EXPECT_EQ(ReadBytes(folder / "math_lx.kls"), before);
        EXPECT_EQ(ReadBytes(folder / "math_wn.kls"), windowsBefore) << "nothing of the set is replaced";
        com::ComPtr<IErrorInfo> error;
        ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
        BSTR description = nullptr;
        error->GetDescription(&description);
        EXPECT_EQ(Take(description), "Файл " + (folder / "math_lx.kls").string() + " защищен от записи.");
    });
}

// A file written with a clear password is locked after reading, opens only with that exact password, and is
// saved with a salted hash in place of the password.
TEST_F(LibraryFileTest, PasswordsAreKeptOnlyAsHashesAndLockEverything) {
    Bytes k;
    // The password stands in clear text after the description, behind a nonzero number; a library
    // without one has 0 there.
    k.U16(3).U16(0).Str("P").Str("").U32(2).Str("Секрет").U32(0);
    k.U32(1).U32(1).Str("F").Str("").Str("").Str("F").U32(0).U32(1).U32(1).Str("a").U16(2).U32(0).U32(0);
    k.U32(0);
    WriteBytes(folder / "p.kli", k.Data());
    const auto library = ReadLibrary(folder / "p.kli");

    EXPECT_TRUE(library->IsLocked());
    // A value that is not null, so the null expected below shows that get_Password wrote its
    // output. While the library is locked it succeeds but gives no password.
    BSTR password = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(library->get_Password(&password), S_OK);
    EXPECT_EQ(password, nullptr);
    // Reading works under the lock: the function and its argument are fetched here so that changes
    // through them can be tried too.
    const auto functions = Functions(*library);
    com::ComPtr<IVLFuncArgEnum> args;
    functions[0]->GetArgEnum(&args);
    com::ComPtr<IVLFuncArg> arg;
    args->Next(1, &arg, nullptr);
    com::ComPtr<IVLFunction> inserted;
    // The lock reaches from the library to its functions and their arguments, so an object
    // obtained earlier is no way round it.
    EXPECT_EQ(library->put_Name(B("X").Get()), E_FAIL);
    EXPECT_EQ(library->put_IsPassword(0), E_FAIL);
    EXPECT_EQ(library->put_Password(B("x").Get()), E_FAIL);
    EXPECT_EQ(library->put_IsSystem(1), E_FAIL);
    EXPECT_EQ(library->put_ImplFile(WindowsTarget, B("x.dll").Get()), E_FAIL);
    EXPECT_EQ(library->InsertFunction(&inserted), E_FAIL);
    EXPECT_EQ(library->RemoveFunction(functions[0].Get()), E_FAIL);
    EXPECT_EQ(library->put_BindType(functions[0].Get(), 0), E_FAIL);
    EXPECT_EQ(library->put_SupportTarget(functions[0].Get(), WindowsController, 0), E_FAIL);
    EXPECT_EQ(library->Save(B((folder / "p.kli").c_str()).Get(), AllTargets), E_FAIL);
    EXPECT_EQ(functions[0]->put_Name1(B("G").Get()), E_FAIL);
    EXPECT_EQ(arg->put_Name(B("b").Get()), E_FAIL);

    EXPECT_FALSE(library->CheckPassword("секрет"));
    EXPECT_TRUE(library->CheckPassword("Секрет"));
    // CheckPassword does not unlock by itself; CVelmorLibrarian::Unlock makes the same two calls
    // in this order.
    library->SetLock(false);
    EXPECT_EQ(library->get_Password(&password), S_OK);
    const std::string hash = Take(password);
    EXPECT_TRUE(hash.starts_with("$y$"));
    EXPECT_EQ(library->Save(B((folder / "p.kli").c_str()).Get(), AllTargets), S_FALSE);
    const auto saved = ReadBytes(folder / "p.kli");
    // The file holds texts in the ANSI code page, so the search has to use those bytes; the UTF-8
    // form would be absent even if the password had been written.
    const std::string ansi = win::Utf8ToAnsi("Секрет");
    EXPECT_EQ(std::search(saved.begin(), saved.end(), ansi.begin(), ansi.end()), saved.end());

    // The hash handed out while unlocked may be put back as it is (an editor showing the properties does).
    EXPECT_EQ(library->put_Password(B(hash.c_str()).Get()), S_OK);
    // The clear password still fits, so the hash was stored as given and not hashed a second time.
    EXPECT_TRUE(library->CheckPassword("Секрет"));
    const auto again = ReadLibrary(folder / "p.kli");
    EXPECT_TRUE(again->IsLocked());
    EXPECT_TRUE(again->CheckPassword("Секрет"));
    // The stored hash is not accepted in place of the password.
    EXPECT_FALSE(again->CheckPassword(hash));
}

} // namespace

} // namespace shelf
