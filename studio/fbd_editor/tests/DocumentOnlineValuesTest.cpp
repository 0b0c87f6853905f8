#include "platform/win/MessageQueue.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/shell/mediator/Mediator.h"
#include "studio/shell/tests/DebugManagerStandIn.h"

#include <functional>
#include <future>
#include <set>
#include <thread>

namespace studio::testing {
namespace {

using testing_peers::FbdSchemeWriter;
using namespace fbdformat;
using mediator::MediatorMessage;
namespace Requests = VariableUpdaterRequests;

// The names under which the translator publishes the outputs of a function or an expression of the scheme.
std::string Link(int32_t kind, int32_t id, int32_t output, bool indexed = false) {
    // For id 5 and output 2 the variable part reads "_id5_out2", with "_index" after it when
    // indexed is set. The tests expect the indexed form for a function inside a loop block and the
    // plain form elsewhere. "scheme" is fixed text, so the names fit just the one scheme the
    // fixture writes.
    return "_#FBD_LINE#_scheme_table" + std::to_string(kind) + "_id" + std::to_string(id) + "_out" +
           std::to_string(output) + (indexed ? "_index" : "") + "_#FBD_LINE#_";
}

// The project's side of a debugging session: the requests go out through a subscriber of this thread.
class SessionHost : public ScriptedHost {
public:
    bool IsDebugRunning() const override { return running; }
    bool IsRemoteDebug() const override { return remote; }
    std::int32_t GetRunTimeSystem() const override { return system; }
    // The code is logged before the message goes out, so sent also holds requests that nobody
    // handled. Callers pass pointers to their own local variables as data and read results from
    // them right after the call, which works because the send has finished by the time this
    // returns. The result tells whether a subscriber marked the message as handled, not whether
    // the updater did anything with it.
    bool SendToValueUpdater(std::uint32_t code, void* data) override {
        sent.push_back(code);
        MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
        sender.Send(message);
        return message.handled != 0;
    }

    // Together these defaults describe a session in which positions may be shown; the positions
    // test switches them one at a time.
    bool running = true;
    bool remote = true;
    std::int32_t system = 1;
    // Has to be subscribed to a mediator before the first request: the same-thread fixture does it
    // in SetUp, the threaded test in its body.
    mediator::MAbonent sender;
    std::vector<std::uint32_t> sent;
};

// Feeds the document the visible area and display options and counts the redraws it asks for, so a
// test can tell a request with redraw from one without.
class ViewWindows : public ScriptedWindows {
public:
    void RedrawScheme() override { ++redraws; }
    FbdRect GetVisibleArea() const override { return visible; }
    std::int32_t GetDisplayOptions() const override { return options; }

