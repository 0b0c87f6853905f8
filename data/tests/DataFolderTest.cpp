// The default data folder as the build puts it into the tests' home: what a fresh installation starts with.

#include "common/DllLoad.h"
#include "common/ProgramDataPath.h"
#include "interfaces/VarAttrInfo.h"
#include "platform/com/VarType.h"
#include "shelf/LibrarianDat.h"
#include "shelf/VLLibrary.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

struct Kind {
    std::int32_t kind;
    std::int32_t recordSize;
};

constexpr Kind Kinds[] = {{0x200, 114}, {0x300, 56}, {0x400, 58}, {0x500, 204}, {0x600, 48}};

std::string DataFolder() {
    common::ProgramDataPath path;
    path.Refresh();
    return path.GetPath();
}

VLTagMeta* Table(const common::DllLoad& library, const char* exportName) {
    return reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(exportName))();
}

// The bytes a field of the type takes in a record; a text holds 8 characters and its zero, the text of hand
// inputs' attribute 12 sixteen.
std::int32_t FieldWidth(std::int32_t kind, std::int32_t number, std::int32_t type) {
    switch (type) {
    case VT_BOOL:
    case VT_UI1:
        return 1;
    case VT_I2:
        return 2;
    case VT_R4:
        return 4;
    case VT_BSTR:
        return kind == 0x600 && number == 12 ? 17 : 9;
    default:
        return 0;
    }
}

// Visits the attributes 1 to 150 of the kind that the table holds, as the clients probe them; answers how many.
template <class Visit> int ForEachAttribute(const VLTagMeta& table, std::int32_t kind, Visit visit) {
    int count = 0;
    for (std::int32_t number = 1; number <= 150; ++number) {
        if (table.Exists(kind, number)) {
            ++count;
            SCOPED_TRACE(testing::Message() << std::hex << kind << std::dec << " attribute " << number);
            visit(number);
        }
    }
    return count;
}

TEST(DataFolderTest, ControllerAttributesDescribeFieldsInsideTheirRecords) {
    const common::DllLoad library(VLTagMetaLibrary);
    const VLTagMeta* table = Table(library, GetControllerDbVarAttrInfoName);
    ASSERT_NE(table, nullptr) << "no attribute database in " << DataFolder();
    for (const Kind& k : Kinds) {
        const int count = ForEachAttribute(*table, k.kind, [&](std::int32_t number) {
            const std::int32_t type = table->GetType(k.kind, number);
            EXPECT_NE(FieldWidth(k.kind, number, type), 0);
            EXPECT_GE(table->GetOffset(k.kind, number), 0);
            EXPECT_LE(table->GetOffset(k.kind, number) + FieldWidth(k.kind, number, type), k.recordSize);
            EXPECT_LT(table->GetShift(k.kind, number), type == VT_BOOL ? 8 : 1);
            EXPECT_STRNE(table->GetName(k.kind, number), "");
        });
        EXPECT_GT(count, 0) << std::hex << k.kind;
    }
    EXPECT_STREQ(table->GetName(0x600, 4), "Тип значения");
    EXPECT_EQ(table->GetOffset(0x600, 4), 27);
}

TEST(DataFolderTest, ServerAttributesNameAFieldOfAKnownType) {
    const common::DllLoad library(VLTagMetaLibrary);
    const VLTagMeta* table = Table(library, GetServerDbVarAttrInfoName);
    ASSERT_NE(table, nullptr) << "no server attribute databases in " << DataFolder();
    for (const Kind& k : Kinds) {
        const int count = ForEachAttribute(*table, k.kind, [&](std::int32_t number) {
            EXPECT_NE(table->GetType(k.kind, number), 0);
            EXPECT_GT(table->GetId(k.kind, number), 0);
            EXPECT_EQ(table->GetSize(k.kind, number) > 0, table->GetType(k.kind, number) == VT_BSTR);
        });
        EXPECT_GT(count, 0) << std::hex << k.kind;
        EXPECT_STREQ(table->GetName(k.kind, 1), "Значение");
    }
}

TEST(DataFolderTest, TheTargetCatalogueIsEmptyButValid) {
    const std::string path = DataFolder() + shelf::LibrarianDat::FileName;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected(26, '\0');
    expected[0] = 4;
    EXPECT_EQ(bytes, expected);

    shelf::LibrarianDat catalogue;
    ASSERT_NO_THROW(catalogue.Load(path));
    EXPECT_TRUE(catalogue.GetTypes().empty());
    EXPECT_TRUE(catalogue.GetTargets().empty());
}

