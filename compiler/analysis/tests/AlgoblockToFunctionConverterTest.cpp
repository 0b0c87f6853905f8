// The algoblock conversion over analysed sources: numbering of calls outside and inside loops and algoblocks, the
// state code of the state-saving converter, and the errors of both converters.

#include "compiler/analysis/AlgoblockToFunctionConverter.h"

#include "compiler/analysis/NoSaveStateAlgoblockToFunctionConverter.h"
#include "compiler/analysis/tests/AlgoblockSource.h"

#include <memory>

namespace analysis {
namespace {

using namespace frontend;
using testing::AnalysedSource;
using testing::Render;
using testing::RenderStatements;

const std::string AlgoblockA = "Алгоблок A\n"
                               "Входные_Переменные\nНачало\n  Цел16 вх\nКонец\n"
                               "Выходные_Переменные\nНачало\n  Цел16 рез\nКонец\n"
                               "Начало\n  рез = вх\nКонец\n";

// A source taken through analysis and then through one of the two converters, all in the
// constructor. A test only has to look at the resulting tree and the messages.
struct Converted {
    Converted(int target, const std::string& text, bool savesState = true) : source(target, text) {
        const LibrarianCache catalogue(source.settings.Target());
        if (savesState) {
            // Both converters are held through the same base pointer, so the rest of the fixture
            // does not need to know which one ran.
            converter = std::make_unique<AlgoblockToFunctionConverter>(source.settings, catalogue);
        } else {
            converter = std::make_unique<NoSaveStateAlgoblockToFunctionConverter>(source.settings, catalogue);
        }
        // The conversion runs here, while the local catalogue still exists.
        Project().Accept(*converter);
    }

    // Inside this struct the method's name hides the type of the same name, which is why the type
    // is written with its namespace.
    frontend::Project& Project() { return source.factory.GetProject(); }

    // The unit of that name among the programs and functions.
    Node& Unit(const std::string& name) {
        // Converted algoblocks are found among the functions. Procedures are not searched, so a
        // test that needs one takes it from the project itself.
        for (auto* units : {&Project().programs, &Project().functions}) {
            for (auto& unit : *units) {
                const Node* unitName = NodeCast<frontend::Program>(unit.get())
                                           ? static_cast<frontend::Program&>(*unit).name.get()
                                           : static_cast<frontend::Function&>(*unit).name.get();
                if (Render(unitName) == name) {
                    return *unit;
                }
            }
        }
        // A misspelt name ends the test with an exception instead of returning a wrong unit.
        throw std::logic_error("no unit " + name);
    }

    // Renders only the statements directly in the body. Those Render has no form for, such as
    // loops and conditions, come out as "?", and so do operator expressions.
    std::vector<std::string> Body(const std::string& unit) {
        Node& node = Unit(unit);
        return RenderStatements(NodeCast<frontend::Program>(&node) ? *static_cast<frontend::Program&>(node).body
                                                                   : *static_cast<frontend::Function&>(node).body);
    }