    int redraws = 0;
    // Large enough to cover the whole scheme, whose rightmost and lowest edges are at 900. Tests
    // of partial requests narrow it.
    FbdRect visible{0, 0, 6000, 12000};
    std::int32_t options = 0;
};

// A two-output function and an expression at the top level, a function and an array variable in a loop block,
// two variables showing the same name, a constant, a database variable, an array element indexed by a variable
// and a commented function.
class DocumentOnlineValuesTest : public DocumentFixture {
protected:
    void SetUp() override {
        // Element ids come from the writer, so each one is kept in a member for the tests to build
        // names and look elements up. The scheme must be saved before the document can open it.
        FbdSchemeWriter writer(Path(), 1);
        function = AddElement(writer, FbdFunctionKind, {100, 100, 160, 160});
        // The third argument is the output number: these two contacts are what Link calls out1 and
        // out2, so this one element leads to two records.
        writer.AddContact(function, 0, 1, 1);
        writer.AddContact(function, 0, 2, 6);
        expression = Add(writer, FbdExpressionKind, {200, 100, 260, 120},
                         [](FbdRecord& record) { record.SetInt(FbdField::FBDValueType, 1); });
        loop = AddElement(writer, FbdSequenceOpKind, {100, 400, 900, 900});
        inLoop = AddElement(writer, FbdFunctionKind, {150, 450, 210, 510}, FbdSequenceOpKind, loop);
        writer.AddContact(inLoop, 0, 1, 2);
        // Shown as "y[d]": the index is itself a value to be read. With d scripted as 2, the
        // updater has to read element 2 of y, which is 5.
        arrayVariable = Add(
            writer, FbdVariableDAKind, {300, 450, 360, 470},
            [](FbdRecord& record) {
                record.SetInt(FbdField::FBDVariablePattern, 4);
                record.SetText(FbdField::FBDVariableName, "y");
                record.SetText(FbdField::FBDDataArrayName, "d");
            },
            FbdSequenceOpKind, loop);
        // Both carry the name "x" so that they share one record with two subscribers, and one read
        // must serve both.
        x1 = Add(writer, FbdVariableKind, {300, 100, 360, 120}, Named("x"));
        x2 = Add(writer, FbdVariableKind, {300, 200, 360, 220}, Named("x"));
        constant = Add(writer, FbdConstantKind, {400, 100, 460, 120},
                       [](FbdRecord& record) { record.SetText(FbdField::FBDText, "k"); });
        // Has no name of its own, just type 1 and number 12, the pair the position source is later
        // asked for. ScriptValues has no entry for it.
        dbVariable = Add(writer, FbdVariableKind, {500, 100, 560, 120}, [](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 1);
            record.SetInt(FbdField::FBDVariableType, 1);
            record.SetInt(FbdField::FBDVariableNumber, 12);
            record.SetInt(FbdField::FBDVariableAttrNumber, -1);
        });
        // Shown as "a[i]". The index i is scripted as -1, which makes this the case of an index
        // that must not be read.
        element = Add(writer, FbdVariableKind, {600, 100, 660, 120}, [](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 4);
            record.SetText(FbdField::FBDVariableName, "a");
            record.SetText(FbdField::FBDVariableIndex, "i");
        });
        // The last argument marks the function as commented. It has an output like the others, so
        // its empty value in the tests comes from not being subscribed and not from lacking a
        // contact.
        commented = AddElement(writer, FbdFunctionKind, {700, 100, 760, 160}, 0, 0, true);
        writer.AddContact(commented, 0, 1, 1);
        writer.Save();
        document = std::make_unique<CFBDEditorDoc>(&session, &view);
        document->SetPathName(Path());
        ASSERT_TRUE(document->Open(Path(), false));
        ASSERT_TRUE(document->Show());
        // Before a session the document marks the functions in loop blocks.
        document->MarkFunctionsInLoops();
    }

    // The returned function keeps the pointer and not a copy of the text, so the name has to
    // outlive it. The callers pass string literals.
    static std::function<void(FbdRecord&)> Named(const char* name) {
        return [name](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 3);
            record.SetText(FbdField::FBDVariableName, name);
        };
    }
    // Turns the rectangle's edges into the left, top, width and height that the record stores:
    // {300, 100, 360, 120} becomes 300, 100, 60 and 20. The fill function runs last, after the
    // place is set. An owner kind and id of 0 put the element at the top level.
    int32_t Add(FbdSchemeWriter& writer, int32_t kind, FbdRect place, const std::function<void(FbdRecord&)>& fill,
                int32_t ownerKind = 0, int32_t ownerId = 0) {
        return writer.AddElement(
            kind, 0,
            [&](FbdRecord& record) {
                record.SetFloat(FbdField::FBDLeft, static_cast<float>(place.left));
                record.SetFloat(FbdField::FBDTop, static_cast<float>(place.top));
                record.SetFloat(FbdField::FBDWidth, static_cast<float>(place.right - place.left));
                record.SetFloat(FbdField::FBDHeight, static_cast<float>(place.bottom - place.top));
                fill(record);
            },
            ownerKind, ownerId);
    }
    CFBDElement& Element(int32_t kind, int32_t id) const {
        CFBDElement* found = document->FindElement(kind, id);
        EXPECT_NE(found, nullptr) << kind << " " << id;
        return *found;
    }
    // A missing contact gives "no output" while a contact without a value gives an empty text, so
    // a test that expects "" also proves that the output exists.
    std::string Shown(int32_t kind, int32_t id, int32_t output = 1) const {
        const CFBDContact* contact = Element(kind, id).GetContact(output, false);
        return contact != nullptr ? contact->GetCurrentValue() : "no output";
    }
    // Asks the element for the name it shows, so that the expected record name follows the model's
    // own formatting.
    std::string DbVariableName() const {
        std::string name;
        static_cast<CFBDElemVariable&>(Element(FbdVariableKind, dbVariable)).GetShortDbName(name);
        return name;
    }
    // The debugger's values of the scheme's names.
    void ScriptValues(DebugManagerStandIn& debugger) const {
        // A key joins the request number, the name and a last number. Those starting with 134 are
        // array elements and end in the index: y[d] takes d = 2 and then "134:y:2", giving 5. The
        // entry "134:a:-1" is a trap: if the updater did send the negative index, the element
        // would show 9 and not an empty text. The value types vary on purpose, since each has to
        // be turned into text.
        debugger.values = {
            {"132:" + Link(FbdFunctionKind, function, 1) + ":1", com::Variant(DOUBLE(1.0 / 3.0))},
            {"132:" + Link(FbdFunctionKind, function, 2) + ":1", com::Variant(true)},
            {"132:" + Link(FbdExpressionKind, expression, 1) + ":1", com::Variant(FLOAT(2.5f))},
            {"132:" + Link(FbdFunctionKind, inLoop, 1, true) + ":1", com::Variant(SHORT(7))},
            {"132:x:1", com::Variant(FLOAT(0.1f))},
            {"132:k:1", com::Variant(LONG(3))},
            {"132:d:1", com::Variant(SHORT(2))},
            {"134:y:2", com::Variant(LONG(5))},
            {"132:i:1", com::Variant(SHORT(-1))},
            {"134:a:-1", com::Variant(LONG(9))},
        };
    }

    // The document is given the addresses of the session and the view, so both are declared before
    // it and destroyed after it.
    ViewWindows view;
    SessionHost session;
    std::unique_ptr<CFBDEditorDoc> document;
    int32_t function = 0, expression = 0, loop = 0, inLoop = 0, arrayVariable = 0, x1 = 0, x2 = 0, constant = 0,
            dbVariable = 0, element = 0, commented = 0;
};

