#include "studio/debugging/CVariableUpdater.h"
#include "studio/debugging/tests/WriteRequestCases.h"
#include "studio/debugging/watch/CAutoVariableDoc.h"
#include "studio/debugging/watch/CVariableDoc.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/mediator/Mediator.h"
#include "studio/shell/tests/DebugManagerStandIn.h"

#include <deque>
#include <gtest/gtest.h>

namespace studio {
namespace {

// The debug manager's enumerations: the initial request answers `offers`, each next request hands out the
// following name.
class EnumeratingDebugManager : public DebugManagerStandIn {
public:
    // The message data is untyped, so the sender must pass a 32-bit integer with the initial
    // request and a VarEnumRequest with each next one. Names are taken off the queue as they are
    // handed out, so a test must set them anew for each enumeration.
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if (message.code == DebugCommands::InitAutoVarsEnum) {
            *static_cast<std::int32_t*>(message.data) = offers;
            return true;
        }
        if (message.code == DebugCommands::NextAutoVar) {
            auto& request = *static_cast<VarEnumRequest*>(message.data);
            // A 0 here ends the enumeration; the request's name is then left as it was.
            request.found = names.empty() ? 0 : 1;
            if (!names.empty()) {
                request.name = names.front();
                names.pop_front();
            }
            return true;
        }
        return DebugManagerStandIn::OnMediatorMessage(message);
    }

    std::int32_t offers = 1;
    std::deque<std::string> names;
};

class WatchDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        // The thread is registered and the manager subscribed before the updater and the document
        // are built on the mediator.
        mediator_.RegisterThread();
        mediator_.Subscribe(debugManager_);
        updater_ = std::make_unique<CVariableUpdater>(mediator_);
        document_ = std::make_unique<CVariableDoc>(mediator_, [this] { ++notices_; });
    }
    void TearDown() override {
        // Takes things down in reverse: the document, then the updater, and the thread's
        // registration last.
        document_.reset();
        updater_.reset();
        mediator_.UnregisterThread();
    }

    mediator::Mediator mediator_;
    EnumeratingDebugManager debugManager_;
    std::unique_ptr<CVariableUpdater> updater_;
    std::unique_ptr<CVariableDoc> document_;
    int notices_ = 0;
};

TEST_F(WatchDocumentTest, ValuesAreReadThroughTheUpdaterOneByOneOrAtOnce) {
    debugManager_.values = {{"132:x:1", com::Variant(LONG(7))},
                            {"132:i:1", com::Variant(SHORT(2))},
                            {"134:a:2", com::Variant(FLOAT(0.5f))}};
    const WatchedValue x = document_->GetValue("x");
    EXPECT_EQ(x.value.Type(), VT_I4);
    EXPECT_EQ(x.value.Get().lVal, 7);
    EXPECT_EQ(x.index, 0);

    // For a[i] the index variable is read first: i is 2, so the element is looked up as "134:a:2"
    // and 2 is reported as its index. "1x" cannot be read but keeps its place with an empty value,
    // so results line up with the names.
    const std::vector<WatchedValue> values = document_->GetValues({"a[i]", "x", "1x"});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].value.Type(), VT_R4);
    EXPECT_EQ(values[0].index, 2);
    EXPECT_EQ(values[1].value.Get().lVal, 7);
    EXPECT_EQ(values[2].value.Type(), VT_EMPTY);
}

TEST_F(WatchDocumentTest, WritesGoToTheRequestOfTheNamesKind) {
    debugManager_.values = WriteIndexValues();
    std::vector<WriteRequestCase> cases = CommonWriteCases();
    cases.insert(cases.end(), {
                                  {"x[k]", true, {"132:k:1", "135:x:5=3/42"}},
                                  // No element has a negative index, and an index must be a 16-bit integer.
                                  {"x[m]", true, {"132:m:1"}},
                                  {"x[n]", true, {"132:n:1"}},
                              });
    // For x[m] and x[n] the log ends after the index is read and no write request follows, yet
    // SetValue is still expected to return true and give one notice.
    for (const auto& c : cases) {
        debugManager_.asked.clear();
        notices_ = 0;
        EXPECT_EQ(document_->SetValue(c.name, com::Variant(LONG(42))), c.written) << c.name;
        EXPECT_EQ(debugManager_.asked, c.asked) << c.name;
        EXPECT_EQ(notices_, c.written ? 1 : 0) << c.name;
    }
}

TEST_F(WatchDocumentTest, TheDebuggersNamesAreTakenOnceAndWithoutItsOwn) {
    // One document serves all the cases, so each enumeration must also replace the names left
    // before it, "old" included.
    CAutoVariableDoc document(mediator_, {});
    document.AddName("old");
    // The first case drops repeats, the empty name and names with '#' at either end, and the empty
    // name does not stop the loop. An offer that yields no names still succeeds, while an offer of
    // 0 fails and leaves the list empty.
    const struct {
        std::int32_t offers;
        std::deque<std::string> names;
        bool enumerated;
        std::vector<std::string> kept;
    } cases[] = {
        {1, {"a", "b", "a", "", "#t1", "c#", "b"}, true, {"a", "b"}},
        {1, {}, true, {}},
        {0, {"a"}, false, {}},
    };
    for (const auto& c : cases) {
        debugManager_.offers = c.offers;
        debugManager_.names = c.names;
        EXPECT_EQ(document.Enumerate(DebugCommands::InitAutoVarsEnum, DebugCommands::NextAutoVar), c.enumerated);
        EXPECT_EQ(document.GetNames(), c.kept);
    }
}

// Without a debug manager nothing answers the enumeration: the names are emptied and the loop ends.
TEST_F(WatchDocumentTest, AnEnumerationNobodyServesEnds) {
    mediator_.Unsubscribe(debugManager_);
    CAutoVariableDoc document(mediator_, {});
    document.AddName("old");
    EXPECT_FALSE(document.Enumerate(DebugCommands::InitAutoVarsEnum, DebugCommands::NextAutoVar));
    EXPECT_TRUE(document.GetNames().empty());
}

} // namespace
} // namespace studio
