// The catalogue over a data folder that the library core itself wrote (the library server registered into the
// test's own registry) and over a project whose schemes and text files the project manager reads.

#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"

#include "compiler/analysis/tests/LibraryFolder.h"
#include "studio/project/tests/ProjectFixture.h"
#include "studio/shell/CKeyWordsStore.h"

#include <fstream>

namespace studio {
namespace {

using analysis::testing::FunctionSpec;
using analysis::testing::LinuxTarget;
using analysis::testing::WindowsTarget;

// A platform of version 8.0, whose keyword store knows every type name of a text file's headers.
constexpr std::uint32_t ExtendedVersion = 14;

// Two arguments of the type and one result, as a typed member of a family.
FunctionSpec Typed(const std::string& name1, const std::string& name2, std::uint32_t number, VARTYPE type) {
    // The result is given by its type alone; the templates expected below show it under the name
    // "r".
    return {name1, name2, number, {{"a", type, std::nullopt}, {"b", type, std::nullopt}}, {type}};
}

// One line per group: key name, counts, the names shown, then the members by name with their library.
std::vector<std::string> Describe(const CatalogueGroups& groups) {
    // The maps fix the order of both groups and members, so whole texts can be compared. Name1
    // stands before the bar and Name2 after it: a typed library group reads "Add/2/1 Add|: ...", a
    // project function "Знак/1/0 |Знак: ...".
    std::vector<std::string> lines;
    for (const auto& [key, group] : groups) {
        std::string line = key.Name + "/" + std::to_string(key.ArgCount) + "/" + std::to_string(key.RetCount) + " " +
                           group.Name1 + "|" + group.Name2 + ":";
        for (const auto& [name, member] : group.Members) {
            line += " " + name + "@" + member.Library;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ShortNames(const CFBDFuncAlgoblockInserter& catalogue) {
    std::vector<std::string> names;
    for (const CatalogueItem& item : catalogue.GetAllFunctions()) {
        // The number is the item's Count field, not the size of its groups: four typed members in
        // a single group still give "L/4", and the all-functions item shows 0 even when it holds
        // groups.
        names.push_back(item.ShortName + "/" + std::to_string(item.Count));
    }
    return names;
}

using Contacts = std::map<std::uint32_t, ContactTemplate>;

// A function with an indefinite argument count is given extraInputs; any other, none.
FunctionCallTemplate Template(const std::string& library, const std::string& function, Contacts inputs,
                              Contacts outputs, int isNumbering = 0, const std::string& number = "",
                              std::optional<int> extraInputs = std::nullopt) {
    FunctionCallTemplate callTemplate;
    callTemplate.LibraryName = library;
    callTemplate.FunctionName = function;
    callTemplate.Inputs = std::move(inputs);
    callTemplate.Outputs = std::move(outputs);
    callTemplate.IsNumbering = isNumbering;
    callTemplate.HasNumber = number.empty() ? 0 : 1;
    callTemplate.NumberText = number;
    // The optional tells "no extra inputs allowed" from "allowed, but none asked for": an
    // indefinite function called with an empty text expects the flag 1 and the count 0.
    callTemplate.IsArgsCountIndefinite = extraInputs ? 1 : 0;
    callTemplate.ExtraInputCount = extraInputs.value_or(0);
    return callTemplate;
}

// Gives each test a library folder to save into and a project manager whose scheme reader is
// replaced by a stub. The catalogue reads libraries and project units when it is constructed, so a
// test saves its libraries and adds its files first, unless it is the later refresh or reload that
// it checks.
class CFBDFuncAlgoblockInserterTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        ASSERT_TRUE(libraries_.Prepare());
        // The header reader looks type names up in this store, so the store is filled before the
        // manager can read a text file.
        keywords_.Rebuild(ExtendedVersion);
        ProjectEnvironment environment = BaseEnvironment();
        environment.headers = &typedHeaders_;
        // Answers by the file's name without opening it, so a test can add a .dfb entry without
        // writing the file.
        environment.documents.readScheme = [](const std::string& path, ProjectFileEntry&,
                                              SchemeInterface& dictionaries) {
            if (std::filesystem::path(path).stem() == "Регулятор") {
                // Declared numbers start at 1. In an algoblock's template the inputs move up by
                // one to make room for its own number, while the outputs keep theirs.
                dictionaries.arguments = {{"вход", FbdInteger16, 1}, {"коэффициент", FbdReal32, 2}};
                dictionaries.results = {{"выход", FbdReal32, 1}, {"авария", FbdLogical, 2}};
            } else {
                // Any other scheme has one input and one output of the 64-bit real type, which
                // makes a function of the counts 1/1.
                dictionaries.arguments = {{"x", FbdReal64, 1}};
                dictionaries.results = {{"y", FbdReal64, 1}};
            }
            return true;
        };
        // The environment is complete before the manager is made from it, with the header reader
        // and the scheme stub already in place.
        manager_ = std::make_unique<CProjectManager>(environment);
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
    }

    void SaveLibrary(const std::string& fileName, const std::string& name, const std::vector<FunctionSpec>& functions) {
        libraries_.SaveLibrary(fileName, name, functions);
    }

    void SaveArithmetic() {
        // Four names with the base "Add" and equal counts, two arguments and one result, make one
        // group of four members. That is what turns on the any-type rule for a call of plain
        // "Add".
        SaveLibrary("l.kli", "L",
                    {Typed("Add_i16", "", 1, VT_I2), Typed("Add_i32", "", 2, VT_I4), Typed("Add_r32", "", 3, VT_R4),
                     Typed("Add_r64", "", 4, VT_R8)});
    }

    void AddFile(const std::string& name, std::int32_t documentKind, std::int32_t unitKind) {
        manager_->AddFileEntry(name, {documentKind, unitKind, 0});
        // The units are rebuilt after the entry is added, so that the new file is among them when
        // a catalogue next collects the project's units.
        manager_->GetModel().RebuildUnits(0);
    }

    analysis::testing::LibraryFolder libraries_;
    // Declared before the reader that keeps its address, so the store is constructed first and
    // destroyed last.
    CKeyWordsStore keywords_;
    TextUnitHeaderReader typedHeaders_{&keywords_};
};

TEST_F(CFBDFuncAlgoblockInserterTest, TypedFunctionsFormOneGroupUnderTheirBaseName) {
    SaveArithmetic();
    // The project has no files yet, so its two items are present with a count of 0.
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, manager_.get());
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/0", "Алгоблоки проекта/0"}));
    const CatalogueItem& library = catalogue.GetAllFunctions()[1];
    EXPECT_EQ(library.Description, "Описание L");
    ASSERT_NE(library.Library, nullptr);
    EXPECT_EQ(library.Library->GetName(), "L");
    EXPECT_EQ(Describe(library.Groups),
              std::vector<std::string>{"Add/2/1 Add|: Add_i16@L Add_i32@L Add_r32@L Add_r64@L"});
    // Members are kept under the full typed name, while the group's key holds the base name.
    const CatalogueFunction& member = library.Groups.begin()->second.Members.at("Add_r32");
    // The aggregate starts with Name2 and then Name1, so the empty first string means that the
    // library function has no second name.
    EXPECT_EQ(member, (CatalogueFunction{"", "Add_r32", "", "L", 0, 0, 0, 0, 0}));
}

// The expected list shows a function with two names entered twice, once under each: "Сложить_ц16"
// and "Plus_i16" stand in different groups that share the shown names "Сложить|Plus". "Neg_r32"
// and "Neg_i16" share a base but differ in argument count, so they form two groups. "_Int8Shift"
// keeps its name, because a suffix is looked for only past the first character.
TEST_F(CFBDFuncAlgoblockInserterTest, GroupingRules) {
    SaveLibrary("g.kli", "G",
                {
                    {"Sqrt_r32", "", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}},
                    // Arguments of different types: never gathered under the base name.
                    {"Mix_i16", "", 2, {{"a", VT_I2, std::nullopt}, {"b", VT_R4, std::nullopt}}, {VT_I2}},
                    {"Max", "", 3, {{"a", VT_I2, std::nullopt}}, {VT_I2}},
                    {"MAX", "", 4, {{"a", VT_I2, std::nullopt}}, {VT_I2}},
                    Typed("Neg_r32", "", 5, VT_R4),
                    {"Neg_i16", "", 6, {{"a", VT_I2, std::nullopt}}, {VT_I2}},
                    {"_Int8Shift", "", 7, {{"a", VT_I1, std::nullopt}}, {VT_I1}},
                    Typed("Сложить_ц16", "Plus_i16", 8, VT_I2),
                    Typed("Сложить_ц32", "Plus_i32", 9, VT_I4),
                    {"Сброс", "Reset", 10, {}, {}},
                });
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // The all-functions item, the one library and the two project items, which are there even
    // without a project manager.
    ASSERT_EQ(catalogue.GetAllFunctions().size(), 4u);
    // Keys are compared in lower case, so "_" (0x5F) comes before the Latin letters (from 0x61),
    // and Cyrillic comes last. Members are compared with case, so "MAX" precedes "Max" inside
    // their common group. A group with a single typed member has the base name as its key but
    // shows the full name, as "Sqrt" and "Sqrt_r32" do.
    EXPECT_EQ(Describe(catalogue.GetAllFunctions()[1].Groups), (std::vector<std::string>{
                                                                   "_Int8Shift/1/1 _Int8Shift|: _Int8Shift@G",
                                                                   "Max/1/1 Max|: MAX@G Max@G",
                                                                   "Mix_i16/2/1 Mix_i16|: Mix_i16@G",
                                                                   "Neg/1/1 Neg_i16|: Neg_i16@G",
                                                                   "Neg/2/1 Neg_r32|: Neg_r32@G",
                                                                   "Plus/2/1 Сложить|Plus: Plus_i16@G Plus_i32@G",
                                                                   "Reset/0/0 Сброс|Reset: Reset@G",
                                                                   "Sqrt/1/1 Sqrt_r32|: Sqrt_r32@G",
                                                                   "Сброс/0/0 Сброс|Reset: Сброс@G",
                                                                   "Сложить/2/1 Сложить|Plus: Сложить_ц16@G "
                                                                   "Сложить_ц32@G",
                                                               }));
    // The all-functions item holds the same groups.
    EXPECT_EQ(Describe(catalogue.GetAllFunctions()[0].Groups), Describe(catalogue.GetAllFunctions()[1].Groups));
}

TEST_F(CFBDFuncAlgoblockInserterTest, AllFunctionsKeepTheGroupOfTheFirstLibrary) {
    // "Sin" here and "SIN" in the second library have the same folded name and counts, hence the
    // same key in the all-functions item.
    SaveLibrary("a.kli", "A", {{"Sin", "", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}}});
    SaveLibrary(
        "b.kli", "B",
        {{"SIN", "", 2, {{"x", VT_R8, std::nullopt}}, {VT_R8}}, {"Cos", "", 3, {{"x", VT_R4, std::nullopt}}, {VT_R4}}});
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // The clash does not touch the library's own item: B still counts both of its functions.
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "A/1", "B/2", "Функции проекта/0", "Алгоблоки проекта/0"}));
    const CatalogueItem& all = catalogue.GetAllFunctions()[0];
    EXPECT_EQ(all.Description, "Список всех функций");
    EXPECT_EQ(all.Library, nullptr);
    // The later group is left out whole, not merged: "SIN" does not join the members of the group
    // from A.
    EXPECT_EQ(Describe(all.Groups), (std::vector<std::string>{"Cos/1/1 Cos|: Cos@B", "Sin/1/1 Sin|: Sin@A"}));
}