// The updater and the debugger answer on the document's own thread.
class SameThreadValuesTest : public DocumentOnlineValuesTest {
protected:
    // The scheme is opened first, then the thread registers, the sender and the debugger
    // subscribe, and the updater comes last. No message loop runs here: requests and answers are
    // plain calls on this thread.
    void SetUp() override {
        DocumentOnlineValuesTest::SetUp();
        mediator.RegisterThread();
        mediator.Subscribe(session.sender);
        mediator.Subscribe(debugger);
        updater = std::make_unique<CVariableUpdater>(mediator);
        // Logs each question and answers them all with the same text, so a test can count who
        // asked and then look for that text on an element.
        updater->SetPositionSource([this](int kind, int number, std::string& text) {
            positionsAsked.emplace_back(kind, number);
            text = "ПЛК1.12";
        });
        ScriptValues(debugger);
    }
    void TearDown() override {
        // The updater goes while its thread is still registered, the same order as the inner scope
        // of the threaded test ensures.
        updater.reset();
        mediator.UnregisterThread();
    }
    // Records are keyed by name, so elements that show the same name count once here.
    std::set<std::string> RecordNames() const {
        std::set<std::string> names;
        for (const auto& [name, record] : updater->GetRecords())
            names.insert(name);
        return names;
    }
    // Sends one element straight to the updater, past the document's choice of elements and
    // without the ClearAll and RefreshAll around it. The request may live on the stack because it
    // is used during the send.
    bool AddOne(int32_t kind, int32_t id) {
        OnlineElementRequest request{&Element(kind, id), document.get()};
        return session.SendToValueUpdater(Requests::AddElement, &request);
    }

    mediator::Mediator mediator;
    DebugManagerStandIn debugger;
    std::unique_ptr<CVariableUpdater> updater;
    // Filled through the position source, which the updater holds; TearDown drops the updater
    // while this list still exists.
    std::vector<std::pair<int, int>> positionsAsked;
};

