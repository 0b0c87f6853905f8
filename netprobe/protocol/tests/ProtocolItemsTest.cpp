/*
 * Checks the protocol's data items against memory streams: the exact bytes they write, what they
 * read back, and how they fail on short or oversized input. Written serves as the common check for
 * output, tying an item's bytes, its announced size and its check sum together, and several tests
 * compare its result with literal bytes. Reading tests feed prepared bytes through a MemoryStream,
 * where items lie back to back with nothing between them. The last test covers BufferedStream,
 * whose remaining bytes go out when it is destroyed.
 */
#include "netprobe/protocol/BinaryDataRef.h"
#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/BufferedStream.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/MemoryStream.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/StringRef.h"
#include "netprobe/protocol/StringVal.h"

#include <gtest/gtest.h>

namespace {

using namespace netprotocol;
using Bytes = std::vector<std::uint8_t>;

// Writes the item to a fresh stream and returns the bytes for comparison. The checks are
// non-fatal, so a mismatch in size or check sum is reported and the caller still gets the bytes to
// compare.
Bytes Written(const Data& item) {
    MemoryStream stream;
    EXPECT_TRUE(item.Write(stream));
    EXPECT_EQ(stream.Output().size(), item.Size());
    // The CRC must cover exactly the written bytes.
    Crc16 fromItem;
    item.AddToCrc(fromItem);
    Crc16 fromBytes;
    fromBytes.Add(stream.Output().data(), stream.Output().size());
    EXPECT_EQ(fromItem.Value(), fromBytes.Value());
    return stream.Output();
}

TEST(ProtocolItemsTest, WireFormsAreLittleEndianWithLengthsInFront) {
    // The explicit length 3 keeps the bytes after the zero; built from the literal alone, the
    // string would end at "a".
    const std::string withZero("a\0b", 3);
    const std::uint8_t block[] = {9, 8, 7};
    const struct {
        const char* name;
        std::unique_ptr<Data> item;
        Bytes bytes;
    } cases[] = {
        {"u8", std::make_unique<Numeric<std::uint8_t>>(0xAB), {0xAB}},
        {"u16", std::make_unique<Numeric<std::uint16_t>>(0x1234), {0x34, 0x12}},
        {"u32", std::make_unique<Numeric<std::uint32_t>>(0x01020304), {0x04, 0x03, 0x02, 0x01}},
        {"empty string", std::make_unique<StringVal>(), {0x00, 0x00}},
        {"string with a zero byte", std::make_unique<StringVal>(withZero), {0x03, 0x00, 'a', 0x00, 'b'}},
        {"empty block", std::make_unique<BinaryDataVal>(), {0x00, 0x00, 0x00, 0x00}},
        {"block", std::make_unique<BinaryDataVal>(block, 3), {0x03, 0x00, 0x00, 0x00, 9, 8, 7}},
        {"block by reference",
         std::make_unique<BinaryDataRef>(static_cast<const void*>(block), 3),
         {0x03, 0x00, 0x00, 0x00, 9, 8, 7}},
        {"empty list", std::make_unique<DataList<StringVal>>(), {0x00, 0x00}},
        {"list",
         std::make_unique<DataList<StringVal>>(std::vector<StringVal>{StringVal("ab"), StringVal()}),
         {0x02, 0x00, 0x02, 0x00, 'a', 'b', 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(*c.item), c.bytes);
    }
}

TEST(ProtocolItemsTest, ReadsGiveBackWhatWasWritten) {
    const std::string withZero("\0x\xff", 3);
    StringVal sentString(withZero);
    const std::uint8_t block[] = {1, 2, 3, 4, 5};
    BinaryDataVal sentBlock(block, 5);
    DataList<StringVal> sentList(std::vector<StringVal>{StringVal("один"), StringVal(), StringVal(withZero)});

    // Four items are written without separators, so the reads below must keep this order, and a
    // read that took a byte too many or too few would spoil the next one.
    MemoryStream input([&] {
        MemoryStream stream;
        sentString.Write(stream);
        sentBlock.Write(stream);
        sentList.Write(stream);
        sentString.Write(stream);
        return stream.Output();
    }());

    StringVal stringVal("old text is replaced");
    ASSERT_TRUE(stringVal.Read(input));
    EXPECT_EQ(stringVal.Value(), withZero);
    // Three content bytes plus the two of the length field.
    EXPECT_EQ(stringVal.Size(), 5u);

    BinaryDataVal blockVal(block, 1);
    ASSERT_TRUE(blockVal.Read(input));
    EXPECT_EQ(blockVal.Value(), Bytes(block, block + 5));

    DataList<StringVal> list(std::vector<StringVal>{StringVal("stale")});
    ASSERT_TRUE(list.Read(input));
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].Value(), "один");
    EXPECT_EQ(list.Items()[1].Value(), "");
    EXPECT_EQ(list.Items()[2].Value(), withZero);