// Compares whole templates, so a field that is filled wrongly or left over fails the case. The
// table covers the any-type rule for a base name, the types of a typed member, the parsing of the
// extra input text and the algoblock number.
TEST_F(CFBDFuncAlgoblockInserterTest, CallTemplatesOfLibraryFunctions) {
    SaveArithmetic();
    SaveLibrary("m.kli", "M",
                {
                    {"Message2",
                     "Сообщение2",
                     1,
                     {{"условие", VT_BOOL, std::nullopt}, {"номер", VT_I2, std::nullopt}},
                     {},
                     true},
                    {"Sum", "", 2, {{"x", VT_R8, std::nullopt}}, {VT_R8}, true},
                    {"Timer", "", 3, {{"t", VT_I4, std::nullopt}}, {VT_BOOL}, false, true},
                    {"Any", "", 4, {}, {VT_VARIANT}, true},
                });
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // Contacts are keyed by index from 0 but numbered from 1.
    const auto same = [](std::int32_t type) { return Contacts{{0, {1, type, "a"}}, {1, {2, type, "b"}}}; };
    // The any type is expected here for two reasons: the base name rule in the "Add" cases, and a
    // VT_VARIANT result, which falls to the default of the type conversion, in the "Any" case.
    const Contacts result = {{0, {1, FbdAnyType, "r"}}};
    const Contacts real64 = {{0, {1, FbdReal64, "r"}}};
    const Contacts sum = {{0, {1, FbdReal64, "x"}}};
    // The last declared input is a 16-bit integer. Without the rule for message functions, the
    // extra inputs would take that type instead of the any type.
    const Contacts message = {{0, {1, FbdLogical, "условие"}}, {1, {2, FbdInteger16, "номер"}}};
    // The contacts and extra inputs of that type from index first to last.
    const auto extra = [](Contacts contacts, std::uint32_t first, std::uint32_t last, std::int32_t type) {
        // With two declared inputs and three extra ones the indexes run from 2 to 4 and the
        // numbers from 3 to 5.
        for (std::uint32_t index = first; index <= last; ++index) {
            contacts[index] = {static_cast<std::int32_t>(index) + 1, type, ""};
        }
        return contacts;
    };
    // The expected library is the one the member came from, written as its item has it: a call
    // through "..." or through "l" still gives "L". In the extra input text leading blanks are
    // skipped and reading stops after the digits, so " 1 вход" gives 1; "x2" has no leading number
    // and "-2" is raised to the lower bound, so both give 0. "Sum" is alone in its group and keeps
    // its types although its name has no suffix.
    const struct {
        const char* item;
        const char* function;
        const char* number;
        const char* extra;
        int argCount;
        int retCount;
        FunctionCallTemplate expected;
    } cases[] = {
        // The group under its base name: the first member's contacts, of any type.
        {"L", "Add", "", "", 2, 1, Template("L", "Add", same(FbdAnyType), result)},
        {"...", "Add", "", "", 2, 1, Template("L", "Add", same(FbdAnyType), result)},
        // A typed member keeps its types.
        {"l", "Add_r32", "", "", 2, 1, Template("L", "Add_r32", same(FbdReal32), {{0, {1, FbdReal32, "r"}}})},
        {"L", "Add_i32", "", "", 2, 1, Template("L", "Add_i32", same(FbdInteger32), {{0, {1, FbdInteger32, "r"}}})},
        // Extra inputs of a message take any type, with empty names and numbers after the declared ones.
        {"M", "Message2", "", "3", 2, 0, Template("M", "Message2", extra(message, 2, 4, FbdAnyType), {}, 0, "", 3)},
        {"M", "Сообщение2", "", " 1 вход", 2, 0,
         Template("M", "Сообщение2", extra(message, 2, 2, FbdAnyType), {}, 0, "", 1)},
        // Other functions: extra inputs of the last input's type, or of any type without inputs.
        {"M", "Sum", "", "2", 1, 1, Template("M", "Sum", extra(sum, 1, 2, FbdReal64), real64, 0, "", 2)},
        {"M", "Any", "", "1", 0, 1, Template("M", "Any", extra({}, 0, 0, FbdAnyType), result, 0, "", 1)},
        {"M", "Sum", "", "", 1, 1, Template("M", "Sum", sum, real64, 0, "", 0)},
        {"M", "Sum", "", "x2", 1, 1, Template("M", "Sum", sum, real64, 0, "", 0)},
        {"M", "Sum", "", "-2", 1, 1, Template("M", "Sum", sum, real64, 0, "", 0)},
        // An algoblock number.
        {"M", "Timer", "5", "", 1, 1,
         Template("M", "Timer", {{0, {1, FbdInteger32, "t"}}}, {{0, {1, FbdLogical, "r"}}}, 1, "5")},
    };
    for (const auto& [item, function, number, extra, argCount, retCount, expected] : cases) {
        // A new template for each case, so that nothing filled by an earlier one can hide a field
        // left unset.
        FunctionCallTemplate filled;
        EXPECT_EQ(catalogue.FillCallTemplate(item, function, number, extra, argCount, retCount, filled), 1) << function;
        EXPECT_EQ(filled, expected) << item << " " << function << " " << extra;
    }
}