TEST_F(SameThreadValuesTest, AFullRequestSubscribesEveryUncommentedElementUnderTheNameItShows) {
    document->RequestOnlineValues(true, true);
    std::vector<std::uint32_t> expected{Requests::ClearAll};
    // The scheme has eleven elements, and the commented function is left out. The loop block is
    // sent too, although it yields no record.
    expected.insert(expected.end(), 10, Requests::AddElement);
    expected.push_back(Requests::RefreshAll);
    EXPECT_EQ(session.sent, expected);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(RecordNames(), (std::set<std::string>{
                                 Link(FbdFunctionKind, function, 1),
                                 Link(FbdFunctionKind, function, 2),
                                 Link(FbdExpressionKind, expression, 1),
                                 Link(FbdFunctionKind, inLoop, 1, true),
                                 "y[d]",
                                 "x",
                                 "k",
                                 DbVariableName(),
                                 "a[i]",
                             }));
    // Ten added elements give nine records: the loop block adds none, the function adds two and
    // the two variables named "x" share one. A variable's record carries the scheme name, while a
    // link's record leaves it empty because the link name already contains it.
    const OnlineValueRecord& shared = updater->GetRecords().at("x");
    EXPECT_EQ(shared.subscribers.size(), 2u);
    EXPECT_EQ(shared.schemeName, "scheme");
    const OnlineValueRecord& second = updater->GetRecords().at(Link(FbdFunctionKind, function, 2));
    EXPECT_EQ(second.outputNumber, 2);
    EXPECT_EQ(second.reference.kind, common::VariableReference::PlainName);
    EXPECT_EQ(second.schemeName, "");

    // A second full request starts again from nothing.
    document->RequestOnlineValues(false, true);
    // The leading ClearAll drops the earlier records, and adding x1 and x2 again brings the count
    // back to 2. The first argument was false this time, so the redraw count stays at 1.
    EXPECT_EQ(updater->GetRecords().at("x").subscribers.size(), 2u);
    EXPECT_EQ(view.redraws, 1);
}

TEST_F(SameThreadValuesTest, ValuesReachEveryElementThatShowsThem) {
    document->RequestOnlineValues(true, true);
    // The texts pin the number formats: one third as DOUBLE shows fifteen digits, 0.1f as FLOAT
    // shows "0.1" without the noise of widening, and a true value shows "1". The function in the
    // loop gets its 7 through the indexed name.
    const struct {
        int32_t kind;
        int32_t id;
        int32_t output;
        const char* text;
    } cases[] = {
        {FbdFunctionKind, function, 1, "0.333333333333333"},
        {FbdFunctionKind, function, 2, "1"},
        {FbdExpressionKind, expression, 1, "2.5"},
        {FbdFunctionKind, inLoop, 1, "7"},
        {FbdVariableDAKind, arrayVariable, 1, "5"},
        {FbdVariableKind, x1, 1, "0.1"},
        {FbdVariableKind, x2, 1, "0.1"},
        {FbdConstantKind, constant, 1, "3"},
        // A negative index reads nothing.
        {FbdVariableKind, element, 1, ""},
        {FbdFunctionKind, commented, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.kind, c.id, c.output), c.text) << c.kind << " " << c.id << " " << c.output;

    // One read of the shared record shows on both variables, the previous text kept for the colouring.
    debugger.values["132:x:1"] = com::Variant(DOUBLE(-2.0));
    // Drops the reads of the first request, so the count below covers the refresh alone.
    debugger.asked.clear();
    // RefreshAll takes the position flag by pointer; 0 asks for values without positions.
    std::int32_t showPositions = 0;
    ASSERT_TRUE(session.SendToValueUpdater(Requests::RefreshAll, &showPositions));
    EXPECT_EQ(std::count(debugger.asked.begin(), debugger.asked.end(), "132:x:1"), 1);
    for (int32_t id : {x1, x2}) {
        EXPECT_EQ(Shown(FbdVariableKind, id), "-2");
        EXPECT_EQ(Element(FbdVariableKind, id).GetContact(1, false)->GetPreviousValue(), "0.1");
    }
}

TEST_F(SameThreadValuesTest, AFunctionMovedOutOfItsLoopIsReadUnderThePlainNameAfterTheNextFullRequest) {
    document->RequestOnlineValues(false, true);
    // Three zeros put the function at the top level. The marks from SetUp still describe the old
    // place, so they are made again before the next request. That request is a full one, which
    // clears the records and so removes the one under the indexed name.
    Element(FbdFunctionKind, inLoop).SetContainer(0, 0, 0);
    document->MarkFunctionsInLoops();
    document->RequestOnlineValues(false, true);
    EXPECT_TRUE(updater->GetRecords().contains(Link(FbdFunctionKind, inLoop, 1)));
    EXPECT_FALSE(updater->GetRecords().contains(Link(FbdFunctionKind, inLoop, 1, true)));
}

