/*
 * Checks the bytes of protocol frames: a two-byte code, a four-byte length covering the items
 * alone, the items and a two-byte CRC, each number low byte first. Messages are sent into a
 * MemoryStream and compared with known bytes, and the same bytes are read back into a second
 * message that must be given its items before the body is read. Damaged frames must yield the
 * right FrameStatus and leave the stream at a stated place. The last tests walk the command
 * layouts, whose item kinds decide what a message of a given code carries.
 */
#include "netprobe/protocol/ProtocolMessage.h"

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/MemoryStream.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolCommands.h"
#include "netprobe/protocol/StringVal.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace netprotocol;
using Bytes = std::vector<std::uint8_t>;

// A failed Send is recorded without stopping the test, so the comparison that follows still shows
// which bytes got out.
Bytes Sent(const ProtocolMessage& message) {
    MemoryStream stream;
    EXPECT_TRUE(message.Send(stream));
    return stream.Output();
}

TEST(Crc16Test, DigitsGiveModbusValueWithBytesSwapped) {
    Crc16 crc;
    crc.Add("123456789", 9);
    // The usual Modbus check value for these nine digits is 0x4B37; here its two bytes stand the
    // other way round.
    EXPECT_EQ(crc.Value(), 0x374B);
}

TEST(Crc16Test, SetSplitsTheValueIntoTheRegisterBytes) {
    Crc16 crc(0x1234);
    EXPECT_EQ(crc.Value(), 0x1234);
    // Set must replace 0x1234 entirely. Adding 0x31, the character '1', then has to match a fresh
    // Crc16, so the default start is Initial and both forms of Add work alike.
    crc.Set(Crc16::Initial);
    crc.Add(std::uint8_t{0x31});
    Crc16 whole;
    whole.Add("1", 1);
    EXPECT_EQ(crc.Value(), whole.Value());
}

// Frames whose bytes are known: each is built, compared byte for byte, then received into a message that
// expects the same items, which must give back the values.
struct GoldenFrame {
    const char* name;
    std::uint16_t code;
    // Held in 32 bits and narrowed by a cast in the test, so a value must fit eight bits here and
    // sixteen in u16Items. On the wire the u8 items come before the u16 ones.
    std::vector<std::uint32_t> u8Items;
    std::vector<std::uint32_t> u16Items;
    Bytes bytes;
};

TEST(ProtocolMessageTest, GoldenFramesBothWays) {
    // The last frame traced: 07 00 is code 7, 03 00 00 00 the size of the items, 01 the byte item,
    // 03 00 the word 3 and F0 4E the CRC.
    const GoldenFrame frames[] = {
        {"keep-alive", commands::KeepAlive, {}, {}, {0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x06}},
        {"debug mode 1", commands::SetDebugMode, {1}, {}, {0x0E, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xC0, 0x08}},
        {"program count request",
         commands::GetProgramCount,
         {1},
         {},
         {0x07, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xC0, 0x91}},
        {"program count reply",
         commands::GetProgramCount,
         {1},
         {3},
         {0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4E}},
    };
    for (const GoldenFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        ProtocolMessage message(frame.code);
        for (auto value : frame.u8Items) {
            message.Add<Numeric<std::uint8_t>>(static_cast<std::uint8_t>(value));
        }
        for (auto value : frame.u16Items) {
            message.Add<Numeric<std::uint16_t>>(static_cast<std::uint16_t>(value));
        }
        EXPECT_EQ(Sent(message), frame.bytes);
        // The CRC ends the frame low byte first, so F0 4E reads as 0x4EF0. The shift binds tighter
        // than the OR and works on an int, which keeps the high byte.
        EXPECT_EQ(message.Crc(), frame.bytes[frame.bytes.size() - 2] | frame.bytes.back() << 8);

        // The code 0 is replaced by the one that Receive reads from the frame.
        ProtocolMessage received(0);
        std::vector<std::uint8_t> u8Values(frame.u8Items.size());
        std::vector<std::uint16_t> u16Values(frame.u16Items.size());
        // NumericRef writes through the reference it is given. The loop must therefore take the
        // elements by reference, and the vectors need their final size beforehand, as growing
        // could move the elements away from the items.
        for (auto& value : u8Values) {
            received.Add<NumericRef<std::uint8_t>>(value);
        }
        for (auto& value : u16Values) {
            received.Add<NumericRef<std::uint16_t>>(value);
        }
        MemoryStream input(frame.bytes);
        ASSERT_TRUE(received.Receive(input));
        EXPECT_EQ(received.Code(), frame.code);
        EXPECT_EQ(std::vector<std::uint32_t>(u8Values.begin(), u8Values.end()), frame.u8Items);
        EXPECT_EQ(std::vector<std::uint32_t>(u16Values.begin(), u16Values.end()), frame.u16Items);
        EXPECT_EQ(input.UnreadSize(), 0u);
    }
}

