// The values the diagram writes and reads during a session, as requests to the recording debug manager.

#include "DebugSessionFixture.h"

namespace studio {

namespace {

using namespace debug_session_test;

// Each test starts inside a live session. Running the project leaves requests of its own in the
// recording manager's list, so SetUp empties it and a test sees only what its own calls ask for.
class DebugValuesTest : public ProjectDebugSessionTest {
protected:
    void SetUp() override {
        ProjectDebugSessionTest::SetUp();
        ASSERT_TRUE(session_->RunProject());
        debugManager_.asked.clear();
    }
};

// Scope picks the request: 1 writes a database variable by kind and number, 2 an internal one, 3
// and 5 go by name alone, 4 adds the index. A scope or kind that has no target (scope 9, kind 6 in
// scope 1, kind 1 in scope 2) sends no write, yet the pane and auto requests still follow. A value
// that cannot be converted suppresses those two as well. The text "2,25" shows that a decimal
// comma is accepted: it arrives as 2.25.
TEST_F(DebugValuesTest, AWrittenValueGoesToItsVariableByScope) {
    const struct {
        int scope;
        const char* name;
        int kind;
        int number;
        int attribute;
        int index;
        int type;
        const char* text;
        Requests expected;
    } cases[] = {
        {1, "", 2, 12, 5, 0, 1, "1.5", {"81:500:12:5:Вещ32 1.500000", "pane 1:0", "auto 1:0"}},
        {1, "", 5, 3, 1, 0, 8, "-7", {"81:600:3:1:Цел32 -7", "pane 1:0", "auto 1:0"}},
        {1, "", 6, 3, 1, 0, 8, "-7", {"pane 1:0", "auto 1:0"}},
        {2, "", 7, 4, 0, 0, 3, "1", {"83:a2:4:Лог 1", "pane 1:0", "auto 1:0"}},
        {2, "", 1, 4, 0, 0, 3, "1", {"pane 1:0", "auto 1:0"}},
        {3, "Уровень", 0, 0, 0, 0, 6, "2,25", {"85:Уровень:Вещ64 2.250000e+00", "pane 1:0", "auto 1:0"}},
        {5, "Имя", 0, 0, 0, 0, 4, "насос 2", {"85:Имя:Стр насос 2", "pane 1:0", "auto 1:0"}},
        {4, "Массив", 0, 0, 0, 7, 2, "300", {"87:Массив:7:Цел32 300", "pane 1:0", "auto 1:0"}},
        {9, "x", 0, 0, 0, 0, 2, "1", {"pane 1:0", "auto 1:0"}},
        // Texts that are no value of their type, and types no value has, write nothing.
        {3, "Уровень", 0, 0, 0, 0, 2, "12x", {}},
        {3, "Уровень", 0, 0, 0, 0, 3, "2", {}},
        {3, "Уровень", 0, 0, 0, 0, 5, "1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scope) + " " + c.text);
        // The list accumulates across calls, so without this each case would also be compared with
        // the requests of the cases before it.
        debugManager_.asked.clear();
        session_->WriteVariableValue(c.scope, c.name, c.kind, c.number, c.attribute, c.index, c.type, c.text);
        EXPECT_EQ(debugManager_.asked, c.expected);
    }
}

// The index variable is read first (84), and its value then takes the place of the number or
// element index: a SHORT 4 gives "81:200:4:5" in scope 1. A negative index or a LONG stops after
// that read, with no write and no pane or auto request. Type 6 is refused before the index is even
// read, although WriteVariableValue accepts it.
TEST_F(DebugValuesTest, AnIndexedWriteTakesItsNumberFromTheIndexVariable) {
    const struct {
        const char* name;
        int scope;
        int type;
        com::Variant index;
        Requests expected;
    } cases[] = {
        {"a database variable",
         1,
         1,
         com::Variant(SHORT{4}),
         {"84:к", "81:200:4:5:Вещ32 0.500000", "pane 1:0", "auto 1:0"}},
        {"an internal variable",
         2,
         1,
         com::Variant(SHORT{4}),
         {"84:к", "83:a0:4:Вещ32 0.500000", "pane 1:0", "auto 1:0"}},
        {"an array element", 4, 1, com::Variant(SHORT{0}), {"84:к", "87:м:0:Вещ32 0.500000", "pane 1:0", "auto 1:0"}},
        {"a negative index", 4, 1, com::Variant(SHORT{-1}), {"84:к"}},
        {"an index that is no short", 4, 1, com::Variant(LONG{2}), {"84:к"}},
        {"a type beyond the four", 4, 6, com::Variant(SHORT{2}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debugManager_.asked.clear();
        debugManager_.variableValue = c.index;
        // The kind must suit the scope for a write to come out: 6 is an internal kind (a0), while
        // 1 is a database kind (200). Attribute 5 shows up only in the database request, and the
        // name "м" only in the array one.
        session_->WriteIndexedVariableValue(c.scope, "м", c.scope == 2 ? 6 : 1, "к", 5, c.type, "0.5");
        EXPECT_EQ(debugManager_.asked, c.expected);
    }
}

// Only a string result replaces the caller's text. A FLOAT answer is still asked for but leaves
// the earlier string in place. Kind 6 asks nothing, which the last check proves because the list
// is not cleared between the calls: three reads, two requests.
TEST_F(DebugValuesTest, ADatabaseVariableIsReadAsTextOnly) {
    std::string text = "прежнее";
    debugManager_.databaseValue = com::Variant("12,5 кПа");
    session_->ReadDbVariableValue(4, 17, text);
    EXPECT_EQ(text, "12,5 кПа");
    EXPECT_EQ(debugManager_.asked, Requests{"80:400:17:6"});

    debugManager_.databaseValue = com::Variant(FLOAT{3});
    session_->ReadDbVariableValue(1, 2, text);
    EXPECT_EQ(text, "12,5 кПа");
    session_->ReadDbVariableValue(6, 2, text);
    EXPECT_EQ(debugManager_.asked, (Requests{"80:400:17:6", "80:200:2:5"}));
}

TEST_F(DebugValuesTest, NothingIsWrittenOrReadOutsideASession) {
    session_->StopDebug();
    // Stopping may leave requests in the list too, so it is emptied before the calls under test.
    debugManager_.asked.clear();
    std::string text = "прежнее";
    session_->WriteVariableValue(3, "Уровень", 0, 0, 0, 0, 2, "1");
    session_->WriteIndexedVariableValue(4, "м", 0, "к", 0, 2, "1");
    session_->ReadDbVariableValue(1, 1, text);
    EXPECT_TRUE(debugManager_.asked.empty());
    EXPECT_EQ(text, "прежнее");
}

} // namespace

} // namespace studio
