// The recursion check, the used-system-variables check and the target version check as the translation driver
// runs them: small projects in a home of their own, with a library of the library core, the attribute databases,
// a controller-database folder and a SCADA server peer.

#include "compiler/analysis/tests/CallGraphFixtures.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/analysis/tests/MessageFixtures.h"
#include "compiler/driver/TranslationDriver.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "testing/ControllerFolder.h"
#include "testing/ScadaPeer.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace driver {

using namespace frontend;
namespace {

using Lines = std::vector<std::string>;
using Sources = std::map<std::string, std::string>;

// Controllers and stations of run-time versions 7.0, 7.1 and 8.0.
struct CheckTarget {
    // The project file gets these codes in decimal, so 0x0103 is written as target_rts=259. The
    // low byte alone is the run-time system number that the trace text in UsedSystemVariablesCheck
    // prints.
    int rts;
    int os;
    // Must be one of the numbers in the version list that Catalogue() writes: 7 is "7.0", 9 is
    // "7.1" and 14 is "8.0".
    int version;
};
// The three controller targets differ only in the version number, so whatever changes between them
// in TargetVersionCheck comes from the version alone.
constexpr CheckTarget Controller70{0x0103, 0x0101, 7};
constexpr CheckTarget Controller71{0x0103, 0x0101, 9};
constexpr CheckTarget Controller80{0x0103, 0x0101, 14};
constexpr CheckTarget Station80{0x0104, 0x0202, 14};

// Builds the librarian.dat that SetUp puts into the data folder. Each list is preceded by its
// length, written by hand, so a new version or target needs the count, the list and both loops
// changed together.
shelf::testing::Bytes Catalogue() {
    shelf::testing::Bytes bytes;
    bytes.U16(4).Append(shelf::testing::CatalogueNames());
    // Three pairs of number and name follow the count 3. The numbers are the ones the CheckTarget
    // constants carry as their version.
    bytes.U32(3).U32(7).Str("7.0").U32(9).Str("7.1").U32(14).Str("8.0");
    // The number of targets written by the loop below.
    bytes.U32(4);
    for (const CheckTarget& target : {Controller70, Controller71, Controller80, Station80}) {
        bytes.Code(static_cast<std::uint16_t>(target.rts), static_cast<std::uint16_t>(target.os),
                   static_cast<std::uint32_t>(target.version));
    }
    // The last 4 is again the number of targets, which the second loop writes in the same order as
    // the first.
    bytes.U32(1).U32(1).U32(4);
    for (const CheckTarget& target : {Controller70, Controller71, Controller80, Station80}) {
        bytes.Code(static_cast<std::uint16_t>(target.rts), static_cast<std::uint16_t>(target.os),
                   static_cast<std::uint32_t>(target.version));
    }
    return bytes;
}

// The server's variables: ва1, ва2 and ав7.
const char* const ServerTables = R"(
table 0x20001 1 ВА
field 1 8 16 Имя
field 65 4 4 Значение
row 1 "ВА 1" 1.5
row 2 "ВА 2" 2.5
table 0x20002 2 АВ
field 45 4 4 Значение
row 7 7
)";

// A unit with the declarations given; its statements start on line 6 + the number of declarations.
std::string Unit(const std::string& head, const std::string& declarations, const std::string& statements) {
    const std::string variables =
        declarations.empty() ? std::string() : "Переменные\nНачало\n" + declarations + "Конец\n";
    return head + "\nНачало\n" + variables + statements + "Конец\n";
}

class TranslationChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The steps below write into the data folder and home of this library, so the test stops
        // here when it could not be prepared.
        ASSERT_TRUE(library.Prepare());
        shelf::testing::WriteBytes(library.dataFolder / "librarian.dat", Catalogue().Data());
        // The pipeline asks for the target's attribute table before the semantic pass and gives up
        // without one.
        com::testing::InstallAttributeDatabases(library.home.Path());
        library.SaveLibrary("test.kli", "Тестовая", analysis::testing::SampleLibrary());
        // Five analog inputs give ва1 to ва5 and nothing of any other kind, so ва0, ва8, ва9 and
        // every ав number are missing for a controller.
        testing_peers::ControllerFolder(controllerFolder).WriteAll({{common::DbVarAnalogInput, 5}});
    }

    // Translates the project of the sources; the errors and warnings it sent, the folder written as $DIR/.
    Lines Translate(const CheckTarget& target, const Sources& sources, bool checkVariables = false,
                    const std::string& dictionaries = "") {
        // The map hands the sources over in name order, so a.lg becomes [FILE1], b.lg [FILE2] and
        // main.lg [FILE3], whatever order a test lists them in.
        std::string files;
        int count = 0;
        for (const auto& [name, text] : sources) {
            folder.WriteAnsi(name, text);
            ++count;
            files += "[FILE" + std::to_string(count) + "]\nname=" + name + "\ntype=\n";
        }
        // The project file is rewritten on every call and names only the sources of this call, so
        // files left in the folder by an earlier case take no part. The dictionaries come last
        // because they bring section headers of their own.
        const std::string project =
            folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=" + std::to_string(target.rts) +
                                                "\ntarget_os=" + std::to_string(target.os) + "\ntarget_ver=" +
                                                std::to_string(target.version) + "\npath=" + controllerFolder +
                                                "\nfiles=" + std::to_string(count) + "\n" + files + dictionaries);
        frontend::testing::TranscriptSink sink(folder.Path());
        TranslationDriver driver(sink, project, checkVariables);
        // Translates the whole project rather than one program, so every listed source is parsed,
        // including units that no program calls.
        succeeded = driver.TranslateProject();
        // Keeps the progress lines too, which the filter below drops. A failure reported only as a
        // progress line shows up here and in succeeded, but not in the returned lines.
        transcript = sink.lines;
        Lines messages;
        for (const std::string& line : sink.lines) {
            if (line.starts_with("error ") || line.starts_with("warning ")) {
                messages.push_back(line);
            }
        }
        return messages;
    }

    analysis::testing::LibraryFolder library;
    frontend::testing::SourceFolder folder;
    // Initialised from folder, so it must stay declared after it. A test may change it before
    // calling Translate, which writes the current value into the project file.
    std::string controllerFolder = folder.Path() + "db";
    // The outcome and the full transcript of the latest Translate call; the next call overwrites
    // both.
    bool succeeded = false;
    Lines transcript;
};

// An empty expected list also means that the translation must succeed, and a non-empty one that it
// must fail. A case expecting nothing but a warning would therefore not fit these loops.
struct Case {
    const char* what;
    Sources sources;
    Lines expected;
};

