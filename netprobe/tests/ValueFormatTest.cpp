// Values between the controller's bytes and VARIANTs: the formats of each data type, kind and attribute type,
// the bytes read and written, and writes of a VARIANT of another type converted or refused.

#include "netprobe/ValueFormat.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tests pin down how a ValueFormat is chosen and what it does with bytes. A format holds a
// VARIANT type, the number of bytes read and the number of bytes written. It is picked by protocol
// data type, by variable kind or by attribute type, and the choice is empty where a value has no
// format. FromBytes then turns bytes from the controller into a VARIANT, and ToBytes turns a
// VARIANT into bytes, converting it first or giving nothing if it does not fit.
TEST(ValueFormatTest, FormatsOfTheProtocolDataTypes) {
    // The logical type 1 is the one whose two sizes differ: it is read as one byte and written as
    // two. Types 6 and 7 share one format, while 0, 4 and 9 have none.
    const struct {
        std::uint8_t dataType;
        std::optional<ValueFormat> format;
    } cases[] = {
        {0, std::nullopt},
        {1, ValueFormat{VT_BOOL, 1, 2}},
        {2, ValueFormat{VT_I2, 2, 2}},
        {3, ValueFormat{VT_R4, 4, 4}},
        {4, std::nullopt},
        {5, ValueFormat{VT_I1, 1, 1}},
        {6, ValueFormat{VT_I4, 4, 4}},
        {7, ValueFormat{VT_I4, 4, 4}},
        {8, ValueFormat{VT_R8, 8, 8}},
        {9, std::nullopt},
    };
    for (const auto& c : cases) {
        // The cast makes the message show a number, because a stream prints std::uint8_t as a
        // character.
        EXPECT_EQ(ValueFormat::ForDataType(c.dataType), c.format) << int(c.dataType);
    }
}

TEST(ValueFormatTest, KindsOfSystemAndInternalVariables) {
    // The code leads to a kind and the kind to a format. An unlisted code such as 0x700 gives kind
    // 0, which has no format. Kind 6 is written as a single byte, unlike the logical kinds 4 and
    // 5, which take two.
    const struct {
        std::uint32_t ideCode;
        std::uint8_t kind;
        std::optional<ValueFormat> format;
    } cases[] = {
        {0x200, 1, ValueFormat{VT_R4, 4, 4}},
        {0x500, 2, ValueFormat{VT_R4, 4, 4}},
        {0x600, 3, ValueFormat{VT_R4, 4, 4}},
        {0x300, 4, ValueFormat{VT_BOOL, 1, 2}},
        {0x400, 5, ValueFormat{VT_BOOL, 1, 2}},
        {0xA1, 6, ValueFormat{VT_BOOL, 1, 1}},
        {0xA2, 7, ValueFormat{VT_I2, 2, 2}},
        {0xA0, 8, ValueFormat{VT_R4, 4, 4}},
        {0xF0, 9, ValueFormat{VT_R4, 4, 4}},
        {0xF1, 10, ValueFormat{VT_R4, 4, 4}},
        {0xF2, 11, ValueFormat{VT_R4, 4, 4}},
        {0x700, 0, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProtocolVarKind(c.ideCode), c.kind) << std::hex << c.ideCode;
        EXPECT_EQ(ValueFormat::ForKind(c.kind), c.format) << std::hex << c.ideCode;
    }
}

TEST(ValueFormatTest, AttributeTypes) {
    EXPECT_EQ(ValueFormat::ForAttribute(VT_I2), (ValueFormat{VT_I2, 2, 2}));
    EXPECT_EQ(ValueFormat::ForAttribute(VT_I4), (ValueFormat{VT_I4, 4, 4}));
    EXPECT_EQ(ValueFormat::ForAttribute(VT_R4), (ValueFormat{VT_R4, 4, 4}));
    // Up to 512 bytes are read, and the 0 means that text cannot be written.
    EXPECT_EQ(ValueFormat::ForAttribute(VT_BSTR), (ValueFormat{VT_BSTR, 512, 0}));
    // A logical attribute is written as one byte, where a logical of data type 1 takes two.
    EXPECT_EQ(ValueFormat::ForAttribute(VT_BOOL), (ValueFormat{VT_BOOL, 1, 1}));
    EXPECT_EQ(ValueFormat::ForAttribute(VT_UI1), (ValueFormat{VT_UI1, 1, 1}));
    // The attribute types are a set of their own: VT_R8 has no format here, although data type 8
    // gives one.
    EXPECT_EQ(ValueFormat::ForAttribute(VT_R8), std::nullopt);
    EXPECT_EQ(ValueFormat::ForAttribute(VT_EMPTY), std::nullopt);
}

