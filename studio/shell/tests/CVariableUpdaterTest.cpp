#include "studio/shell/CVariableUpdater.h"

#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/Mediator.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace studio {

namespace {

using mediator::MAbonent;
using mediator::Mediator;
using mediator::MediatorMessage;
namespace Requests = DebugValueRequests;

// The debug manager's side: answers reads from a table keyed by the request's fields and records every
// request as "code:fields" (a write with its value's type and integer).
class DebugManagerStandIn : public MAbonent {
public:
    bool OnMediatorMessage(MediatorMessage& message) override {
        // Keys begin with the low byte of the code in decimal, such as 128 for a database read.
        const std::string code = std::to_string(message.code & 0xFF);
        std::string key;
        com::Variant* value = nullptr;
        switch (message.code) {
        case Requests::ReadDatabaseVariable:
        case Requests::WriteDatabaseVariable: {
            auto& request = *static_cast<DatabaseValueRequest*>(message.data);
            key = code + ":" + std::to_string(request.type) + ":" + std::to_string(request.number) + ":" +
                  std::to_string(request.attribute);
            value = &request.value;
            break;
        }
        case Requests::ReadInternalVariable:
        case Requests::WriteInternalVariable: {
            auto& request = *static_cast<InternalValueRequest*>(message.data);
            key = code + ":" + std::to_string(request.type) + ":" + std::to_string(request.number);
            value = &request.value;
            break;
        }
        case Requests::ReadVariableByName:
        case Requests::WriteVariableByName: {
            auto& request = *static_cast<VariableValueRequest*>(message.data);
            // Only a read by name has its flag in the key: a read gives "132:k:1", a write "133:y"
            // before its value is added.
            key = code + ":" + request.name +
                  (message.code == Requests::ReadVariableByName ? ":" + std::to_string(request.flag) : std::string());
            value = &request.value;
            break;
        }
        case Requests::ReadArrayElement:
        case Requests::WriteArrayElement: {
            auto& request = *static_cast<ArrayValueRequest*>(message.data);
            key = code + ":" + request.name + ":" + std::to_string(request.index);
            value = &request.value;
            break;
        }
        default:
            return false;
        }
        // Write codes are odd, read codes even. A write of LONG 42 appends "=3/42", 3 being VT_I4.
        // A read without an entry in the table leaves the request's value as it came, yet still
        // counts as handled and is logged.
        if ((message.code & 1) != 0) {
            key += "=" + std::to_string(value->Type()) + "/" + std::to_string(value->Get().lVal);
        } else if (const auto answer = values.find(key); answer != values.end()) {
            *value = answer->second;
        }
        asked.push_back(key);
        return true;
    }

    std::map<std::string, com::Variant> values;
    std::vector<std::string> asked;
};

class CVariableUpdaterTest : public testing::Test {
protected:
    // The thread is registered before anyone subscribes, and the updater is created last, when the
    // debug manager is already listening.
    void SetUp() override {
        mediator_.RegisterThread();
        mediator_.Subscribe(sender_);
        mediator_.Subscribe(debugManager_);
        updater_ = std::make_unique<CVariableUpdater>(mediator_);
    }
    void TearDown() override {
        // The updater has to go while the thread is still registered; left to the member's
        // destructor, it would be destroyed only after UnregisterThread.
        updater_.reset();
        mediator_.UnregisterThread();
    }

    // The result tells whether a receiver marked the message as handled. Answers come back in the
    // structure behind data, so it has to outlive the call.
    bool Send(std::uint32_t code, void* data) {
        MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
        sender_.Send(message);
        return message.handled != 0;
    }
    WatchValueQuery Watch(const std::string& name) {
        WatchValueQuery add{name, {}, 0, 0};
        EXPECT_TRUE(Send(VariableUpdaterRequests::AddWatch, &add));
        // A fresh structure is used for the query, so what is returned comes from the query and
        // not from the add.
        WatchValueQuery query{name, {}, 0, 0};
        EXPECT_TRUE(Send(VariableUpdaterRequests::QueryWatch, &query));
        return query;
    }