// No group has the key "Sqrt_r32" with counts 1/1, so the lookup falls back to the stripped name
// "Sqrt" and then picks the member by its full name. The types stay, because the chosen name
// differs from its base.
TEST_F(CFBDFuncAlgoblockInserterTest, ASingleTypedMemberIsFoundThroughItsBaseName) {
    SaveLibrary("g.kli", "G", {{"Sqrt_r32", "", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}}});
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    FunctionCallTemplate filled;
    ASSERT_EQ(catalogue.FillCallTemplate("G", "Sqrt_r32", "", "", 1, 1, filled), 1);
    EXPECT_EQ(filled.Inputs, (Contacts{{0, {1, FbdReal32, "x"}}}));
    EXPECT_EQ(filled.Outputs, (Contacts{{0, {1, FbdReal32, "r"}}}));
}

TEST_F(CFBDFuncAlgoblockInserterTest, AnExtraInputCountIsBounded) {
    SaveLibrary("m.kli", "M", {{"Sum", "", 1, {{"x", VT_R8, std::nullopt}}, {VT_R8}, true}});
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // The bound itself, one above it, and a number too large for long long, which is caught as out
    // of range before the clamp.
    for (const char* extra : {"1000", "1001", "99999999999999999999999"}) {
        FunctionCallTemplate filled;
        ASSERT_EQ(catalogue.FillCallTemplate("M", "Sum", "", extra, 1, 1, filled), 1) << extra;
        EXPECT_EQ(filled.ExtraInputCount, 1000) << extra;
        // One declared input and 1000 extra ones; the last has the index 1000 and so the number
        // 1001.
        EXPECT_EQ(filled.Inputs.size(), 1001u) << extra;
        EXPECT_EQ(filled.Inputs.rbegin()->second, (ContactTemplate{1001, FbdReal64, ""})) << extra;
    }
}