    // The second copy of sentString is read through StringRef, which shows that it accepts the
    // form StringVal writes and replaces the caller's old text.
    std::string target = "stale";
    StringRef stringRef(target);
    ASSERT_TRUE(stringRef.Read(input));
    EXPECT_EQ(target, withZero);
    EXPECT_EQ(input.UnreadSize(), 0u);
}

TEST(ProtocolItemsTest, ReferenceNumbersStoreIntoTheCallersVariable) {
    MemoryStream input(Bytes{0x78, 0x56, 0x34, 0x12});
    std::uint32_t value = 0;
    NumericRef<std::uint32_t> item(value);
    ASSERT_TRUE(item.Read(input));
    EXPECT_EQ(value, 0x12345678u);
    // The same item now writes from the variable it has just filled, so the input bytes must come
    // out again.
    EXPECT_EQ(Written(item), (Bytes{0x78, 0x56, 0x34, 0x12}));
}

TEST(ProtocolItemsTest, BlockByReferenceTakesOnlyItsOwnSize) {
    std::uint8_t buffer[3] = {};
    const struct {
        const char* name;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"same size", {0x03, 0x00, 0x00, 0x00, 1, 2, 3}, true},
        {"longer", {0x04, 0x00, 0x00, 0x00, 1, 2, 3, 4}, false},
        {"shorter", {0x02, 0x00, 0x00, 0x00, 1, 2}, false},
        {"cut short", {0x03, 0x00, 0x00, 0x00, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream input(c.bytes);
        BinaryDataRef item(static_cast<void*>(buffer), sizeof buffer);
        EXPECT_EQ(item.Read(input), c.read);
    }
    // The buffer is shared by all cases, so the 3 stored by the first case must still be there
    // after the three failed reads.
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[2], 3);
}

TEST(ProtocolItemsTest, ShortInputFailsEveryKind) {
    // One byte is less than any length or number here needs: two bytes for the number, the string
    // and the list count, four for the block.
    const Bytes oneByte = {0x05};
    std::uint16_t number = 0;
    NumericRef<std::uint16_t> numberItem(number);
    StringVal stringItem;
    BinaryDataVal blockItem;
    DataList<StringVal> listItem;
    for (Data* item : std::initializer_list<Data*>{&numberItem, &stringItem, &blockItem, &listItem}) {
        MemoryStream input(oneByte);
        EXPECT_FALSE(item->Read(input));
    }
    // A list stops at its first broken string and keeps those read before it.
    MemoryStream input(Bytes{0x02, 0x00, 0x01, 0x00, 'x', 0x05, 0x00, 'y'});
    // The count promises two strings. "x" is complete, but the second announces five bytes and
    // only 'y' follows; the size of 2 below therefore includes the broken string.
    EXPECT_FALSE(listItem.Read(input));
    ASSERT_EQ(listItem.Items().size(), 2u);
    EXPECT_EQ(listItem.Items()[0].Value(), "x");
}

TEST(ProtocolItemsTest, StringTooLongForItsLengthIsNotWritten) {
    // 65536 is one more than a 16-bit length can hold. The write is refused before the length goes
    // out, so the stream stays empty; 65535 bytes still fit and give 65537 with the length field.
    StringVal item(std::string(65536, 'x'));
    MemoryStream stream;
    EXPECT_FALSE(item.Write(stream));
    EXPECT_TRUE(stream.Output().empty());
    EXPECT_TRUE(Written(StringVal(std::string(65535, 'x'))).size() == 65537);
}

TEST(BufferedStreamTest, FlushWritesOnceAndKeepsWhatTheTargetRefused) {
    MemoryStream target;
    target.LimitOutput(3);
    {
        // The inner scope ends the buffered stream's life before the final check, while the target
        // lives on to receive the rest.
        BufferedStream buffered(target);
        EXPECT_TRUE(buffered.Flush());
        EXPECT_EQ(buffered.Write("abcde", 5), 5u);
        EXPECT_TRUE(target.Output().empty());
        // The target takes only three of the five bytes, so the flush reports failure although
        // "abc" has already gone out.
        EXPECT_FALSE(buffered.Flush());
        EXPECT_EQ(target.Output().size(), 3u);
        // The limit must be raised before the scope closes, or the destructor's attempt would find
        // no room for "de".
        target.LimitOutput(5);
    }
    // The destructor tried once more with the two bytes left.
    EXPECT_EQ(target.Output(), (Bytes{'a', 'b', 'c', 'd', 'e'}));
}

} // namespace