TEST(ProtocolMessageTest, ErrorRepliesBothWays) {
    // An error reply has the code 0xFFFF, the length 2 and the number as its only item: 27 travels
    // as 1B 00.
    const struct {
        std::uint16_t number;
        Bytes bytes;
        const char* text;
    } replies[] = {
        {27, {0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x12, 0x0B}, "Команда не реализована."},
        {7,
         {0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0xD2, 0x03},
         "Неправильный идентификатор среды исполнения."},
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.number);
        MemoryStream output;
        ASSERT_TRUE(SendErrorReply(reply.number, output));
        EXPECT_EQ(output.Output(), reply.bytes);

        // The reply was prepared for other items; an error reply leaves them alone.
        std::uint16_t untouched = 0x5555;
        ProtocolMessage received(0);
        // This item is as wide as an error number, so a reply stored here by mistake would pass
        // the length check and show up as 27 or 7 in untouched.
        received.Add<NumericRef<std::uint16_t>>(untouched);
        MemoryStream input(reply.bytes);
        ASSERT_TRUE(received.Receive(input));
        EXPECT_TRUE(received.IsErrorReply());
        EXPECT_EQ(received.ErrorNumber(), reply.number);
        EXPECT_EQ(ProtocolErrorText(received.ErrorNumber()), reply.text);
        EXPECT_EQ(untouched, 0x5555);
    }
}

// The added bytes lie behind the CRC and belong to no frame; how many stay unread tells whether
// the stream was drained.
Bytes WithTrailer(Bytes frame) {
    frame.insert(frame.end(), {0xAA, 0xBB, 0xCC});
    return frame;
}

struct BadFrame {
    const char* name;
    Bytes bytes;
    FrameStatus status;
};

// The reply of GetProgramCount, broken in the ways a peer can break it. A frame with a bad length or CRC is
// drained, the three bytes behind it included.
TEST(ProtocolMessageTest, BadRepliesFailAndDrainWhenTheFrameIsKnownBad) {
    // The expected items take three bytes, one for the part and two for the count, so the lengths
    // 4 and 2 both miss. The frames cut short have no trailer because it would fill the gap: AA
    // would become the high byte of the count.
    const BadFrame frames[] = {
        {"length one more than the items",
         WithTrailer({0x07, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4E}), FrameStatus::BadLength},
        {"length one less than the items",
         WithTrailer({0x07, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4E}), FrameStatus::BadLength},
        {"wrong crc", WithTrailer({0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0xF0, 0x4F}),
         FrameStatus::BadCrc},
        {"item cut short", {0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x03}, FrameStatus::Broken},
        {"length cut short", {0x07, 0x00, 0x03, 0x00}, FrameStatus::Broken},
        {"error reply with another length", WithTrailer({0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x12, 0x0B}),
         FrameStatus::BadLength},
    };
    for (const BadFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        std::uint8_t rtePart = 0;
        std::uint16_t count = 0;
        ProtocolMessage reply(0);
        reply.Add<NumericRef<std::uint8_t>>(rtePart);
        reply.Add<NumericRef<std::uint16_t>>(count);
        MemoryStream input(frame.bytes);
        // Even the shortest frame holds its whole code, so the failure has to come from
        // ReceiveBody.
        ASSERT_TRUE(reply.ReceiveCode(input));
        EXPECT_EQ(reply.ReceiveBody(input), frame.status);
        EXPECT_EQ(input.UnreadSize(), 0u);

        // The same bytes again through Receive, which reports only success or failure. It needs a
        // new stream, as the first has been read to its end.
        ProtocolMessage again(0);
        again.Add<NumericRef<std::uint8_t>>(rtePart);
        again.Add<NumericRef<std::uint16_t>>(count);
        MemoryStream second(frame.bytes);
        EXPECT_FALSE(again.Receive(second));
    }
}