TEST_F(CFBDFuncAlgoblockInserterTest, WhatIsNotInTheCatalogueFillsNoTemplate) {
    SaveArithmetic();
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // The cases stop at different steps: an empty item or function name at the first check, "K" at
    // the item lookup, and the others at the group lookup, where the name, the argument count or
    // the result count does not match. The project's item exists but has no groups.
    const struct {
        const char* item;
        const char* function;
        int argCount;
        int retCount;
    } cases[] = {
        {"", "Add", 2, 1},
        {"L", "", 2, 1},
        {"K", "Add", 2, 1},
        {"L", "Sub", 2, 1},
        {"L", "Add", 3, 1},
        {"L", "Add", 2, 0},
        {"Функции проекта", "Add", 2, 1},
    };
    for (const auto& [item, function, argCount, retCount] : cases) {
        FunctionCallTemplate filled;
        EXPECT_EQ(catalogue.FillCallTemplate(item, function, "", "", argCount, retCount, filled), 0)
            << item << " " << function << " " << argCount;
    }
    CatalogueItem found;
    // The search folds Cyrillic letters too, and the item returned carries its own spelling rather
    // than the one asked for.
    EXPECT_TRUE(catalogue.FindItem("алгоблоки ПРОЕКТА", found));
    EXPECT_EQ(found.ShortName, "Алгоблоки проекта");
    EXPECT_FALSE(catalogue.FindItem("K", found));
}

