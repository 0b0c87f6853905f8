/*
 * Checks how the project manager finds functions, procedures and algoblocks by name and lists
 * them, whether they come from text files or from schemes. Text declarations go through a header
 * reader that knows the type names of one platform version. Schemes go through a fake reader that
 * gives each of them the same contacts and notes which were read. The fixture adds the files and
 * rebuilds the units, and the tests then remove a scheme, replace a text or make closing fail to
 * reach one source at a time. The last test parses an example file directly.
 */
#include "ProjectFixture.h"
#include "studio/shell/CKeyWordsStore.h"

#include <map>

namespace studio {

namespace {

// Platform version 8.0 knows every type name.
constexpr std::uint32_t ExtendedVersion = 14;

// Масштаб is declared twice on purpose, first with one input and one output, then with two inputs
// and no output. A remark after a variable and an initial value such as k=2.5 do not appear in the
// declarations read. Сумма ends its inputs with a type name that the reader does not know, so just
// two of its three are counted.
const char* const Functions = "Функция Масштаб\n"
                              "Входные_Переменные\n"
                              "Начало\n"
                              "    Цел16 x : вход\n"
                              "Конец\n"
                              "Выходные_Переменные\n"
                              "Начало\n"
                              "    Вещ32 r\n"
                              "Конец\n"
                              "Начало\n"
                              "    r = x\n"
                              "Конец\n"
                              "Функция Масштаб\n"
                              "Входные_Переменные\n"
                              "Начало\n"
                              "    Цел16 x\n"
                              "    Вещ64 k=2.5\n"
                              "Конец\n"
                              "Функция Сумма\n"
                              "Входные_Переменные\n"
                              "Начало\n"
                              "    Лог a\n"
                              "    Цел8 b\n"
                              "    Вещ c\n"
                              "Конец\n"
                              "Процедура Сброс\n"
                              "Алгоблок ПИД\n"
                              "Входные_Переменные\n"
                              "Начало\n"
                              "    Вещ32 e\n"
                              "Конец\n"
                              "Выходные_Переменные\n"
                              "Начало\n"
                              "    Вещ32 u\n"
                              "    Стр состояние\n"
                              "Конец\n";

// A declaration as it comes from a text file, where the third member is 0. The contacts of the
// fake schemes carry 1 or 2 there.
Declaration Text(const char* name, std::int32_t type) {
    return {name, type, 0};
}

class ProjectUnitsTest : public ProjectFixture {
protected:
    // Replaces the fixture's manager with one that has the typed header reader and the two
    // document services below. The keywords are rebuilt first, because the types in the headers
    // are looked up in them.
    void SetUp() override {
        ProjectFixture::SetUp();
        keywords_.Rebuild(ExtendedVersion);
        ProjectEnvironment environment = BaseEnvironment();
        environment.headers = &typedHeaders_;
        // Stands for the open editors: a text found here is used in place of the file on disk, and
        // no value means that the file is not open.
        environment.documents.openText = [this](const ProjectFileEntry& file) -> std::optional<std::string> {
            const auto open = openTexts_.find(file.name);
            return open == openTexts_.end() ? std::nullopt : std::optional<std::string>(open->second);
        };
        // Fills in the same two arguments and one result for whichever scheme is asked for. The
        // return value tells whether the document could be closed again, so the contacts are set
        // even when it is false.
        environment.documents.readScheme = [this](const std::string& path, ProjectFileEntry&,
                                                  SchemeInterface& dictionaries) {
            schemesRead_.push_back(std::filesystem::path(path).filename().string());
            dictionaries.arguments = {{"вход", 2, 1}, {"коэффициент", 1, 2}};
            dictionaries.results = {{"выход", 1, 1}};
            return closes_;
        };
        manager_ = std::make_unique<CProjectManager>(environment);
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        WriteFile("Функции.lg", Functions);
        WriteFile("Основная.lg", "Программа Главная\nФункция Ноль\n");
        // Two text files and one scheme of each kind: function, algoblock, procedure and program.
        // Each list must pick its own kind from them.
        manager_->AddFileEntry("Функции.lg", {TextDocument, FrameState::Program, 0});
        manager_->AddFileEntry("Основная.lg", {TextDocument, 0, 0});
        manager_->AddFileEntry("Масштаб.dfb", {FbdDocument, FrameState::Function, 0});
        manager_->AddFileEntry("Регулятор.dfb", {FbdDocument, FrameState::Algoblock, 0});
        manager_->AddFileEntry("Насос.dfb", {FbdDocument, FrameState::Procedure, 0});
        manager_->AddFileEntry("Котёл.dfb", {FbdDocument, FrameState::Program, 0});
        manager_->GetModel().RebuildUnits(0);
    }