// The IDE checks a project's target against the platform catalogue when it opens the project: every example
// project's target is in it, by the names the IDE shows.
TEST(DataFolderTest, ThePlatformCatalogueHoldsTheTargetsOfTheExamples) {
    shelf::LibrarianDat catalogue;
    ASSERT_NO_THROW(catalogue.Load(DataFolder() + "PlatformVEZ.dat"));
    const struct {
        shelf::CTargetCode code;
        const char* type;
        const char* version;
    } targets[] = {
        {{0x0004, 0x0101, 13}, "Станция", "8.0"},
        {{0x0003, 0x0001, 1}, "Контроллер ПЛК", "7.01"},
        {{0x0001, 0x0001, 1}, "Контроллер", "7.01"},
    };
    for (const auto& target : targets) {
        EXPECT_TRUE(catalogue.CheckTargetCode(target.code)) << target.type;
        EXPECT_EQ(catalogue.GetTypeName(target.code.Type()), target.type);
        EXPECT_EQ(catalogue.GetOsName(1), "Windows");
        EXPECT_EQ(catalogue.GetVersionName(target.code.m_ver), target.version);
    }
    EXPECT_EQ(catalogue.GetTargets().size(), std::size(targets));
}

// The message elements of diagrams and the message calls of texts reach these functions by name; the code calls
// them by number. Functions of bind type 0 serve every target, so the empty catalogue suffices.
TEST(DataFolderTest, TheSystemLibraryOffersTheMessageFunctionsToEveryTarget) {
    struct Expected {
        std::uint32_t number;
        const char* name1;
        const char* name2;
        bool argsCountIndefinite;
        std::vector<VARTYPE> arguments;
    };
    const Expected expected[] = {
        {1, "Сообщение", "message", true, {VT_BSTR}},
        {2, "Сообщение2", "message2", true, {VT_I2, VT_I2, VT_I2, VT_I2}},
        {3, "Сообщение3", "message3", true, {VT_I2, VT_I2, VT_BSTR}},
        {4, "Квит", "", false, {VT_I2, VT_I2}},
    };
    com::ComPtr<shelf::VLLibrary> library = com::MakeObject<shelf::VLLibrary>();
    ASSERT_NO_THROW(library->ReadKli(DataFolder() + "Сообщения.kli", vlLibraryAccess));
    LONG system = 0;
    ASSERT_EQ(library->get_IsSystem(&system), S_OK);
    EXPECT_EQ(system, 1);
    for (const VLTargetCode target : {VLTargetCode{4, 0x0101, 1}, VLTargetCode{3, 1, 1}, VLTargetCode{1, 1, 1}}) {
        const auto functions = library->SelectFunctions(target);
        ASSERT_EQ(functions.size(), std::size(expected));
        for (std::size_t i = 0; i < functions.size(); ++i) {
            SCOPED_TRACE(expected[i].name1);
            ULONG number = 0;
            LONG indefinite = -1, isSystem = 0;
            com::Bstr name1, name2;
            functions[i]->get_Number(&number);
            functions[i]->get_Name1(name1.Out());
            functions[i]->get_Name2(name2.Out());
            functions[i]->get_IsArgsCountIndefinite(&indefinite);
            functions[i]->get_IsSystem(&isSystem);
            EXPECT_EQ(number, expected[i].number);
            EXPECT_EQ(name1.ToUtf8(), expected[i].name1);
            EXPECT_EQ(name2.ToUtf8(), expected[i].name2);
            EXPECT_EQ(indefinite != 0, expected[i].argsCountIndefinite);
            EXPECT_EQ(isSystem, 1);
            com::ComPtr<IVLFuncArgEnum> arguments;
            ASSERT_EQ(functions[i]->GetArgEnum(&arguments), S_OK);
            std::vector<VARTYPE> types;
            com::ComPtr<IVLFuncArg> argument;
            while (arguments->Next(1, &argument, nullptr) == S_OK) {
                USHORT type = 0;
                argument->get_Type(&type);
                types.push_back(type);
            }
            EXPECT_EQ(types, expected[i].arguments);
        }
    }
}

// The kernel loads the module its Windows copy names, the debugger the one stored under (0, 0x0100, 0), both from
// their own folder, where the build puts it; the module exports every function's entry.
TEST(DataFolderTest, TheSystemLibraryIsBoundToTheModuleOfTheMessageFunctions) {
    com::ComPtr<shelf::VLLibrary> library = com::MakeObject<shelf::VLLibrary>();
    ASSERT_NO_THROW(library->ReadKli(DataFolder() + "Сообщения.kli", vlLibraryAccess));
    for (const VLTargetCode target : {VLTargetCode{0, 0x0101, 0}, VLTargetCode{0, 0x0100, 0}}) {
        com::Bstr file;
        ASSERT_EQ(library->get_ImplFile(target, file.Out()), S_OK);
        EXPECT_EQ(file.ToUtf8(), "VelmorMessages.dll") << target.m_os;
    }
    std::ifstream copy(DataFolder() + "Сообщения_wn.kls", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(copy), {});
    EXPECT_NE(bytes.find(std::string("\x12\0\0\0VelmorMessages.dll", 22)), std::string::npos);
    const common::DllLoad module("VelmorMessages.dll");
    for (const char* entry : {"Init", "Done", "InitRolling", "Message", "Message2", "Message3", "Kvit"}) {
        EXPECT_NO_THROW(module.GetProc(entry)) << entry;
    }
}

} // namespace