// Text files and schemes feed the same functions item, while the algoblock goes to the other one.
// The calls then check how the contacts are numbered for an algoblock, for a scheme's function and
// for a text function.
TEST_F(CFBDFuncAlgoblockInserterTest, ProjectFunctionsAndAlgoblocks) {
    // "Знак" declares one input and no result, hence its key counts 1/0; "Ноль" declares neither.
    WriteFile("Первый.lg", "Функция Ноль\nФункция Знак\nВходные_Переменные\nНачало\n    Цел16 x\nКонец\n");
    WriteFile("Второй.lg", "Функция Ноль\n");
    AddFile("Первый.lg", TextDocument, 0);
    AddFile("Второй.lg", TextDocument, 0);
    AddFile("Масштаб.dfb", FbdDocument, FrameState::Function);
    AddFile("Регулятор.dfb", FbdDocument, FrameState::Algoblock);
    const CFBDFuncAlgoblockInserter catalogue(LinuxTarget, manager_.get());
    // The count is 3, not 4: "Ноль" from the second file adds nothing.
    EXPECT_EQ(ShortNames(catalogue), (std::vector<std::string>{".../0", "Функции проекта/3", "Алгоблоки проекта/1"}));
    // Two functions of one name and counts in two files are one group of one member.
    EXPECT_EQ(Describe(catalogue.GetAllFunctions()[1].Groups),
              (std::vector<std::string>{"Знак/1/0 |Знак: Знак@Функции проекта",
                                        "Масштаб/1/1 |Масштаб: Масштаб@Функции проекта",
                                        "Ноль/0/0 |Ноль: Ноль@Функции проекта"}));
    // The members write the item's name in lower case. Filling the contacts finds the item by that
    // name, which works because the search ignores case.
    EXPECT_EQ(Describe(catalogue.GetAllFunctions()[2].Groups),
              std::vector<std::string>{"Регулятор/2/2 |Регулятор: Регулятор@алгоблоки проекта"});
    // A project unit has its name in Name2 and leaves Name1 empty, so its interface is read by
    // Name2. The fields after the library say: numbered, not indefinite, not a function, an
    // algoblock, two declared inputs.
    EXPECT_EQ(catalogue.GetAllFunctions()[2].Groups.begin()->second.Members.at("Регулятор"),
              (CatalogueFunction{"Регулятор", "", "", "алгоблоки проекта", 1, 0, 0, 1, 2}));

    FunctionCallTemplate algoblock;
    // The group is looked up with the two declared inputs, but the template gets three: "N" is put
    // at index 0 with the number 1, and the declared numbers 1 and 2 become 2 and 3.
    ASSERT_EQ(catalogue.FillCallTemplate("Алгоблоки проекта", "Регулятор", "7", "", 2, 2, algoblock), 1);
    EXPECT_EQ(
        algoblock,
        Template("алгоблоки проекта", "Регулятор",
                 {{0, {1, FbdInteger16, "N"}}, {1, {2, FbdInteger16, "вход"}}, {2, {3, FbdReal32, "коэффициент"}}},
                 {{0, {1, FbdReal32, "выход"}}, {1, {2, FbdLogical, "авария"}}}, 1, "7"));
    FunctionCallTemplate function;
    ASSERT_EQ(catalogue.FillCallTemplate("функции проекта", "Масштаб", "", "", 1, 1, function), 1);
    EXPECT_EQ(function, Template("Функции проекта", "Масштаб", {{0, {1, FbdReal64, "x"}}}, {{0, {1, FbdReal64, "y"}}}));
    // A text function's declarations carry no numbers: its contacts are numbered by their place.
    ASSERT_EQ(catalogue.FillCallTemplate("Функции проекта", "Знак", "", "", 1, 0, function), 1);
    // Stops the test before at(0), which would throw on an empty map.
    ASSERT_EQ(function.Inputs.size(), 1u);
    EXPECT_EQ(function.Inputs.at(0).Number, 1);
    EXPECT_EQ(function.Inputs.at(0).Name, "x");
    EXPECT_TRUE(function.Outputs.empty());
}

