#include "studio/debugging/CVariableUpdater.h"

#include "studio/debugging/tests/WriteRequestCases.h"
#include "studio/shell/OnlineValueText.h"
#include "studio/shell/mediator/Mediator.h"
#include "studio/shell/tests/DebugManagerStandIn.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio {

namespace {

using mediator::MAbonent;
using mediator::Mediator;
using mediator::MediatorMessage;

class CVariableUpdaterTest : public testing::Test {
protected:
    // The thread is registered and both abonents are subscribed before the updater is built, so a
    // debug manager can already be reached when the first message arrives.
    void SetUp() override {
        mediator_.RegisterThread();
        mediator_.Subscribe(sender_);
        mediator_.Subscribe(debugManager_);
        updater_ = std::make_unique<CVariableUpdater>(mediator_);
    }
    void TearDown() override {
        // The updater goes first, while the mediator it was built with still has this thread
        // registered.
        updater_.reset();
        mediator_.UnregisterThread();
    }

    // Returns whether some subscriber marked the broadcast as handled. That is separate from
    // success: a query for an unknown name is handled too, and its found field tells the
    // difference.
    bool Send(std::uint32_t code, void* data) {
        MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
        sender_.Send(message);
        return message.handled != 0;
    }
    // Adds a watch and then queries it through a second, blank struct, so what is returned can
    // only come from the query. Each of the two steps reads from the debug manager.
    WatchValueQuery Watch(const std::string& name) {
        WatchValueQuery add{name, {}, 0, 0};
        EXPECT_TRUE(Send(VariableUpdaterRequests::AddWatch, &add));
        WatchValueQuery query{name, {}, 0, 0};
        EXPECT_TRUE(Send(VariableUpdaterRequests::QueryWatch, &query));
        return query;
    }