TEST(ValueFormatTest, ReadBytesBecomeTheirVariant) {
    // The result is 1, not VARIANT_TRUE, which is -1. Code that uses such a value should test it
    // for nonzero instead of comparing it with VARIANT_TRUE.
    const com::Variant logical = ValueFormat::ForDataType(1)->FromBytes({1});
    EXPECT_EQ(logical.Type(), VT_BOOL);
    EXPECT_EQ(logical.Get().boolVal, 1) << "the byte lands in the low byte of a zeroed VARIANT_BOOL";
    // Little-endian: FE FF is 0xFFFE, which is -2 as a signed 16-bit number.
    const com::Variant int16 = ValueFormat::ForDataType(2)->FromBytes({0xFE, 0xFF});
    EXPECT_EQ(int16.Type(), VT_I2);
    EXPECT_EQ(int16.Get().iVal, -2);
    const com::Variant real = ValueFormat::ForDataType(3)->FromBytes({0x00, 0x00, 0xC0, 0x3F});
    EXPECT_EQ(real.Type(), VT_R4);
    EXPECT_FLOAT_EQ(real.Get().fltVal, 1.5f);
    const com::Variant int8 = ValueFormat::ForDataType(5)->FromBytes({0x80});
    EXPECT_EQ(int8.Type(), VT_I1);
    EXPECT_EQ(int8.Get().cVal, -128);
    const com::Variant int32 = ValueFormat::ForDataType(6)->FromBytes({0x78, 0x56, 0x34, 0x12});
    EXPECT_EQ(int32.Get().lVal, 0x12345678);
    const com::Variant real64 = ValueFormat::ForDataType(8)->FromBytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0});
    EXPECT_EQ(real64.Type(), VT_R8);
    EXPECT_DOUBLE_EQ(real64.Get().dblVal, -2.5);
    // VT_UI1 is unsigned, so 200 stays 200; as VT_I1 the same byte would read as -56.
    const com::Variant byte = ValueFormat::ForAttribute(VT_UI1)->FromBytes({200});
    EXPECT_EQ(byte.Type(), VT_UI1);
    EXPECT_EQ(byte.Get().bVal, 200);
}

TEST(ValueFormatTest, TextAttributesComeFromTheOemCodePageCutAt511Bytes) {
    const ValueFormat text = *ValueFormat::ForAttribute(VT_BSTR);
    // "Насос" in code page 866, then a terminator and rubbish after it.
    const com::Variant pump = text.FromBytes({0x8D, 0xA0, 0xE1, 0xAE, 0xE1, 0x00, 'x'});
    EXPECT_EQ(pump.Type(), VT_BSTR);
    // Reading stops at the zero byte, so the 'x' after it does not reach the text.
    EXPECT_EQ(com::ToUtf8(pump.Get().bstrVal), "Насос");
    // No terminator comes within the 600 bytes. Of the 512 that the format reads, one is left for
    // the terminator, so 511 characters remain, one for each byte 'a'.
    const com::Variant longText = text.FromBytes(Bytes(600, 'a'));
    EXPECT_EQ(SysStringLen(longText.Get().bstrVal), 511u);
}

TEST(ValueFormatTest, WrittenBytesOfEachType) {
    EXPECT_EQ(ValueFormat::ForDataType(1)->ToBytes(com::Variant(true).Get()), (Bytes{1, 0}))
        << "VARIANT_TRUE goes as the word 1";
    EXPECT_EQ(ValueFormat::ForDataType(1)->ToBytes(com::Variant(false).Get()), (Bytes{0, 0}));
    // The same value as above in a format that writes one byte: only the low byte of the word is
    // sent.
    EXPECT_EQ(ValueFormat::ForKind(6)->ToBytes(com::Variant(true).Get()), (Bytes{1}));
    EXPECT_EQ(ValueFormat::ForDataType(2)->ToBytes(com::Variant(SHORT(-2)).Get()), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(ValueFormat::ForDataType(3)->ToBytes(com::Variant(FLOAT(1.5f)).Get()), (Bytes{0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(ValueFormat::ForDataType(6)->ToBytes(com::Variant(LONG(0x12345678)).Get()),
              (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(ValueFormat::ForDataType(8)->ToBytes(com::Variant(DOUBLE(-2.5)).Get()),
              (Bytes{0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
}

TEST(ValueFormatTest, AValueOfAnotherTypeIsConvertedOrRefused) {
    // A double for a 16-bit integer is written as the integer, never as the first two bytes of the double.
    EXPECT_EQ(ValueFormat::ForDataType(2)->ToBytes(com::Variant(DOUBLE(7.0)).Get()), (Bytes{7, 0}));
    // The integer 2 becomes the float 2.0, which is 0x40000000, so only the last byte is nonzero.
    EXPECT_EQ(ValueFormat::ForDataType(3)->ToBytes(com::Variant(LONG(2)).Get()), (Bytes{0, 0, 0, 0x40}));
    // Text is parsed as a number; the word further down cannot be parsed and is refused.
    EXPECT_EQ(ValueFormat::ForDataType(6)->ToBytes(com::Variant("12").Get()), (Bytes{12, 0, 0, 0}));
    // Any nonzero number counts as true, and true is always sent as 1, so the 5 itself never
    // reaches the controller.
    EXPECT_EQ(ValueFormat::ForDataType(1)->ToBytes(com::Variant(LONG(5)).Get()), (Bytes{1, 0}));
    EXPECT_EQ(ValueFormat::ForDataType(2)->ToBytes(com::Variant("насос").Get()), std::nullopt);
    // 70000 is above 32767, the largest 16-bit signed value. It is refused, not cut to its low
    // bytes.
    EXPECT_EQ(ValueFormat::ForDataType(2)->ToBytes(com::Variant(LONG(70000)).Get()), std::nullopt) << "overflow";
    // The usual VARIANT conversion turns an empty value into 0. Refusing it keeps a missing value
    // from being written as a real zero.
    EXPECT_EQ(ValueFormat::ForDataType(2)->ToBytes(com::Variant().Get()), std::nullopt) << "no value";
    // The type matches here, but the format has no bytes to write.
    EXPECT_EQ(ValueFormat::ForAttribute(VT_BSTR)->ToBytes(com::Variant("текст").Get()), std::nullopt);
}

} // namespace

} // namespace netprobe