TEST_F(CFBDFuncAlgoblockInserterTest, ProjectItemsAreCurrentAfterARefresh) {
    SaveArithmetic();
    // Made before the files are added, so the project items are empty until they are refreshed.
    CFBDFuncAlgoblockInserter catalogue(LinuxTarget, manager_.get());
    AddFile("Масштаб.dfb", FbdDocument, FrameState::Function);
    AddFile("Регулятор.dfb", FbdDocument, FrameState::Algoblock);
    // The items are a copy taken at the last build: adding files to the project does not change
    // them.
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/0", "Алгоблоки проекта/0"}));
    EXPECT_EQ(catalogue.RefreshProjectFunctions(), 1);
    // The algoblock's file is already in the project, yet its item stays at 0, since this refresh
    // renews the functions item alone.
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/1", "Алгоблоки проекта/0"}));
    EXPECT_EQ(catalogue.RefreshProjectAlgoblocks(), 1);
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/1", "Алгоблоки проекта/1"}));
    // A refresh must also drop what is gone: the functions item goes back to 0 while the algoblock
    // stays.
    manager_->GetModel().RemoveFile("Масштаб.dfb");
    EXPECT_EQ(catalogue.RefreshProjectItems(), 1);
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/0", "Алгоблоки проекта/1"}));
}