    // Declared first and so destroyed last, after the subscribers that were handed to it.
    Mediator mediator_;
    MAbonent sender_;
    DebugManagerStandIn debugManager_;
    std::unique_ptr<CVariableUpdater> updater_;
};

TEST_F(CVariableUpdaterTest, WatchedNamesAreReadByTheirKind) {
    debugManager_.values = {
        {"128:512:12:5", com::Variant(FLOAT(1.5f))}, {"130:160:7", com::Variant(LONG(70))},
        {"132:Насос:1", com::Variant(true)},         {"134:x:3", com::Variant(SHORT(33))},
        {"132:i:1", com::Variant(SHORT(2))},         {"134:x:2", com::Variant(SHORT(22))},
        {"132:m:1", com::Variant(SHORT(-1))},        {"132:k:1", com::Variant(SHORT(-3))},
        {"130:162:-3", com::Variant(LONG(-30))},     {"132:n:1", com::Variant(LONG(4))},
        {"128:512:4:2", com::Variant(DOUBLE(0.25))}, {"132:j:1", com::Variant(SHORT(4))},
    };
    // Here asked lists the requests of a single read. A variable index is read first because its
    // value goes into the second request: i holds 2, so "x[i]" asks for "134:x:2". Only an index
    // variable that led to a read shows up in indexValue; the literal in "x[3]" leaves it 0.
    const struct {
        const char* name;
        std::vector<std::string> asked;
        VARTYPE type;
        std::int32_t indexValue;
    } cases[] = {
        {"ВА12.а5", {"128:512:12:5"}, VT_R4, 0},
        {"пв7", {"130:160:7"}, VT_I4, 0},
        {"Насос", {"132:Насос:1"}, VT_BOOL, 0},
        {"x[3]", {"134:x:3"}, VT_I2, 0},
        {"x[i]", {"132:i:1", "134:x:2"}, VT_I2, 2},
        // An array index below zero reads nothing; a prefixed variable's number may be negative.
        {"x[m]", {"132:m:1"}, VT_EMPTY, 0},
        {"пц[k]", {"132:k:1", "130:162:-3"}, VT_I4, -3},
        // Only a 16-bit integer serves as an index.
        {"тс[n]", {"132:n:1"}, VT_EMPTY, 0},
        {"ва[j].а2", {"132:j:1", "128:512:4:2"}, VT_R8, 4},
        {"1x", {}, VT_EMPTY, 0},
    };
    for (const auto& c : cases) {
        // Watches of earlier cases stay recorded, so the exact comparison below also shows that
        // adding or querying one name does not read the others.
        debugManager_.asked.clear();
        const WatchValueQuery query = Watch(c.name);
        // Being found means that the name is watched, not that it has a value: even "1x", which
        // causes no request, is found.
        EXPECT_EQ(query.found, 1) << c.name;
        EXPECT_EQ(query.value.Type(), c.type) << c.name;
        EXPECT_EQ(query.indexValue, c.indexValue) << c.name;
        // Once when the watch is added, once when it is queried.
        std::vector<std::string> twice = c.asked;
        twice.insert(twice.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(debugManager_.asked, twice) << c.name;
    }
}

TEST_F(CVariableUpdaterTest, UnknownNamesAreNotFoundAndClearingForgetsEveryWatch) {
    debugManager_.values = {{"130:160:7", com::Variant(LONG(70))}};
    Watch("пв7");
    // The fields are filled beforehand to show what a failed query changes: found becomes 0, while
    // the value keeps its 5. The message itself is still handled.
    WatchValueQuery unknown{"пв8", com::Variant(LONG(5)), 9, 9};
    EXPECT_TRUE(Send(VariableUpdaterRequests::QueryWatch, &unknown));
    EXPECT_EQ(unknown.found, 0);
    EXPECT_EQ(unknown.value.Get().lVal, 5);

    // A watch added twice keeps one record.
    WatchValueQuery again{"пв7", {}, 0, 0};
    Send(VariableUpdaterRequests::AddWatch, &again);
    // One record also means that querying "пв8" did not create one.
    EXPECT_EQ(updater_->GetRecords().size(), 1u);

    EXPECT_TRUE(Send(VariableUpdaterRequests::ClearAll, nullptr));
    WatchValueQuery query{"пв7", {}, 0, 0};
    Send(VariableUpdaterRequests::QueryWatch, &query);
    EXPECT_EQ(query.found, 0);
}

TEST_F(CVariableUpdaterTest, RefreshReadsEveryRecordAndKeepsTheFlag) {
    debugManager_.values = {{"130:160:7", com::Variant(LONG(70))}, {"134:x:3", com::Variant(SHORT(33))}};
    Watch("x[3]");
    Watch("пв7");
    // The value changes after the watch has read 70, so the 71 expected below can only come from
    // the refresh.
    debugManager_.values["130:160:7"] = com::Variant(LONG(71));
    debugManager_.asked.clear();
    // The message's data is the flag itself, which the updater keeps after the refresh.
    std::int32_t showPositions = 1;
    EXPECT_TRUE(Send(VariableUpdaterRequests::RefreshAll, &showPositions));
    EXPECT_EQ(updater_->GetShowPositions(), 1);
    // In the order of the names' bytes.
    EXPECT_EQ(debugManager_.asked, (std::vector<std::string>{"134:x:3", "130:160:7"}));
    EXPECT_EQ(updater_->GetRecords().at("пв7").value.Get().lVal, 71);
}

TEST_F(CVariableUpdaterTest, WritesGoToTheRequestOfTheNamesKind) {
    debugManager_.values = {{"132:k:1", com::Variant(SHORT(5))}, {"132:n:1", com::Variant(LONG(5))}};
    // A database name without an attribute sends -1 in its place. A variable index is read before
    // the write: k holds 5, so "пц[k]" writes to number 5. An array element with a variable index
    // can be watched but not written, and is refused before its index is read.
    const struct {
        const char* name;
        bool handled;
        std::vector<std::string> asked;
    } cases[] = {
        {"ва3", true, {"129:512:3:-1=3/42"}},
        {"тч2", true, {"131:242:2=3/42"}},
        {"y", true, {"133:y=3/42"}},
        {"x[3]", true, {"135:x:3=3/42"}},
        {"пц[k]", true, {"132:k:1", "131:162:5=3/42"}},
        {"ва[k].а1", true, {"132:k:1", "129:512:5:1=3/42"}},
        // An index that is no 16-bit integer writes nothing, but the name was one to write.
        {"ва[n]", true, {"132:n:1"}},
        {"x[i]", false, {}},
        {"1x", false, {}},
    };
    for (const auto& c : cases) {
        debugManager_.asked.clear();
        // None of these names was added as a watch; writing does not depend on a record.
        WatchValueWrite write{c.name, com::Variant(LONG(42))};
        EXPECT_EQ(Send(VariableUpdaterRequests::WriteValue, &write), c.handled) << c.name;
        EXPECT_EQ(debugManager_.asked, c.asked) << c.name;
    }
}

TEST_F(CVariableUpdaterTest, OtherCodesOfTheFamilyAreNotHandled) {
    for (const std::uint32_t code : {0x50000002u, 0x50000006u, 0x5000000Au}) {
        // The updater is called directly, so the result is its own answer. The data is null, so
        // these codes have to be turned down before any data is read.
        MediatorMessage message(code, nullptr, MediatorMessage::BroadcastRequest);
        EXPECT_FALSE(updater_->OnMediatorMessage(message)) << std::hex << code;
    }
}

} // namespace

} // namespace studio
