/*
 * Exercises ServerByDDE, which reads a group's variables from a DDE server, against a peer that
 * serves the table text built by GroupTable. Opening asks for the table description (command 101)
 * and then for five field descriptions (102); rows (118) come in batches once a getter needs them.
 * The tests read the peer's log of exchanges to see what was asked and when. Others spoil replies,
 * change their lengths or stop the peer, and expect empty results rather than stale or foreign
 * rows.
 */
#include "studio/debugging/ServerByDDE.h"

#include "common/tests/ServerPeerFixture.h"
#include "platform/dde/DdeBlock.h"

#include <array>
#include <chrono>
#include <set>
#include <thread>

namespace debugging {
namespace {

// A group's table whose columns 0 .. last stand at the index of their field id: the texts at the text ids
// ("к<id>-<row>", textSize bytes), one-byte integers elsewhere; column 0 is the RecordID, the variable's number.
std::string GroupTable(std::uint32_t code, std::uint32_t rows, const std::set<std::uint32_t>& textIds,
                       std::uint32_t last, std::uint32_t textSize = 24) {
    // The full code is followed by its low 16 bits: 0x20001 gives "table 131073 1".
    std::string text = "table " + std::to_string(code) + " " + std::to_string(code & 0xFFFF) + " Группа\n";
    text += "field 0 3 4 RecordID\n";
    for (std::uint32_t id = 1; id <= last; ++id) {
        // Type 8 is a text and type 17 a one-byte integer. With the ids of AnalogInputs a record
        // takes 4 + 4 * 24 + 63 = 163 bytes.
        text += "field " + std::to_string(id) +
                (textIds.count(id) ? " 8 " + std::to_string(textSize) + " " : std::string(" 17 1 ")) + "п" +
                std::to_string(id) + "\n";
    }
    for (std::uint32_t n = 1; n <= rows; ++n) {
        // The row number itself fills column 0, so the values that follow start at column 1. In
        // row 2, text column 5 gets "к5-2".
        text += "row " + std::to_string(n);
        for (std::uint32_t id = 1; id <= last; ++id) {
            text += textIds.count(id) ? " к" + std::to_string(id) + "-" + std::to_string(n) : " 0";
        }
        text += "\n";
    }
    return text;
}

// Columns 5, 6, 7 and 67 are the ones GetName, GetPurpose, GetPosition and GetLongName read for
// this group.
std::string AnalogInputs(std::uint32_t rows) {
    return GroupTable(0x20001, rows, {5, 6, 7, 67}, 67);
}

class ServerByDDETest : public ServerPeerFixture {
protected:
    // The row numbers that the exchange asked for.
    std::vector<std::uint32_t> RowsAsked(std::size_t exchange) const {
        std::vector<std::uint32_t> rows;
        const auto exchanges = peer_->Exchanges();
        // An exchange that did not happen makes at() throw, which fails the test instead of
        // reading past the log.
        for (const auto& item : exchanges.at(exchange)) {
            EXPECT_EQ(item.command, 118u);
            // Each item asks for one row, whose number is the word at byte 4 of the request.
            rows.push_back(dde::DdeBlock::ReadWord(item.data, 4));
        }
        return rows;
    }
    static std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> rows;
        for (std::uint32_t r = first; r <= last; ++r) {
            rows.push_back(r);
        }
        return rows;
    }