TEST_F(CFBDFuncAlgoblockInserterTest, AReloadForAnotherTargetHoldsThatTargetsFunctionsOnly) {
    SaveArithmetic();
    // The last flag marks the function as one for Windows; the library has no other function, so
    // for the Linux target its item disappears altogether.
    SaveLibrary("w.kli", "Окна", {{"Show", "Показать", 1, {}, {}, false, false, true}});
    CFBDFuncAlgoblockInserter catalogue(WindowsTarget, nullptr);
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Окна/1", "Функции проекта/0", "Алгоблоки проекта/0"}));
    FunctionCallTemplate filled;
    // The group is found in the all-functions item, but the contacts come from the item of the
    // member's own library, so both must be current.
    EXPECT_EQ(catalogue.FillCallTemplate("...", "Show", "", "", 0, 0, filled), 1);

    EXPECT_EQ(catalogue.LoadLibraries(LinuxTarget), 1);
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/0", "Алгоблоки проекта/0"}));
    // The lookup in the library records gives -1 for a name it does not have; here the second name
    // is tried, which has to be gone as well.
    EXPECT_EQ(catalogue.GetLibraryCatalogue().FindFunction("Показать"), -1);
    // This call fails at the group, the next one at the item, which no longer exists.
    EXPECT_EQ(catalogue.FillCallTemplate("...", "Show", "", "", 0, 0, filled), 0);
    EXPECT_EQ(catalogue.FillCallTemplate("Окна", "Show", "", "", 0, 0, filled), 0);
    // The library that both targets share can still be called after the reload.
    EXPECT_EQ(catalogue.FillCallTemplate("L", "Add", "", "", 2, 1, filled), 1);
}

// The items of the last good read keep the library records they point to.
TEST_F(CFBDFuncAlgoblockInserterTest, AFailedReloadLeavesTheCatalogueAsItWas) {
    SaveArithmetic();
    CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the load. This one bad file fails the whole read, although l.kli beside it is good.
    std::ofstream(libraries_.dataFolder / "z.kli", std::ios::binary) << "not a library";
    EXPECT_EQ(catalogue.LoadLibraries(WindowsTarget), 0);
    EXPECT_EQ(ShortNames(catalogue),
              (std::vector<std::string>{".../0", "L/4", "Функции проекта/0", "Алгоблоки проекта/0"}));
    ASSERT_EQ(catalogue.GetLibraryCatalogue().GetLibraryCount(), 1);
    // The addresses are compared, not the contents: the item has to point into the very records
    // the catalogue still holds.
    EXPECT_EQ(catalogue.GetAllFunctions()[1].Library, &catalogue.GetLibraryCatalogue().GetLibrary(0));
    FunctionCallTemplate filled;
    // Filling a template reads the function through that pointer, so this also shows that the
    // records are usable.
    ASSERT_EQ(catalogue.FillCallTemplate("L", "Add_r64", "", "", 2, 1, filled), 1);
    EXPECT_EQ(filled.Outputs, (Contacts{{0, {1, FbdReal64, "r"}}}));

    // With the bad file gone the same catalogue loads again, so a failure does not block later
    // reads.
    std::filesystem::remove(libraries_.dataFolder / "z.kli");
    EXPECT_EQ(catalogue.LoadLibraries(LinuxTarget), 1);
    // After a good read the item must point into the new records, which requires the items to be
    // rebuilt together with them.
    EXPECT_EQ(catalogue.GetAllFunctions()[1].Library, &catalogue.GetLibraryCatalogue().GetLibrary(0));
}

// Does without the fixture, so no library folder is prepared. The constructor still yields the
// three items that need no library, and the failure shows only in the result of an explicit load.
TEST(CFBDFuncAlgoblockInserterWithoutServerTest, TheCatalogueHasOnlyItsOwnItemsAndALoadFails) {
    // Declared before the catalogue, so that it is in place for the read in the constructor and
    // outlives the catalogue.
    testing_peers::TemporaryHome home;
    CFBDFuncAlgoblockInserter catalogue(LinuxTarget, nullptr);
    EXPECT_EQ(ShortNames(catalogue), (std::vector<std::string>{".../0", "Функции проекта/0", "Алгоблоки проекта/0"}));
    EXPECT_TRUE(catalogue.GetAllFunctions()[0].Groups.empty());
    EXPECT_EQ(catalogue.LoadLibraries(LinuxTarget), 0);
    // The failed load neither removes the three items nor adds to them.
    EXPECT_EQ(catalogue.GetAllFunctions().size(), 3u);
}

} // namespace
} // namespace studio