    // Declared before the converter and therefore destroyed after it, as the converter is built
    // from the settings held in here.
    AnalysedSource source;
    std::unique_ptr<AlgoblockToFunctionConverter> converter;
};

// The result is dereferenced without a check, so the unit must be one the converter has numbered.
std::string UnitIndex(Converted& converted, const std::string& name) {
    return std::to_string(*converted.converter->UnitNumber(name));
}

TEST(AlgoblockToFunctionConverterTest, AlgoblockBecomesAFunctionWithTheInstanceNumberAsFirstInput) {
    Converted converted(testing::Version711, AlgoblockA + "Программа P\nНачало\nКонец\n", false);
    EXPECT_TRUE(converted.Project().algoblocks.empty());
    ASSERT_EQ(converted.Project().functions.size(), 1u);
    auto* function = dynamic_cast<Function*>(converted.Project().functions[0].get());
    ASSERT_NE(function, nullptr);
    // Together with the cast above this shows that the node is now a plain Function and no longer
    // an Algoblock.
    EXPECT_EQ(NodeCast<Algoblock>(function), nullptr);
    const auto& inputs = static_cast<VariableDeclarationList&>(*function->inputs).elements;
    // The declared input moves to second place behind the new instance number, which is a 16-bit
    // integer without an initial value.
    ASSERT_EQ(inputs.size(), 2u);
    const auto& number = static_cast<VariableInfo&>(*inputs[0]);
    EXPECT_EQ(Render(number.name.get()), "_#ALGOBLOCK_NUMBER#_");
    EXPECT_EQ(number.dataType, DataType::Integer16);
    EXPECT_NE(dynamic_cast<Empty*>(number.initialValue.get()), nullptr);
    EXPECT_EQ(Render(static_cast<VariableInfo&>(*inputs[1]).name.get()), "вх");
    EXPECT_EQ(converted.source.Messages(), std::vector<std::string>{});
}

// In get_unique_algoblock_num the arguments are the caller's unit number, the caller's instance
// number (0 in a program), the called algoblock's unit number and the running number of the call.
// With P as 1 and A as 2, the third call in P gives (1, 0, 2, 3). An explicit number is passed
// with the algoblock's unit number instead, so A(7, 1) gives (2, 7). In the last case P is 1, B is
// 2 and A is 3.
TEST(AlgoblockToFunctionConverterTest, NumbersOfCalls) {
    // The body of the named unit is compared with the expected lines; the first field only labels
    // a failure.
    struct Case {
        const char* what;
        std::string text;
        const char* unit;
        std::vector<std::string> body;
    };
    // Units are numbered as they first call or are called: programs are converted first, then the algoblocks.
    const Case cases[] = {
        {"three calls without number outside a loop",
         AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                      "v = A(, 1)\nv = A(, 2)\nv = A(, 3)\nКонец\n",
         "P",
         {"v = A(_#get_unique_algoblock_num#_(1, 0, 2, 1), 1)", "v = A(_#get_unique_algoblock_num#_(1, 0, 2, 2), 2)",
          "v = A(_#get_unique_algoblock_num#_(1, 0, 2, 3), 3)"}},
        {"explicit numbers",
         AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(7, 1)\nv = A(v + 1, 1)\nКонец\n",
         "P",
         {"v = A(_#convert_algoblock_num_to_unique_algoblock_num#_(2, 7), 1)",
          "v = A(_#convert_algoblock_num_to_unique_algoblock_num#_(2, ?), 1)"}},
        {"a call inside an algoblock passes the caller's instance number",
         AlgoblockA + "Алгоблок B\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n  r = A(, 4)\nКонец\n"
                      "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = B()\nКонец\n",
         "B",
         {"r = A(_#get_unique_algoblock_num#_(2, _#ALGOBLOCK_NUMBER#_, 3, 1), 4)"}},
    };
    for (const Case& c : cases) {
        Converted converted(testing::Version711, c.text, false);
        EXPECT_EQ(converted.Body(c.unit), c.body) << c.what;
        // An empty list of messages is expected as well, so a conversion that gives the right text
        // but reports something still fails.
        EXPECT_EQ(converted.source.Messages(), std::vector<std::string>{}) << c.what;
    }
}

// The loop makes five passes, so its one call uses up the numbers 1 to 5, and the call after the
// loop continues with 6.
TEST(AlgoblockToFunctionConverterTest, CallInALoopGetsANewLoopVariableWithANumberPerPass) {
    Converted converted(testing::Version711,
                        AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                                     "Для i[1...5] { v = A(, i) }\nv = A(, 1)\nКонец\n",
                        false);
    const std::string variable = "_#ALGOBLOCK_NUMBER#_A_1_#ALGOBLOCK_NUMBER#_";
    auto& program = static_cast<frontend::Program&>(converted.Unit("P"));
    const auto& statements =
        static_cast<StatementList&>(*static_cast<StatementBlock&>(*program.body).statements).elements;
    auto& loop = static_cast<ForStatement&>(*statements.at(0));
    const auto& parameters = static_cast<ForParameterList&>(*loop.parameters).elements;
    // The first parameter is the written i, the second the one added by the conversion. The size
    // is asserted because the next line indexes the second.
    ASSERT_EQ(parameters.size(), 2u);
    const auto& added = static_cast<ForParameter&>(*parameters[1]);
    EXPECT_EQ(Render(added.loopVariable.get()), variable);
    std::vector<std::string> values;
    for (const auto& value : static_cast<ForParameterValueList&>(*added.values).elements) {
        const auto& entry = static_cast<ForParameterValue&>(*value);
        // The numbers are listed one by one and not as a range, so each entry must hold a single
        // value.
        EXPECT_TRUE(entry.IsSingleValue());
        values.push_back(Render(entry.From()));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // As many values as i has, so both variables step together through the five passes.
    EXPECT_EQ(added.ValueCount(), 5);
    const auto& body = static_cast<StatementList&>(*loop.body).elements;
    // Inside the loop the added variable stands where a call outside a loop has its fixed number.
    EXPECT_EQ(Render(body.at(0).get()), "v = A(_#get_unique_algoblock_num#_(1, 0, 2, " + variable + "), i)");
    EXPECT_EQ(Render(statements.at(1).get()), "v = A(_#get_unique_algoblock_num#_(1, 0, 2, 6), 1)");
}

// The outer loop keeps its single parameter. The inner one gains a variable with 3 values, one for
// each pass of j, and not 2 * 3 = 6.
TEST(AlgoblockToFunctionConverterTest, NestedLoopsGiveTheVariableToTheInnermostOnly) {
    Converted converted(testing::Version711,
                        AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                                     "Для i[1...2] { Для j[1...3] { v = A(, j) } }\nКонец\n",
                        false);
    auto& program = static_cast<frontend::Program&>(converted.Unit("P"));
    auto& outer = static_cast<ForStatement&>(
        *static_cast<StatementList&>(*static_cast<StatementBlock&>(*program.body).statements).elements.at(0));
    EXPECT_EQ(static_cast<ForParameterList&>(*outer.parameters).elements.size(), 1u);
    auto& inner = static_cast<ForStatement&>(*static_cast<StatementList&>(*outer.body).elements.at(0));
    const auto& parameters = static_cast<ForParameterList&>(*inner.parameters).elements;
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(static_cast<ForParameter&>(*parameters[1]).ValueCount(), 3);
}

// x Цел16 = 5 and y Вещ32 in the body, z Лог as output; i is the algoblock's number, n its instance number.
const std::string StateExample = "Алгоблок S\n"
                                 "Выходные_Переменные\nНачало\n  Лог z\nКонец\n"
                                 "Начало\n"
                                 "  Переменные\n  Начало\n    Цел16 x = 5\n    Вещ32 y\n  Конец\n"
                                 "  Если x > 3 { Выход }\n"
                                 "  x = x + 1\n"
                                 "Конец\n"
                                 "Программа P\nНачало\nПеременные\nНачало\nЛог l\nКонец\nl = S()\nКонец\n";

// Each kind of value is counted separately, so z, x and y all have number 1 in their own save and
// restore calls. The last argument of a restore is the value for a start without saved state: the
// declared 5 for x, and zero for y and z, which declare none.
TEST(AlgoblockToFunctionConverterTest, StateIsRestoredAtTheStartAndSavedAtTheEndAndBeforeEveryReturn) {
    Converted converted(testing::Version71, StateExample);
    const std::string i = UnitIndex(converted, "S");
    const std::string n = "_#ALGOBLOCK_NUMBER#_";
    // Outputs are saved before the variables of the body, hence z first. The restores at the start
    // stand in the opposite order: y, x, z.
    const std::string saves[] = {
        "_#save_algoblock_bool_state_val#_(" + i + ", " + n + ", 1, z)",
        "_#save_algoblock_integer_state_val#_(" + i + ", " + n + ", 1, x)",
        "_#save_algoblock_real_state_val#_(" + i + ", " + n + ", 1, y)",
    };
    const std::vector<std::string> body = converted.Body("S");
    // Three restores, the condition, the assignment to x and three saves make 8. The size is
    // asserted first because fixed positions are read below.
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(body[0], "y = _#restore_algoblock_real_state_val#_(" + i + ", " + n + ", 1, 0.0)");
    EXPECT_EQ(body[1], "x = _#restore_algoblock_integer_state_val#_(" + i + ", " + n + ", 1, 5)");
    EXPECT_EQ(body[2], "z = _#restore_algoblock_bool_state_val#_(" + i + ", " + n + ", 1, 0)");
    // The sum on the right has no rendered form, so only the target of the assignment is checked
    // here.
    EXPECT_EQ(body[4], "x = ?");
    EXPECT_EQ((std::vector<std::string>(body.begin() + 5, body.end())), (std::vector<std::string>(saves, saves + 3)));

    // The RETURN inside the IF is preceded by the same saves.
    auto& function = static_cast<frontend::Function&>(converted.Unit("S"));
    auto& block = static_cast<StatementBlock&>(*function.body);
    // The condition follows the three restores, which puts it at index 3.
    auto& condition = static_cast<IfStatement&>(*static_cast<StatementList&>(*block.statements).elements.at(3));
    std::vector<std::string> thenBranch;
    for (const auto& statement : static_cast<StatementList&>(*condition.thenBranch).elements) {
        thenBranch.push_back(Render(statement.get()));
    }
    // The three saves must stand ahead of the return, as nothing after it in the branch would run.
    EXPECT_EQ(thenBranch, (std::vector<std::string>{saves[0], saves[1], saves[2], "Выход"}));
    // The initial value went into the restore call; the declaration keeps none.
    const auto& x = static_cast<VariableInfo&>(*block.variables->elements.at(0));
    EXPECT_NE(dynamic_cast<Empty*>(x.initialValue.get()), nullptr);
    EXPECT_EQ(converted.source.Messages(), std::vector<std::string>{});
}

// All values here are of one kind and share one count: r has number 1 and a[1] to a[5] have 2 to
// 6, so element e has number e + 1.
TEST(AlgoblockToFunctionConverterTest, ArrayElementsAreStateValuesNumberedAfterTheScalarsBeforeThem) {
    Converted converted(testing::Version71,
                        "Алгоблок S\nВыходные_Переменные\nНачало\n  Цел32 r\nКонец\n"
                        "Начало\n  Переменные\n  Начало\n    Цел32 a[5]\n  Конец\n"
                        "  r = a[1]\nКонец\n"
                        "Программа P\nНачало\nПеременные\nНачало\nЦел32 l\nКонец\nl = S()\nКонец\n");
    const std::string prefix = UnitIndex(converted, "S") + ", _#ALGOBLOCK_NUMBER#_, ";
    std::vector<std::string> expected;
    // Restores run from the last value back to the first: a[5] with number 6 comes first and r
    // with number 1 last.
    for (int element = 5; element >= 1; --element) {
        expected.push_back("a[" + std::to_string(element) + "] = _#restore_algoblock_int32_state_val#_(" + prefix +
                           std::to_string(element + 1) + ", 0)");
    }
    expected.push_back("r = _#restore_algoblock_int32_state_val#_(" + prefix + "1, 0)");
    expected.push_back("r = a[1]");
    expected.push_back("_#save_algoblock_int32_state_val#_(" + prefix + "1, r)");
    // Saves run forward, r first and then a[1] to a[5]. With the six restores and the one written
    // statement the body has 13 lines.
    for (int element = 1; element <= 5; ++element) {
        expected.push_back("_#save_algoblock_int32_state_val#_(" + prefix + std::to_string(element + 1) + ", a[" +
                           std::to_string(element) + "])");
    }
    EXPECT_EQ(converted.Body("S"), expected);
}

// An expected message starts with its line and column, followed by the error number and the text.
TEST(AlgoblockToFunctionConverterTest, Errors) {
    // The same kind of source can be run with different targets and converters; an empty list of
    // messages means that the conversion must accept it.
    struct Case {
        const char* what;
        int target;
        bool savesState;
        std::string text;
        std::vector<std::string> messages;
    };
    const std::string program = "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A()\nКонец\n";
    const std::string manyCalls = AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                                               "Для i[1...32767] { v = A(, 1) }\nv = A(, 1)\nКонец\n";
    const Case cases[] = {
        {"a string in an algoblock's state",
         testing::Version71,
         true,
         "Алгоблок A\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\n"
         "Начало\n  Переменные\n  Начало\n    Стр s\n  Конец\n  r = 1\nКонец\n" +
             program,
         {"(6,0) 57: Ошибка генерации кода."}},
        {"a string kept by the run time",
         testing::Version711,
         false,
         "Алгоблок A\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\n"
         "Начало\n  Переменные\n  Начало\n    Стр s\n  Конец\n  r = 1\nКонец\n" +
             program,
         {}},
        {"the 32768th automatic number",
         testing::Version711,
         false,
         manyCalls,
         {"(20,0) 97: Слишком много обращений к алгоблоку 'A'."}},
        // The programs are converted before the algoblocks.
        {"user algoblocks and automatic numbers before 7.1",
         testing::Version70,
         false,
         AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(, 1)\nКонец\n",
         {"(19,0) 94: Автоматическое формирование номера алгоблока не поддерживается выбранной платформой.",
          "(1,0) 89: Пользовательские алгоблоки не поддерживаются выбранной платформой."}},
    };
    for (const Case& c : cases) {
        Converted converted(c.target, c.text, c.savesState);
        EXPECT_EQ(converted.source.Messages(), c.messages) << c.what;
    }
}

// The written 3 stays the first argument, where a later target would get a call that converts it.
// Only the program's body is compared, not the messages.
TEST(AlgoblockToFunctionConverterTest, BeforeVersion71ExplicitNumbersStayAsWritten) {
    Converted converted(testing::Version70,
                        AlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(3, 1)\nКонец\n");
    EXPECT_EQ(converted.Body("P"), std::vector<std::string>{"v = A(3, 1)"});
}

// Q and P each call A once. The state-saving converter starts again at 1 in every body, so the
// call in Q has number 1. The other counts through the whole project and converts P first, which
// leaves 2 for Q.
TEST(AlgoblockToFunctionConverterTest, StateSavingConverterCountsPerUnitBodyTheOtherPerProject) {
    const std::string text = AlgoblockA +
                             "Процедура Q\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(, 1)\nКонец\n"
                             "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(, 1)\nQ\nКонец\n";
    for (const bool savesState : {true, false}) {
        Converted converted(testing::Version71, text, savesState);
        auto& procedure = static_cast<Procedure&>(*converted.Project().procedures.at(0));
        const std::string call = RenderStatements(*procedure.body).at(0);
        // The text searched for ends in the running number, the bracket closing the inner call and
        // A's own argument 1, so unit numbers earlier in the line cannot match by accident.
        EXPECT_NE(call.find(savesState ? ", 1), 1)" : ", 2), 1)"), std::string::npos) << call;
    }
}

} // namespace
} // namespace analysis
