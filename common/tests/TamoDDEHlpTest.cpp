/*
 * Checks the client side of table requests through TamoDDEHlp, against a peer that Serve starts
 * or, in some tests, with no server at all. A request is built in the caller's buffer by
 * StartRequest and then AddRequest, and is sent by Request, which returns the answer's length, or
 * by Poke. Failed exchanges surface as ServerNotFound, whatever the cause.
 */
#include "common/TamoDDEHlp.h"

#include "common/tests/ServerPeerFixture.h"
#include "platform/dde/TamoLink.h"

#include <chrono>

namespace {

const char* const DdeFixture = "table 0x20001 1 ВА\nfield 1 3 4 Номер\nrow 1 5\n";

class TamoDDEHlpTest : public ServerPeerFixture {
protected:
    // A table description request for 0x20001 in the buffer.
    static void DescribeTable(common::TamoDDEHlp& dde, dde::DdeBuffer buffer) {
        ASSERT_EQ(dde.StartRequest(buffer), 1);
        const auto code = Words({0x20001});
        ASSERT_EQ(dde.AddRequest(buffer, dde::DdeRequestDescriptor{100, 101, 0, 4}, code.data()), 1);
    }
};

TEST_F(TamoDDEHlpTest, RequestAndAnswerShareOneBuffer) {
    Serve(DdeFixture);
    common::TamoDDEHlp dde("Тест", "ZOZ");
    std::vector<std::uint8_t> buffer(4096);
    DescribeTable(dde, buffer);
    const int length = dde.Request(buffer, buffer);
    // The 97 bytes are one table record; the 73 and 16 before it are the block's and the item's
    // own heads.
    ASSERT_EQ(length, 73 + 16 + 97);
    // The buffer is larger than the answer, so just the filled part is parsed.
    dde::DdeBlock answer(dde::DdeConstBuffer(buffer).first(static_cast<std::size_t>(length)));
    const auto item = answer.Next();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->status, 0u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(item->data, 2), 0x20001u);
}

TEST_F(TamoDDEHlpTest, ServerThatIsNotRunningFailsAfterTheTimeOutAndTheSiteStaysUsable) {
    common::TamoDDEHlp dde("Тест", "ZOZ");
    std::vector<std::uint8_t> buffer(4096);
    DescribeTable(dde, buffer);
    try {
        dde.Request(buffer, buffer);
        FAIL() << "no server answered";
    } catch (const common::TamoDDEHlp::ServerNotFound& error) {
        EXPECT_EQ(error.ServerName(), "ZOZ");
    }
    EXPECT_THROW(dde.Poke(buffer), common::TamoDDEHlp::ServerNotFound);

    // The same dde object is used on purpose, to show that earlier failures do not spoil it.
    Serve(DdeFixture);
    DescribeTable(dde, buffer);
    EXPECT_GT(dde.Request(buffer, buffer), 0);
    // The answer has overwritten the request in the shared buffer, so it must be built again
    // before the next exchange.
    DescribeTable(dde, buffer);
    EXPECT_EQ(dde.Poke(buffer), 1);
}

TEST_F(TamoDDEHlpTest, SilentServerFailsOnceTheTimeOutHasPassed) {
    Serve(DdeFixture);
    peer_->GetFaults().silent = true;
    common::TamoDDEHlp dde("Тест", "ZOZ");
    std::vector<std::uint8_t> buffer(4096);
    DescribeTable(dde, buffer);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(dde.Request(buffer, buffer), common::TamoDDEHlp::ServerNotFound);
    // The two seconds on top leave room for a slow machine while still proving that the wait ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(common::TamoDDEHlp::TimeoutMs + 2000));
}

// A refused answer (here one that does not fit the reply buffer) is a failure exactly like no answer.
TEST_F(TamoDDEHlpTest, AnswerThatDoesNotFitIsAFailure) {
    Serve(DdeFixture);
    common::TamoDDEHlp dde("Тест", "ZOZ");
    std::vector<std::uint8_t> request(4096);
    // The answer needs 186 bytes, as in the shared buffer test, so 120 cannot hold it.
    std::vector<std::uint8_t> reply(120);
    DescribeTable(dde, request);
    EXPECT_THROW(dde.Request(request, reply), common::TamoDDEHlp::ServerNotFound);
}

TEST_F(TamoDDEHlpTest, SiteThatCannotBeOpenedNamesItself) {
    try {
        common::TamoDDEHlp dde("", "ZOZ");
        FAIL() << "an empty site name opened a site";
    } catch (const common::TamoDDEHlp::InitClientSiteFail& error) {
        EXPECT_EQ(error.SiteName(), "");
    }
}

TEST_F(TamoDDEHlpTest, RequestThatDoesNotFitTheBufferIsNotAdded) {
    common::TamoDDEHlp dde("Тест", "ZOZ");
    // Leaves 3 bytes for the 4-byte table code. The start of the block still fits, so StartRequest
    // succeeds and AddRequest is the call that refuses, leaving the block without items.
    std::vector<std::uint8_t> buffer(73 + 16 + 3);
    ASSERT_EQ(dde.StartRequest(buffer), 1);
    const auto code = Words({0x20001});
    EXPECT_EQ(dde.AddRequest(buffer, dde::DdeRequestDescriptor{100, 101, 0, 4}, code.data()), 0);
    EXPECT_EQ(dde::DdeBlock(buffer).ItemCount(), 0u);
}

} // namespace
