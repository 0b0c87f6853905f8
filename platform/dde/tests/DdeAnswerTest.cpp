/*
 * Builds a request of two items, lets a DdeAnswer reply to one and refuse the other, and reads the
 * finished answer back through DdeBlock.
 */
#include "platform/dde/DdeAnswer.h"

#include "platform/dde/TamoLink.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DdeAnswerTest, RepeatsTheHeaderWordsAndAnswersItemsInOrder) {
    std::vector<std::uint8_t> request(256);
    dde::ConstructReq(request);
    // ConstructReq writes the whole head, so the words are set after it. Each gets its own value,
    // so a swapped or dropped word shows up in the answer.
    for (std::size_t i = 0; i < dde::DdeBlock::HeaderWordCount; ++i) {
        dde::DdeBlock::WriteWord(request, dde::DdeBlock::HeaderWordsOffset + 4 * i, 0xA0 + i);
    }
    const std::vector<std::uint8_t> asked = {1, 2};
    ASSERT_EQ(dde::AddRequest(request, dde::DdeRequestDescriptor{7, 101, 0, 2}, asked.data()), 1);
    ASSERT_EQ(dde::AddRequest(request, dde::DdeRequestDescriptor{7, 102, 0, 2}, asked.data()), 1);
    dde::DdeBlock requestItems(request);
    const dde::DdeItem first = *requestItems.Next();
    const dde::DdeItem second = *requestItems.Next();

    // The 0xEE filler keeps a byte that was never written from passing for a zero, such as the
    // status of the first item.
    std::vector<std::uint8_t> answer(256, 0xEE);
    dde::DdeAnswer answers(answer, request);
    const std::vector<std::uint8_t> data = {9, 8, 7};
    answers.Reply(first, data);
    answers.Refuse(second, 5);

    dde::DdeBlock block(answer);
    ASSERT_TRUE(block.IsWellFormed());
    for (std::size_t i = 0; i < dde::DdeBlock::HeaderWordCount; ++i) {
        EXPECT_EQ(dde::DdeBlock::ReadWord(answer, dde::DdeBlock::HeaderWordsOffset + 4 * i), 0xA0 + i);
    }
    ASSERT_EQ(block.ItemCount(), 2u);
    const dde::DdeItem replied = *block.Next();
    EXPECT_EQ(replied.word1, 7u);
    EXPECT_EQ(replied.command, 101u);
    EXPECT_EQ(replied.status, 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(replied.data.begin(), replied.data.end()), data);
    // The second item was asked with 2 bytes of data; its refusal carries the status and no bytes.
    const dde::DdeItem refused = *block.Next();
    EXPECT_EQ(refused.command, 102u);
    EXPECT_EQ(refused.status, 5u);
    EXPECT_TRUE(refused.data.empty());
}

} // namespace