TEST_F(SameThreadValuesTest, WithoutAllOnlyTheElementsInViewAreAddedToWhatTheUpdaterHas) {
    // This area holds the first function alone: the expression starts at x 200 and the loop block
    // at y 400. With the second argument false there is no ClearAll either, so new records join
    // the existing ones.
    view.visible = {90, 90, 170, 170};
    document->RequestOnlineValues(false, false);
    EXPECT_EQ(session.sent, (std::vector<std::uint32_t>{Requests::AddElement, Requests::RefreshAll}));
    EXPECT_EQ(RecordNames(),
              (std::set<std::string>{Link(FbdFunctionKind, function, 1), Link(FbdFunctionKind, function, 2)}));
    EXPECT_EQ(view.redraws, 0);
    EXPECT_EQ(Shown(FbdFunctionKind, function, 2), "1");

    // Scrolled on to the expression and a variable, the records grow.
    view.visible = {250, 90, 370, 130};
    document->RequestOnlineValues(true, false);
    // The area from x 250 to 370 touches the expression, which ends at 260, and contains x1; an
    // overlap is enough. x2 starts at y 200, below the area. The function's two records stay
    // although it is out of view, making 4.
    EXPECT_EQ(RecordNames().size(), 4u);
    EXPECT_EQ(view.redraws, 1);

    // Without the scheme's view nothing is asked.
    session.sent.clear();
    // Even a full request then sends nothing, not so much as the ClearAll, so the updater keeps
    // what it has.
    view.scheme = false;
    document->RequestOnlineValues(true, true);
    EXPECT_TRUE(session.sent.empty());
}

TEST_F(SameThreadValuesTest, PositionsShowOnlyForARunningSessionOnAControllerOfItsOwn) {
    // The option counts as a bit: 4 and 7 contain it, 3 does not. Systems 1 and 3 pass and 2 does
    // not. The last two rows each take away one condition, the running session or the remote one,
    // from the first row.
    const struct {
        std::int32_t options;
        bool running;
        bool remote;
        std::int32_t system;
        std::int32_t flag;
    } cases[] = {
        {4, true, true, 1, 1}, {4, true, true, 3, 1},  {7, true, true, 3, 1},  {4, true, true, 2, 0},
        {3, true, true, 1, 0}, {4, false, true, 1, 0}, {4, true, false, 1, 0},
    };
    for (const auto& c : cases) {
        view.options = c.options;
        session.running = c.running;
        session.remote = c.remote;
        session.system = c.system;
        // Cleared for each row, so the counts below belong to a single request.
        positionsAsked.clear();
        document->RequestOnlineValues(false, true);
        EXPECT_EQ(updater->GetShowPositions(), c.flag) << c.options << c.running << c.remote << c.system;
        // Each variable element asks for its position; the database variable for kind 1, number 12.
        EXPECT_EQ(positionsAsked.size(), c.flag != 0 ? 4u : 0u);
        // The flag, 0 or 1, doubles as the expected number of questions about the database
        // variable.
        EXPECT_EQ(std::ranges::count(positionsAsked, std::make_pair(1, 12)), c.flag);
    }
    // The last four rows ask for no positions, yet the text from the third row is still there: a
    // request without positions does not erase one already shown.
    EXPECT_EQ(static_cast<CFBDElemVariable&>(Element(FbdVariableKind, dbVariable)).GetDisplayText(), "ПЛК1.12");
}

TEST_F(SameThreadValuesTest, OnlyFunctionsAndExpressionsAnswerTheElementRequest) {
    // The rows build on each other, so their order matters. The record count goes 0, 0, then 2 for
    // the two outputs, 3, 4 with "x" and 5 with "k"; x2 finds "x" already there and the repeated
    // function adds nothing. A variable or a constant gets its record although the request comes
    // back unhandled, so the result must not be taken for "not added".
    const struct {
        int32_t kind;
        int32_t id;
        bool handled;
        std::size_t records;
    } cases[] = {
        {FbdFunctionKind, commented, false, 0}, {FbdSequenceOpKind, loop, false, 0},
        {FbdFunctionKind, function, true, 2},   {FbdExpressionKind, expression, true, 3},
        {FbdVariableKind, x1, false, 4},        {FbdConstantKind, constant, false, 5},
        {FbdVariableKind, x2, false, 5},        {FbdFunctionKind, function, true, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddOne(c.kind, c.id), c.handled) << c.kind << " " << c.id;
        EXPECT_EQ(updater->GetRecords().size(), c.records) << c.kind << " " << c.id;
    }
    // The function was added twice, but an element already subscribed to a record is not entered
    // again.
    EXPECT_EQ(updater->GetRecords().at(Link(FbdFunctionKind, function, 1)).subscribers.size(), 1u);
}