    CKeyWordsStore keywords_;
    // Keeps a pointer to keywords_, so it is declared after it: members are created in this order
    // and destroyed in reverse.
    TextUnitHeaderReader typedHeaders_{&keywords_};
    std::map<std::string, std::string> openTexts_;
    std::vector<std::string> schemesRead_;
    bool closes_ = true;
};

TEST_F(ProjectUnitsTest, CollectsFunctionsOfSchemesAndOfEveryTextFile) {
    EXPECT_EQ(manager_->CollectProjectFunctions(), 1);
    // Text functions come first in the order of their files, and the scheme follows. For a text
    // function the count holds the number of inputs read, so Сумма has 2. For the scheme it stays
    // 0 and the arguments themselves are filled in, which is why they are compared separately
    // below.
    const std::vector<ProjectFunctionDescription> expected{
        {"Масштаб", {}, {}, 1},
        {"Масштаб", {}, {}, 2},
        {"Сумма", {}, {}, 2},
        {"Ноль", {}, {}, 0},
        {"Масштаб", {Text("вход", 2), Text("коэффициент", 1)}, {Text("выход", 1)}, 0},
    };
    ASSERT_EQ(manager_->GetProjectFunctionList().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only the name and the count are compared here. The argument lists of the text functions
        // are left out of the comparison.
        EXPECT_EQ(manager_->GetProjectFunctionList()[i].Name, expected[i].Name) << i;
        EXPECT_EQ(manager_->GetProjectFunctionList()[i].DeclaredArgCount, expected[i].DeclaredArgCount) << i;
    }
    EXPECT_EQ(manager_->GetProjectFunctionList()[4].Arguments,
              (std::vector<Declaration>{{"вход", 2, 1}, {"коэффициент", 1, 2}}));
    // The schemes of the other three kinds are not read for the function list.
    EXPECT_EQ(schemesRead_, std::vector<std::string>{"Масштаб.dfb"});
}

TEST_F(ProjectUnitsTest, CollectsProceduresAndAlgoblocks) {
    EXPECT_EQ(manager_->CollectProjectProcedures(), 1);
    // Text units stand before schemes again, and the value beside each name is the kind of
    // document it lives in.
    EXPECT_EQ(manager_->GetProjectProcedureList(),
              (std::vector<NamedValue>{{"Сброс", TextDocument}, {"Насос", FbdDocument}}));
    EXPECT_EQ(manager_->CollectProjectAlgoblocks(), 1);
    ASSERT_EQ(manager_->GetProjectAlgoblockList().size(), 2u);
    EXPECT_EQ(manager_->GetProjectAlgoblockList()[0].Name, "ПИД");
    EXPECT_EQ(manager_->GetProjectAlgoblockList()[0].DeclaredInputCount, 1);
    EXPECT_EQ(manager_->GetProjectAlgoblockList()[1].Name, "Регулятор");
    EXPECT_EQ(manager_->GetProjectAlgoblockList()[1].Outputs, (std::vector<Declaration>{{"выход", 1, 1}}));
}

// A scheme function is found before a text function of the same name.
TEST_F(ProjectUnitsTest, TheSchemeOfANameComesFirst) {
    ProjectFunctionDescription description;
    EXPECT_EQ(manager_->ReadFunctionInterface("МАСШТАБ", description), 1);
    // The search ignores case, and a scheme's description takes the name as it was asked for. A
    // text function gives the spelling of its header instead.
    EXPECT_EQ(description.Name, "МАСШТАБ");
    EXPECT_EQ(description.Returns, (std::vector<Declaration>{{"выход", 1, 1}}));
}

TEST_F(ProjectUnitsTest, TextHeadersLastOfTheNameOrFirstWithTheInputCount) {
    // The scheme of this name would be found first and hide both text headers.
    manager_->GetModel().RemoveFile("Масштаб.dfb");
    // Without an input count the last header of the name wins, the one with x and k. With a count
    // the first header that has this many inputs is taken: 1 gives x and the output r, 2 gives x
    // and k.
    const struct {
        std::optional<int> inputs;
        std::vector<Declaration> arguments;
        std::vector<Declaration> returns;
    } cases[] = {
        {std::nullopt, {Text("x", 2), Text("k", 6)}, {}},
        {1, {Text("x", 2)}, {Text("r", 1)}},
        {2, {Text("x", 2), Text("k", 6)}, {}},
    };
    for (const auto& read : cases) {
        // Starts with an old name and a count of 9, so the comparison shows that a successful
        // reading replaces every member, the count included.
        ProjectFunctionDescription description{"старое", {}, {}, 9};
        EXPECT_EQ(read.inputs ? manager_->GetFunctionInterface("масштаб", *read.inputs, description)
                              : manager_->ReadFunctionInterface("масштаб", description),
                  1);
        EXPECT_EQ(description, (ProjectFunctionDescription{"Масштаб", read.arguments, read.returns, 0}))
            << read.inputs.value_or(-1);
    }
    ProjectFunctionDescription unchanged{"старое", {}, {}, 9};
    // No header has three inputs. The call still returns 1 and leaves the description as it was,
    // so the return value alone does not tell whether the name was found. The same holds for the
    // unknown name below.
    EXPECT_EQ(manager_->GetFunctionInterface("Масштаб", 3, unchanged), 1);
    EXPECT_EQ(unchanged, (ProjectFunctionDescription{"старое", {}, {}, 9}));
    EXPECT_EQ(manager_->ReadFunctionInterface("Нет", unchanged), 1);
    EXPECT_EQ(unchanged.Name, "старое");
}

TEST_F(ProjectUnitsTest, AlgoblockInterfacesTakeEveryKnownType) {
    ProjectAlgoblockDescription description;
    EXPECT_EQ(manager_->ReadAlgoblockInterface("ПИД", description), 1);
    EXPECT_EQ(description,
              (ProjectAlgoblockDescription{"ПИД", 0, {Text("e", 1)}, {Text("u", 1), Text("состояние", 4)}}));
    ProjectFunctionDescription sum;
    EXPECT_EQ(manager_->ReadFunctionInterface("Сумма", sum), 1);
    EXPECT_EQ(sum.Arguments, (std::vector<Declaration>{Text("a", 3), Text("b", 7)}))
        << "a type name the platform does not know ends the block";
}

TEST_F(ProjectUnitsTest, AnOpenEditorsTextCountsWithItsUnsavedChanges) {
    // The file on disk still holds the old text. The new one has a single function, so the input n
    // replaces x and k, and the procedure Сброс disappears from the list below, which leaves only
    // the scheme Насос.
    openTexts_["Функции.lg"] = "Функция Масштаб\nВходные_Переменные\nНачало\nЦел32 n\nКонец\n";
    manager_->GetModel().RemoveFile("Масштаб.dfb");
    ProjectFunctionDescription description;
    EXPECT_EQ(manager_->ReadFunctionInterface("Масштаб", description), 1);
    EXPECT_EQ(description.Arguments, (std::vector<Declaration>{Text("n", 8)}));
    manager_->CollectProjectProcedures();
    EXPECT_EQ(manager_->GetProjectProcedureList(), (std::vector<NamedValue>{{"Насос", FbdDocument}}));
}

TEST_F(ProjectUnitsTest, ADocumentThatCannotBeClosedFailsTheReadingButFillsTheDescription) {
    closes_ = false;
    ProjectAlgoblockDescription description;
    // The result is 0 although both inputs have been filled in, so a caller must look at the
    // return value and not judge by the description.
    EXPECT_EQ(manager_->ReadAlgoblockInterface("Регулятор", description), 0);
    EXPECT_EQ(description.Inputs.size(), 2u);
}

// The example projects' text files declare their functions in the type names of the project's platform, so that
// the functions list gives their contacts types.
TEST(ExampleFunctionHeaders, AreTypedOnTheProjectsPlatform) {
    // The demo's platform, Тамо-РВ 8.0 Windows.
    constexpr std::uint32_t DemoVersion = 13;
    CKeyWordsStore keywords;
    keywords.Rebuild(DemoVersion);
    const TextUnitHeaderReader reader(&keywords);
    // The two parts of the path are joined at compile time, so VELMOR_EXAMPLES has to be a string
    // literal.
    const UnitHeaders headers = reader.ParseFile(VELMOR_EXAMPLES "/demo/Функции.lg");
    struct Expected {
        std::string name;
        std::vector<UnitVariable> inputs;
        std::vector<UnitVariable> outputs;
    };
    // Each contact has type 1, the number that Вещ32 gets in the tests above. The order of the
    // functions in the file counts too.
    const Expected cases[] = {
        {"Ограничить", {{"x", 1}, {"мин", 1}, {"макс", 1}}, {{"r", 1}}},
        {"Среднее", {{"a", 1}, {"b", 1}}, {{"r", 1}}},
    };
    // A different number of functions stops the test here, before the loop could index past the
    // end of the parsed list.
    ASSERT_EQ(headers.functions.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(headers.functions[i].name, cases[i].name);
        EXPECT_EQ(headers.functions[i].inputs, cases[i].inputs) << cases[i].name;
        EXPECT_EQ(headers.functions[i].outputs, cases[i].outputs) << cases[i].name;
    }
}

} // namespace

} // namespace studio