TEST(ProtocolMessageTest, ErrorReplyWithWrongCrcFailsButKeepsItsNumberAndTheFollowingBytes) {
    MemoryStream input(WithTrailer({0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x12, 0x0C}));
    ProtocolMessage reply(0);
    ASSERT_TRUE(reply.ReceiveCode(input));
    EXPECT_EQ(reply.ReceiveBody(input), FrameStatus::BadCrc);
    EXPECT_EQ(reply.ErrorNumber(), 27);
    // Unlike a frame of ordinary items with a wrong CRC, an error reply is not drained, so the
    // three bytes of the trailer remain.
    EXPECT_EQ(input.UnreadSize(), 3u);
}

// A block that claims far more bytes than the frame declares fails on the declared length, having taken no more
// memory than one piece of a read.
TEST(ProtocolMessageTest, ItemLongerThanTheDeclaredLengthIsABadLength) {
    // The declared length is 0x0B, 11 bytes: two for the program, one for the type, four for the
    // address and four for the size of the block. That size is 0xFFFFFFF0, yet no declared byte is
    // left for its contents.
    const Bytes frame = WithTrailer({0x1F, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x07, 0x00, 0x00, 0x00, 0xF0,
                                     0xFF, 0xFF, 0xFF, 0x00, 0x00});
    ProtocolMessage reply(0);
    std::uint16_t program = 0;
    std::uint8_t dataType = 0;
    std::uint32_t address = 0;
    reply.Add<NumericRef<std::uint16_t>>(program);
    reply.Add<NumericRef<std::uint8_t>>(dataType);
    reply.Add<NumericRef<std::uint32_t>>(address);
    const auto& value = reply.Add<BinaryDataVal>();
    MemoryStream input(frame);
    ASSERT_TRUE(reply.ReceiveCode(input));
    EXPECT_EQ(reply.ReceiveBody(input), FrameStatus::BadLength);
    EXPECT_EQ(input.UnreadSize(), 0u);
    // Capacity rather than size, so that a buffer taken in advance and emptied after the failure
    // would be noticed too.
    EXPECT_LE(value.Value().capacity(), 65536u);
    // Items ahead of the failing one are already stored, so a failed receive can still change the
    // caller's variables.
    EXPECT_EQ(program, 1);
    EXPECT_EQ(dataType, 2);
    EXPECT_EQ(address, 7u);
}

// Even within a huge declared length, memory follows the bytes that arrive, not the promise.
TEST(ProtocolMessageTest, BlockPromisingMoreThanArrivesFailsWithoutTakingItsMemory) {
    // The block's 0xFFFFFFF0 bytes and its four size bytes fit the declared 0xFFFFFFFF, so the
    // length check cannot stop it. Only two bytes follow, and the failure must come from the
    // stream running out.
    const Bytes frame = {0x1E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 0x01, 0x02};
    ProtocolMessage reply(0);
    const auto& value = reply.Add<BinaryDataVal>();
    MemoryStream input(frame);
    EXPECT_FALSE(reply.Receive(input));
    EXPECT_LE(value.Value().size(), 65536u);
}

TEST(ProtocolMessageTest, SendFailsWhenTheTargetTakesLessThanTheFrame) {
    ProtocolMessage request(commands::GetProgramCount);
    request.Add<Numeric<std::uint8_t>>(1);
    MemoryStream stream;
    // The whole frame takes nine bytes: two of code, four of length, one item and two of CRC. The
    // output stops inside the length, and the five bytes already written stay there.
    stream.LimitOutput(5);
    EXPECT_FALSE(request.Send(stream));
    EXPECT_EQ(stream.Output().size(), 5u);
}