TEST_F(SameThreadValuesTest, ARecordAskedForIsReadAndShown) {
    // The result is ignored on purpose: a variable leaves the request unhandled and is subscribed
    // all the same.
    AddOne(FbdVariableKind, x1);
    // The record as the updater keeps it; the request reads and shows it.
    OnlineRecordUpdate update{const_cast<OnlineValueRecord*>(&updater->GetRecords().at("x")), {}};
    ASSERT_TRUE(session.SendToValueUpdater(Requests::UpdateRecord, &update));
    // The value read comes back in the request itself with the debugger's type, here the FLOAT
    // scripted for x, while the element receives the text.
    EXPECT_EQ(update.value.Type(), VT_R4);
    EXPECT_EQ(Shown(FbdVariableKind, x1), "0.1");
}

// A subscriber of the user-interface thread that handles nothing and counts the debugger's value requests that
// pass it.
class Witness : public mediator::MAbonent {
public:
    // Returning false lets the message go on to the subscriber that does answer it. The range
    // check relies on the codes of all value requests lying between these two.
    bool OnMediatorMessage(MediatorMessage& message) override {
        if (message.code >= DebugValueRequests::ReadDatabaseVariable &&
            message.code <= DebugValueRequests::WriteArrayElement)
            ++valueRequests;
        return false;
    }
    int valueRequests = 0;
};

// The updater lives on a debugger thread beside the debug manager; the document's thread waits in each send, and
// the values are in its elements when the request returns. The updater's reads go to the debug manager on its own
// thread and come back to the waiting thread no more than once, to find it.
TEST_F(DocumentOnlineValuesTest, ValuesAreReadOnTheDebuggerThreadWhileTheDocumentWaits) {
    // As in the IDE, the user-interface thread registers first.
    mediator::Mediator mediator;
    mediator.RegisterThread();
    mediator.Subscribe(session.sender);
    Witness witness;
    mediator.Subscribe(witness);
    // Set after the updater is built, so it both hands over the thread id and tells the main
    // thread that requests can be sent. It also makes updaterThread readable without a lock: that
    // is written before set_value and read after get.
    std::promise<std::uint32_t> started;
    std::uint32_t updaterThread = 0;
    std::thread debuggerThread([&] {
        mediator.RegisterThread();
        {
            // The inner scope destroys the updater and the debugger on their own thread, after the
            // message loop ends and before the thread unregisters.
            DebugManagerStandIn debugger;
            mediator.Subscribe(debugger);
            ScriptValues(debugger);
            CVariableUpdater updater(mediator);
            updaterThread = updater.GetAddress().threadId;
            started.set_value(win::GetCurrentThreadId());
            mediator.RunThreadMessageLoop();
        }
        mediator.UnregisterThread();
    });
    const std::uint32_t debuggerId = started.get_future().get();

    // Asked twice so that the limit below covers repeated requests: once the updater knows where
    // the debug manager is, the reads of the second round must not pass the document's thread
    // again.
    document->RequestOnlineValues(true, true);
    document->RequestOnlineValues(true, true);
    EXPECT_LE(witness.valueRequests, 1);
    EXPECT_EQ(updaterThread, debuggerId);
    EXPECT_NE(debuggerId, win::GetCurrentThreadId());
    EXPECT_EQ(Shown(FbdVariableKind, x2), "0.1");
    EXPECT_EQ(Shown(FbdFunctionKind, inLoop), "7");
    EXPECT_EQ(Shown(FbdFunctionKind, function, 1), "0.333333333333333");

    // The quit message ends the loop on the debugger thread. The join has to come before the rest,
    // because that thread still uses the mediator, a local of this test, until it has
    // unregistered.
    win::PostThreadMessage(debuggerId, win::WM_QUIT, 0, 0);
    debuggerThread.join();
    mediator.Unsubscribe(witness);
    mediator.Unsubscribe(session.sender);
    mediator.UnregisterThread();
}

} // namespace
} // namespace studio::testing