    ServerByDDE source_;
};

TEST_F(ServerByDDETest, OpeningCostsTwoExchangesAndRowsComeInBatchesOnDemand) {
    Serve(AnalogInputs(300));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    EXPECT_EQ(source_.GetCount(), 300);
    // One item asks for the table, then a single exchange asks for all five fields: number, name,
    // purpose, position and long name.
    ASSERT_EQ(ExchangeSizes(), (std::vector<std::size_t>{1, 5}));
    EXPECT_EQ(peer_->Exchanges()[0][0].command, 101u);
    EXPECT_EQ(peer_->Exchanges()[1][0].command, 102u);

    // The first getter fetches 128 rows from the one it needs. Index 127 is row 128, the last of
    // them, so it is answered without another exchange.
    EXPECT_EQ(source_.GetName(0), "к5-1");
    EXPECT_EQ(RowsAsked(2), Range(1, 128));
    EXPECT_EQ(source_.GetNumber(127), 128);
    EXPECT_EQ(source_.GetPurpose(127), "к6-128");
    EXPECT_EQ(peer_->Exchanges().size(), 3u);

    // A batch starts at the row that is needed, not where the last one ended, and stops at the end
    // of the table: rows 201 to 300 are only 100.
    EXPECT_EQ(source_.GetName(200), "к5-201");
    EXPECT_EQ(RowsAsked(3), Range(201, 300));
    EXPECT_EQ(source_.GetPosition(299), "к7-300");
    EXPECT_EQ(source_.GetLongName(299), "к67-300");

    // Row 151 lies in the gap between the two batches. Its batch runs to 151 + 127 = 278 and so
    // asks again for rows 201 to 278, which were fetched before.
    EXPECT_EQ(source_.GetNumber(150), 151);
    EXPECT_EQ(RowsAsked(4), Range(151, 278));
    EXPECT_EQ(peer_->Exchanges().size(), 5u);
    EXPECT_EQ(source_.GetName(300), std::nullopt);

    std::vector<int> indexes;
    EXPECT_EQ(source_.GetIndexList(indexes), 300u);
    EXPECT_EQ(indexes.back(), 299);
}

TEST_F(ServerByDDETest, LongRecordsComeInBatchesThatFitTheBuffer) {
    // Records of about 4 KiB: 128 of them would not fit the exchange buffer.
    Serve(GroupTable(0x20001, 300, {5, 6, 7, 67}, 67, 1000));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    EXPECT_EQ(source_.GetName(0), "к5-1");
    const auto rows = RowsAsked(2);
    // A record takes 4 + 4 * 1000 + 63 = 4067 bytes, so 128 of them would need 520576. The test
    // gives bounds for the batch and leaves its exact size open.
    EXPECT_LT(rows.size(), 128u);
    EXPECT_GT(rows.size(), 32u);
    // The last row of the batch must be readable without a fourth exchange, which shows that the
    // whole batch arrived.
    EXPECT_EQ(source_.GetLongName(static_cast<std::int32_t>(rows.size()) - 1), "к67-" + std::to_string(rows.size()));
    EXPECT_EQ(peer_->Exchanges().size(), 3u);
}

TEST_F(ServerByDDETest, EachGroupAsksForItsOwnFieldIds) {
    // The ids stand in the order number, name, purpose, position, long name. The last one is the
    // largest, so it also sets how many columns the served table has.
    const std::pair<std::uint32_t, std::array<std::uint32_t, 5>> groups[] = {
        {0x20001, {0, 5, 6, 7, 67}}, {0x20002, {0, 5, 6, 7, 125}}, {0x20003, {0, 5, 6, 7, 47}},
        {0x20004, {0, 6, 7, 8, 48}}, {0x20009, {0, 3, 4, 5, 37}},
    };
    for (const auto& [code, ids] : groups) {
        SCOPED_TRACE(code);
        // Skips id 0, which GroupTable always writes as the integer RecordID.
        const std::set<std::uint32_t> texts(ids.begin() + 1, ids.end());
        Serve(GroupTable(code, 2, texts, ids[4]));
        ASSERT_EQ(source_.Open("ROZ", "ZOZ", static_cast<int>(code)), 1);
        const auto exchanges = peer_->Exchanges();
        ASSERT_EQ(exchanges.size(), 2u);
        for (std::size_t k = 0; k < 5; ++k) {
            // A field request carries the group code at byte 0 and the field id at byte 4.
            EXPECT_EQ(dde::DdeBlock::ReadWord(exchanges[1][k].data, 0), code);
            EXPECT_EQ(dde::DdeBlock::ReadWord(exchanges[1][k].data, 4), ids[k]);
        }
        EXPECT_EQ(source_.GetName(1), "к" + std::to_string(ids[1]) + "-2");
        EXPECT_EQ(source_.GetLongName(1), "к" + std::to_string(ids[4]) + "-2");
    }
}

TEST_F(ServerByDDETest, AnEmptyGroupNeverAsksForRows) {
    Serve(AnalogInputs(0));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    EXPECT_EQ(source_.GetCount(), 0);
    // With a count of 0 every index is out of range, so the getters must answer without asking the
    // server.
    EXPECT_EQ(source_.GetName(0), std::nullopt);
    EXPECT_EQ(source_.GetNumber(0), 0);
    EXPECT_EQ(peer_->Requests(118), 0);
}

// A server that takes seconds over a batch of rows, as a busy one does, still gets it read.
TEST_F(ServerByDDETest, ABatchOfRowsHasFiveSecondsToCome) {
    Serve(AnalogInputs(200));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    peer_->GetFaults().spoil = [](std::uint32_t command, std::vector<std::uint8_t>& data) {
        // Row 1 opens the batch, so its delay of two seconds holds up the whole exchange. Both
        // ends of the batch must still arrive, with no repeated request.
        if (command == 118 && dde::DdeBlock::ReadWord(data, 4) == 1) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
    };
    EXPECT_EQ(source_.GetName(0), "к5-1");
    EXPECT_EQ(source_.GetName(127), "к5-128");
    EXPECT_EQ(peer_->Exchanges().size(), 3u);
}

TEST_F(ServerByDDETest, AFailedItemStaysEmptyAndItsBatchIsAskedAgain) {
    Serve(AnalogInputs(3));
    // The table claims a fourth row that the server does not have.
    peer_->GetFaults().spoil = [](std::uint32_t command, std::vector<std::uint8_t>& data) {
        if (command == 101) {
            // The word at byte 82 of the table description is the row count; 4 replaces the true
            // 3.
            dde::DdeBlock::WriteWord(data, 82, 4);
        }
    };
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    ASSERT_EQ(source_.GetCount(), 4);
    // Row 4 is the last one claimed, so its batch is that row alone. The failure is not
    // remembered, and the next getter asks for the row again.
    EXPECT_EQ(source_.GetName(3), std::nullopt);
    EXPECT_EQ(RowsAsked(2), Range(4, 4));
    EXPECT_EQ(source_.GetNumber(3), 0);
    EXPECT_EQ(RowsAsked(3), Range(4, 4));
    // The batch for row 3 runs on to the claimed end and includes row 4. The item that fails there
    // must not cost row 3 its data.
    EXPECT_EQ(source_.GetName(2), "к5-3");
    EXPECT_EQ(RowsAsked(4), Range(3, 4));
}

TEST_F(ServerByDDETest, ARowOfAnotherTableIsNotTaken) {
    Serve(AnalogInputs(2));
    peer_->GetFaults().spoil = [](std::uint32_t command, std::vector<std::uint8_t>& data) {
        if (command == 118) {
            // A row reply begins with the code of its table, so this makes each row claim to
            // belong to another group.
            dde::DdeBlock::WriteWord(data, 0, 0x20002);
        }
    };
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    EXPECT_EQ(source_.GetName(0), std::nullopt);
    EXPECT_EQ(source_.GetName(1), std::nullopt);
    // Rows 1 and 2, then row 2 alone: nothing was kept from the first batch.
    EXPECT_EQ(peer_->Requests(118), 3);
}

TEST_F(ServerByDDETest, AFieldOffsetOutsideTheRecordLeavesTheRowEmpty) {
    Serve(AnalogInputs(2));
    peer_->GetFaults().spoil = [](std::uint32_t command, std::vector<std::uint8_t>& data) {
        // A field reply begins with the field id, and the word at byte 98, the last of its 102
        // bytes, is the field's offset. An offset of 5000 lies far beyond the 163-byte record.
        if (command == 102 && dde::DdeBlock::ReadWord(data, 0) == 67) {
            dde::DdeBlock::WriteWord(data, 98, 5000);
        }
    };
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    // The name's own field is intact, but one unusable field rejects the whole row.
    EXPECT_EQ(source_.GetName(0), std::nullopt);
    EXPECT_EQ(source_.GetLongName(1), std::nullopt);
}

TEST_F(ServerByDDETest, AMalformedHeaderLeavesTheSourceEmpty) {
    struct Case {
        const char* what;
        std::uint32_t tableLength;
        std::uint32_t fieldLength;
    };
    // The accepted lengths are 97 bytes for a table and 102 for a field. Each case is off by one
    // byte in one of them, and Open must fail before any row is asked for.
    const Case cases[] = {{"short table", 96, 102}, {"long table", 98, 102}, {"short field", 97, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(AnalogInputs(3));
        peer_->GetFaults().tableDescriptionLength = c.tableLength;
        peer_->GetFaults().columnDescriptionLength = c.fieldLength;
        EXPECT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 0);
        EXPECT_EQ(source_.GetCount(), 0);
        EXPECT_EQ(peer_->Requests(118), 0);
    }
}

TEST_F(ServerByDDETest, SwitchingToAGroupThatCannotBeReadShowsNoRowsOfThePreviousGroup) {
    Serve(AnalogInputs(3));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    ASSERT_EQ(source_.GetName(0), "к5-1");
    // The peer serves only 0x20001, so this header cannot be read. The old count and rows must go,
    // or they would appear under the new code.
    source_.SetGroupCode(0x20002);
    EXPECT_EQ(source_.ReadGroupHeader(), 0);
    EXPECT_EQ(source_.GetCount(), 0);
    EXPECT_EQ(source_.GetName(0), std::nullopt);

    // This code belongs to none of the five groups. Failing on it must not stop a later valid code
    // from loading over the same connection.
    source_.SetGroupCode(0x20005);
    EXPECT_EQ(source_.ReadGroupHeader(), 0);
    source_.SetGroupCode(0x20001);
    EXPECT_EQ(source_.ReadGroupHeader(), 1);
    EXPECT_EQ(source_.GetCount(), 3);
}

TEST_F(ServerByDDETest, AServerThatIsDownGivesAnEmptySource) {
    EXPECT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 0);
    EXPECT_EQ(source_.GetCount(), 0);
    EXPECT_EQ(source_.GetName(0), std::nullopt);

    // Used directly, the link reports a missing server by an exception that carries the server's
    // name, its second constructor argument; Open above returns 0 in the same situation.
    common::TamoDDEHlp link("ROZ", "ZOZ");
    std::vector<std::uint8_t> buffer(256);
    link.StartRequest(buffer);
    try {
        link.Request(buffer, buffer);
        ADD_FAILURE() << "no server answers";
    } catch (const common::TamoDDEHlp::ServerNotFound& e) {
        EXPECT_EQ(e.ServerName(), "ZOZ");
    }

    // A source that was never opened must also answer 0 here.
    ServerByDDE unopened;
    EXPECT_EQ(unopened.ReadGroupHeader(), 0);
}

TEST_F(ServerByDDETest, AServerThatStopsLeavesTheUnreadRowsEmpty) {
    Serve(AnalogInputs(3));
    ASSERT_EQ(source_.Open("ROZ", "ZOZ", 0x20001), 1);
    // The count is already known but no row is held, so the getters do try to fetch. The failed
    // exchange must end as an empty name and number 0, not as an exception.
    peer_->Stop();
    EXPECT_EQ(source_.GetName(0), std::nullopt);
    EXPECT_EQ(source_.GetNumber(2), 0);
}

} // namespace
} // namespace debugging