TEST_F(TranslationChecksTest, RecursionCheck) {
    const Case cases[] = {
        {"P->A->B->A is reported at B's call of A, in B's file",
         {{"main.lg", Unit("Программа P", "", "A\n")},
          {"a.lg", Unit("Процедура A", "", "B\n")},
          {"b.lg", Unit("Процедура B", "", "A\n")}},
         {"error $DIR/b.lg(3,0) 59: Рекурсивный вызов процедуры или функции: A->B->A."}},
        {"a procedure calling itself",
         {{"main.lg",
           Unit("Программа P", "", "A\n") + Unit("Процедура A", "", "Б\nA\n") + Unit("Процедура Б", "", "")}},
         {"error $DIR/main.lg(8,0) 59: Рекурсивный вызов процедуры или функции: A->A."}},
        {"a recursive call written in another letter case",
         {{"main.lg", Unit("Программа P", "", "Насос\n") + Unit("Процедура Насос", "", "Клапан\n") +
                          Unit("Процедура Клапан", "", "НАСОС\n")}},
         {"error $DIR/main.lg(11,0) 59: Рекурсивный вызов процедуры или функции: Насос->Клапан->НАСОС."}},
        {"self-recursion no program reaches",
         {{"main.lg", Unit("Программа P", "", "") +
                          Unit("Функция F\nВходные_Переменные\nНачало\nЦел a\nКонец\nВыходные_Переменные\nНачало\n"
                               "Цел r\nКонец",
                               "", "r = F(a)\n")}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Translate(Controller80, c.sources), c.expected);
        EXPECT_EQ(succeeded, c.expected.empty()) << ::testing::PrintToString(transcript);
    }
}

// The uses of the checks on both kinds of database: the controller folder holds ва1 to ва5, the server ва1 and ва2.
Case UsedVariableCase(const char* what, const std::string& statements, const std::string& units,
                      const Lines& expected) {
    return {what, {{"main.lg", Unit("Программа P", "Вещ x\n", statements) + units}}, expected};
}

TEST_F(TranslationChecksTest, UsedSystemVariablesCheck) {
    const std::string controller = "отсутствует в базе данных контроллера.";
    const std::string server = "отсутствует в базе данных станции оператора.";
    // Only the station half of the loop asks this server; the controller half reads the folder
    // written by SetUp.
    testing_peers::ScadaPeer peer(ServerTables);
    peer.Start();
    // Both targets run the same cases and differ only in the message number and its ending. This
    // works because each variable expected to be missing is absent from both databases: the server
    // has ав7, but the loop case reads only ав1 to ав3.
    for (const auto& [target, missing, id] : {std::tuple(Controller80, controller, std::string(" 60: ")),
                                              std::tuple(Station80, server, std::string(" 61: "))}) {
        // Takes the name in lower case, as the messages write it even where the source has ВА0.
        // The id and ending are copied by name because they are structured bindings, which not
        // every compiler lets a default capture take.
        const auto message = [&, id = id, missing = missing](int line, const std::string& variable) {
            return "error $DIR/main.lg(" + std::to_string(line) + ",0)" + id + "Переменная '" + variable + "' " +
                   missing;
        };
        const Case cases[] = {
            UsedVariableCase("number 0 is always missing", "x = ВА0 + ВА1\n", "", {message(7, "ва0")}),
            UsedVariableCase("three uses, three messages", "x = ВА9\nx = ВА9\nx = ВА9 + ВА2\n", "",
                             {message(7, "ва9"), message(8, "ва9"), message(9, "ва9")}),
            UsedVariableCase("a loop running downwards checks every number", "Для i [3...1] {\nx = АВ[i]\n}\n", "",
                             {message(8, "ав1"), message(8, "ав2"), message(8, "ав3")}),
            UsedVariableCase("a procedure no program calls is not checked", "x = ВА1\n",
                             Unit("Процедура Q", "Вещ y\n", "y = ВА7 + ВА8\n"), {}),
            UsedVariableCase("an algoblock the program calls is checked", "x = A(1)\n",
                             Unit("Алгоблок A\nВыходные_Переменные\nНачало\nВещ32 r\nКонец", "", "r = ВА8\n"),
                             {message(15, "ва8")}),
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on run-time system " + std::to_string(target.rts & 0xFF));
            EXPECT_EQ(Translate(target, c.sources, true), c.expected);
            EXPECT_EQ(succeeded, c.expected.empty()) << ::testing::PrintToString(transcript);
        }
    }
}

TEST_F(TranslationChecksTest, UsedSystemVariablesAreCheckedOnlyWhenAsked) {
    // Number 0 is missing from every database, so this source would fail if the check ran.
    const Sources missing{{"main.lg", Unit("Программа P", "Вещ x\n", "x = ВА0\n")}};
    EXPECT_EQ(Translate(Controller80, missing, false), Lines{});
    EXPECT_TRUE(succeeded);
    // The whole transcript is compared to show that the line announcing the variable check is
    // absent between the optimisation and the version check.
    EXPECT_EQ(transcript,
              (Lines{"message: Трансляция проекта...", "message: Синтаксический анализ...", "message: main.lg",
                     "message: Семантический анализ...",
                     "message: Проверка отсутствия рекурсивных вызовов процедур и функций...",
                     "message: Оптимизация...", "message: Версионный контроль возможностей среды исполнения...",
                     "message: Генерация кода...", "message: \\nОК. Трансляция прошла успешно.\\n"}));
    // Without a controller database the check cannot run.
    controllerFolder = folder.Path() + "нет";
    // No error line is returned although the translation fails: the unavailable database is
    // announced as a progress message, yet the summary counts it as one error.
    EXPECT_EQ(Translate(Controller80, missing, true), Lines{});
    EXPECT_FALSE(succeeded);
    // The summary directly follows the reason, so the version check and code generation were not
    // started.
    EXPECT_EQ(Lines(transcript.end() - 3, transcript.end()),
              (Lines{"message: Проверка наличия в базе данных используемых системных переменных...",
                     "message: Недоступна база данных системных переменных контроллера.",
                     "message: \\nТрансляция прошла неудачно. Количество ошибок - 1.\\n"}));
}

// Sixty levels of diamonds give 2^60 call paths from the program: the recursion check, the used-variable check and
// every dependency search of the translation must each expand a unit once to end at all. The missing variable at
// the bottom shows that the check reached it.
TEST_F(TranslationChecksTest, DeepDiamondsAreCheckedOnce) {
    // The last argument is the statement placed in the unit at the bottom of the diamonds.
    const Lines messages =
        Translate(Controller80, {{"main.lg", analysis::testing::DeepDiamond(60, "ПВ1 = ВА9")}}, true);
    EXPECT_EQ(messages, Lines{"error $DIR/main.lg(787,0) 60: Переменная 'ва9' отсутствует в базе данных "
                              "контроллера."});
    // Here the bottom unit calls back up to L59b, which closes a cycle. The variable check is
    // requested as well, but the recursion error stops the pipeline before it.
    const Lines cycle = Translate(Controller80, {{"main.lg", analysis::testing::DeepDiamond(60, "L59b")}}, true);
    // L60 can be reached through more than one unit of its level, but a single message is
    // expected, since each unit is expanded once. The assertion also guards the access to cycle[0]
    // below.
    ASSERT_EQ(cycle.size(), 1u);
    EXPECT_NE(cycle[0].find(" 59: Рекурсивный вызов процедуры или функции: L59->L60a->L60->L59b->L59."),
              std::string::npos)
        << cycle[0];
}

TEST_F(TranslationChecksTest, TargetVersionCheck) {
    const std::string wide = Unit("Программа P", "Вещ64 d\nЦел32 l\nЦел16 n\n", "l = 70000\nn = К8\n");
    const std::string logical = Unit("Программа P", "Лог a\nЛог b\nЛог c\n", "c = a < b\nc = a = b\n");
    const std::string mixed = Unit("Программа P", "Вещ32 x\nЦел16 n\n", "x = n\nx = Корень(n)\nn = Счётчик()\n");
    // A project constant of type Цел8, which only its uses bring into the tree.
    const std::string int8Constant = "[CONSTANTS]\ntable_id=321\ncount=1\n"
                                     "const1_id=1\nconst1_name=К8\nconst1_type=INT8\nconst1_value=100\n";
    // Unlike Case, each entry brings its own target, so that one source can be tried against
    // several versions.
    struct VersionCase {
        const char* what;
        CheckTarget target;
        std::string source;
        Lines expected;
    };
    const VersionCase cases[] = {
        {"wide types: each declaration once and the large constant; the Цел8 constant becomes Цел16 silently",
         Controller70,
         wide,
         {"error $DIR/main.lg(5,0) 96: При объявлении использован тип данных, не поддерживаемый выбранной "
          "платформой.",
          "error $DIR/main.lg(6,0) 96: При объявлении использован тип данных, не поддерживаемый выбранной "
          "платформой.",
          "error $DIR/main.lg(9,0) 81: Константное значение выходит за допустимые пределы."}},
        {"wide types on 8.0", Controller80, wide, {}},
        {"logical operands compare for equality only",
         Controller71,
         logical,
         {"error $DIR/main.lg(9,0) 21: Несоответствие типов данных в выражении."}},
        {"logical operands on 8.0", Controller80, logical, {}},
        {"mixed types and an omitted algoblock number on 7.0",
         Controller70,
         mixed,
         {"error $DIR/main.lg(8,0) 23: Несоответствие типов данных в операторе присваивания.",
          "error $DIR/main.lg(9,0) 27: Несоответствие типов данных при передаче параметров функции.",
          "error $DIR/main.lg(10,0) 1: Для данной платформы не поддерживается неявное задание номера алгоблока"}},
        {"an omitted algoblock number on 7.1",
         Controller71,
         mixed,
         {"error $DIR/main.lg(8,0) 23: Несоответствие типов данных в операторе присваивания.",
          "error $DIR/main.lg(9,0) 27: Несоответствие типов данных при передаче параметров функции."}},
        {"mixed types on 8.0", Controller80, mixed, {}},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The constant goes into every project here, but only the wide source uses К8, so it
        // changes nothing in the other cases.
        EXPECT_EQ(Translate(c.target, {{"main.lg", c.source}}, false, int8Constant), c.expected);
        EXPECT_EQ(succeeded, c.expected.empty()) << ::testing::PrintToString(transcript);
    }
}

} // namespace
} // namespace driver