    // Declared first and therefore destroyed last, after the abonents and the updater that use it.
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
    const struct {
        const char* name;
        // Requests expected from one read, in order. For x[i] the index variable comes first, as
        // 132:i:1; its answer 2 then gives 134:x:2.
        std::vector<std::string> asked;
        VARTYPE type;
        // The value read from an index variable. It stays 0 for a literal index, as in x[3], and
        // for an index that was refused.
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
        debugManager_.asked.clear();
        const WatchValueQuery query = Watch(c.name);
        // A record is found even when its value could not be read: 1x causes no request at all,
        // yet its watch exists with an empty value.
        EXPECT_EQ(query.found, 1) << c.name;
        EXPECT_EQ(query.value.Type(), c.type) << c.name;
        EXPECT_EQ(query.indexValue, c.indexValue) << c.name;
        // Once when the watch is added, once when it is queried.
        std::vector<std::string> twice = c.asked;
        // For x[i] this gives four requests, since the index variable is read again on every pass
        // and not remembered from the first.
        twice.insert(twice.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(debugManager_.asked, twice) << c.name;
    }
}

TEST_F(CVariableUpdaterTest, UnknownNamesAreNotFoundAndClearingForgetsEveryWatch) {
    debugManager_.values = {{"130:160:7", com::Variant(LONG(70))}};
    Watch("пв7");
    // The fields start out non-zero so the reply shows what was written: found must drop from 9 to
    // 0, while the value 5 must be left alone.
    WatchValueQuery unknown{"пв8", com::Variant(LONG(5)), 9, 9};
    EXPECT_TRUE(Send(VariableUpdaterRequests::QueryWatch, &unknown));
    EXPECT_EQ(unknown.found, 0);
    EXPECT_EQ(unknown.value.Get().lVal, 5);

    // A watch added twice keeps one record.
    WatchValueQuery again{"пв7", {}, 0, 0};
    Send(VariableUpdaterRequests::AddWatch, &again);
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
    // The table changes after the watches took their first values, so 71 in the record can only
    // come from the refresh.
    debugManager_.values["130:160:7"] = com::Variant(LONG(71));
    debugManager_.asked.clear();
    std::int32_t showPositions = 1;
    EXPECT_TRUE(Send(VariableUpdaterRequests::RefreshAll, &showPositions));
    EXPECT_EQ(updater_->GetShowPositions(), 1);
    // In the order of the names' bytes.
    EXPECT_EQ(debugManager_.asked, (std::vector<std::string>{"134:x:3", "130:160:7"}));
    // Looks at the record directly, because a query would read the value again and hide whether
    // the refresh had stored it.
    EXPECT_EQ(updater_->GetRecords().at("пв7").value.Get().lVal, 71);
}

TEST_F(CVariableUpdaterTest, WritesGoToTheRequestOfTheNamesKind) {
    debugManager_.values = WriteIndexValues();
    std::vector<WriteRequestCase> cases = CommonWriteCases();
    // An array element named by an index variable is the watch document's to resolve.
    cases.push_back({"x[i]", false, {}});
    // No watch is added before these writes. The x[i] case must be refused before its index
    // variable is read, hence the empty request list, although the same name can be watched.
    for (const auto& c : cases) {
        debugManager_.asked.clear();
        WatchValueWrite write{c.name, com::Variant(LONG(42))};
        EXPECT_EQ(Send(VariableUpdaterRequests::WriteValue, &write), c.written) << c.name;
        EXPECT_EQ(debugManager_.asked, c.asked) << c.name;
    }
}

// The updater keeps the address of the debug manager that answered; a debug manager that went is looked for anew.
TEST_F(CVariableUpdaterTest, ANewDebugManagerIsFoundWhenTheOldOneWent) {
    debugManager_.values = {{"130:160:7", com::Variant(LONG(70))}};
    EXPECT_EQ(Watch("пв7").value.Get().lVal, 70);
    mediator_.Unsubscribe(debugManager_);
    DebugManagerStandIn next;
    next.values = {{"130:160:7", com::Variant(LONG(71))}};
    mediator_.Subscribe(next);
    // The record made under the first debug manager is still there, so a query alone is enough,
    // and next sees exactly one request.
    WatchValueQuery query{"пв7", {}, 0, 0};
    EXPECT_TRUE(Send(VariableUpdaterRequests::QueryWatch, &query));
    EXPECT_EQ(query.value.Get().lVal, 71);
    EXPECT_EQ(next.asked, (std::vector<std::string>{"130:160:7"}));
    // next is a local and is destroyed before mediator_, so it is unsubscribed while it still
    // exists.
    mediator_.Unsubscribe(next);
}

TEST_F(CVariableUpdaterTest, OtherCodesOfTheFamilyAreNotHandled) {
    for (const std::uint32_t code : {0x50000002u, 0x50000006u, 0x5000000Au}) {
        MediatorMessage message(code, nullptr, MediatorMessage::BroadcastRequest);
        // Calls the updater directly, so the result is its own answer and no other subscriber can
        // affect it.
        EXPECT_FALSE(updater_->OnMediatorMessage(message)) << std::hex << code;
    }
}

// Builds a variant from a type tag and a raw field, for contents the plain constructors in the
// table do not give, such as a VT_BOOL holding 1 instead of VARIANT_TRUE, which is -1.
com::Variant Raw(VARTYPE type, void (*fill)(VARIANT&)) {
    VARIANT value{};
    value.vt = type;
    fill(value);
    return com::Variant(value);
}

// The table fixes 8 significant digits for FLOAT and 15 for DOUBLE: 123456789.0f needs nine digits
// before the point, so it turns to 1.2345679e+08. Any non-zero boolean shows as 1, one-byte
// integers show as numbers and not characters, and a null BSTR, an empty variant, VT_DATE and
// VT_UI4 give empty text.
TEST(OnlineValueTextTest, ValuesShowByTheirType) {
    const struct {
        com::Variant value;
        const char* text;
    } cases[] = {
        {com::Variant(SHORT(-5)), "-5"},
        {com::Variant(LONG(2000000000)), "2000000000"},
        {com::Variant(FLOAT(1.0f / 3.0f)), "0.33333334"},
        {com::Variant(FLOAT(2.5f)), "2.5"},
        {com::Variant(FLOAT(123456789.0f)), "1.2345679e+08"},
        {com::Variant(DOUBLE(1.0 / 3.0)), "0.333333333333333"},
        {com::Variant(DOUBLE(100.0)), "100"},
        {com::Variant(DOUBLE(-1e-300)), "-1e-300"},
        {com::Variant(true), "1"},
        {com::Variant(false), "0"},
        {Raw(VT_BOOL, [](VARIANT& v) { v.boolVal = 1; }), "1"},
        {Raw(VT_I1, [](VARIANT& v) { v.cVal = -3; }), "-3"},
        {Raw(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), "200"},
        {com::Variant("Насос 1"), "Насос 1"},
        {com::Variant(""), ""},
        {Raw(VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }), ""},
        {com::Variant(), ""},
        {Raw(VT_DATE, [](VARIANT& v) { v.date = 1.5; }), ""},
        {Raw(VT_UI4, [](VARIANT& v) { v.ulVal = 7; }), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOnlineValue(c.value), c.text) << c.value.Type() << " " << c.text;
    }
}

} // namespace

} // namespace studio