TEST(ProtocolMessageTest, NullItemIsIgnored) {
    ProtocolMessage request(commands::KeepAlive);
    request.AddItem(nullptr);
    EXPECT_TRUE(request.Items().empty());
    EXPECT_EQ(Sent(request), (Bytes{0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x06}));
}

TEST(ProtocolErrorTextTest, NumbersWithoutTextAreALinkError) {
    const std::pair<std::uint16_t, const char*> texts[] = {
        {0, "Ошибка связи."},
        {1, "Неизвестный идентификатор команды."},
        {2, "Несовпадение контрольной суммы."},
        {29, "Ошибка при вызове функции ядра VELMORа."},
        {35, "Нет доступа к удаленной отладке."},
        {36, "Ошибка связи."},
        {0xFFFF, "Ошибка связи."},
    };
    for (const auto& [number, text] : texts) {
        EXPECT_EQ(ProtocolErrorText(number), text) << number;
    }
    // Numbers in the list give an empty message, and 0 is no exception. A number outside it, such
    // as 27 against {35}, gives its text.
    EXPECT_EQ(ProtocolErrorMessage({35, 0}, 35), "");
    EXPECT_EQ(ProtocolErrorMessage({35, 0}, 0), "");
    EXPECT_EQ(ProtocolErrorMessage({35}, 27), "Команда не реализована.");
}

// A serving side reads the code, looks up what the request carries and reads the rest. Every request and
// every reply layout must survive a round trip through frames built from empty items.
TEST(ProtocolCommandsTest, EveryLayoutRoundTripsThroughAFrame) {
    // The codes run from 1 to 48 without a gap. A command added at the end has to move this bound
    // and the check of 49 below.
    for (std::uint16_t code = 1; code <= 48; ++code) {
        const CommandLayout* layout = FindCommandLayout(code);
        ASSERT_NE(layout, nullptr) << code;
        EXPECT_EQ(layout->code, code);
        for (auto kinds : {layout->request, layout->reply}) {
            ProtocolMessage message(code);
            for (ItemKind kind : kinds) {
                message.AddItem(MakeItem(kind));
            }
            const Bytes bytes = Sent(message);

            MemoryStream input(bytes);
            ProtocolMessage received(0);
            // The code comes first because it selects the items, and these must be in place before
            // ReceiveBody compares their size with the declared length.
            ASSERT_TRUE(received.ReceiveCode(input));
            EXPECT_EQ(received.Code(), code);
            for (ItemKind kind : kinds) {
                received.AddItem(MakeItem(kind));
            }
            EXPECT_EQ(received.ReceiveBody(input), FrameStatus::Complete) << layout->name;
            EXPECT_EQ(input.UnreadSize(), 0u);
        }
    }
    EXPECT_EQ(FindCommandLayout(0), nullptr);
    EXPECT_EQ(FindCommandLayout(49), nullptr);
    EXPECT_EQ(FindCommandLayout(ProtocolMessage::ErrorReplyCode), nullptr);
}

TEST(ProtocolCommandsTest, LayoutsOfTheWorkedExamples) {
    const CommandLayout* count = FindCommandLayout(commands::GetProgramCount);
    EXPECT_EQ(count->name, "GetProgramCount");
    EXPECT_EQ(std::vector<ItemKind>(count->request.begin(), count->request.end()), std::vector{ItemKind::U8});
    // The outer parentheses keep the comma between the braces from splitting the macro's argument.
    EXPECT_EQ(std::vector<ItemKind>(count->reply.begin(), count->reply.end()),
              (std::vector{ItemKind::U8, ItemKind::U16}));
    const CommandLayout* write = FindCommandLayout(commands::WriteFile);
    EXPECT_EQ(write->request.back(), ItemKind::Bytes);
    EXPECT_EQ(write->reply.back(), ItemKind::U32);
    EXPECT_TRUE(FindCommandLayout(commands::KeepAlive)->request.empty());
    EXPECT_EQ(FindCommandLayout(commands::GetRollingMessages)->reply.back(), ItemKind::StringList);
}

} // namespace
