/*
 * Converts the fixed-layout records of the controller database between byte images and structs.
 * Each record type has one Fields table of offsets, and the pointer handed to FieldCopier decides
 * whether that table loads or stores, so the two directions cannot drift apart. The public Read
 * and Write methods pass through ReadRecord and WriteRecord, which test the image size once for
 * the whole record. File heads have their own code, because their marks need no table.
 */
#include "common/ControllerRecords.h"

#include "platform/win/LittleEndian.h"

#include <bit>
#include <cstring>

namespace common {

namespace {

// Moves every named field in one direction: Load from an image, Store into one. The field tables below are
// written once and serve both.
class FieldCopier {
public:
    // One pointer is null and the other is not: a non-null from_ means load, otherwise to_ is
    // written without a further test.
    FieldCopier(const std::uint8_t* from, std::uint8_t* to) : from_(from), to_(to) {}

    void Byte(std::size_t offset, std::uint8_t& field) {
        if (from_) {
            field = from_[offset];
        } else {
            to_[offset] = field;
        }
    }
    void Word(std::size_t offset, std::uint16_t& field) {
        if (from_) {
            field = win::LoadLittleEndian<std::uint16_t>(from_ + offset);
        } else {
            win::StoreLittleEndian(to_ + offset, field);
        }
    }
    // The value moves as its 32-bit pattern, without rounding: 1.0f is stored as the bytes 00 00
    // 80 3F.
    void Real(std::size_t offset, float& field) {
        if (from_) {
            field = std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(from_ + offset));
        } else {
            win::StoreLittleEndian(to_ + offset, std::bit_cast<std::uint32_t>(field));
        }
    }
    void Bytes(std::size_t offset, char* field, std::size_t size) {
        if (from_) {
            std::memcpy(field, from_ + offset, size);
        } else {
            std::memcpy(to_ + offset, field, size);
        }
    }

private:
    const std::uint8_t* from_;
    std::uint8_t* to_;
};

// Offsets count bytes from the start of the record, and each field must end within Record::Size,
// since no accessor checks bounds. Gaps such as byte 1 or bytes 78 to 81 have no field and
// therefore keep their content on Write.
void Fields(FieldCopier& c, ANALOG& r) {
    c.Byte(0, r.address0);
    c.Byte(2, r.address2);
    c.Byte(3, r.address3);
    c.Byte(32, r.sensorType);
    c.Byte(33, r.scaleType);
    c.Real(34, r.rangeLow);
    c.Real(38, r.rangeHigh);
    c.Real(42, r.lowWarning);
    c.Real(46, r.highWarning);
    c.Real(50, r.lowAlarm);
    c.Real(54, r.highAlarm);
    c.Real(58, r.hysteresis);
    c.Real(62, r.rateTimeBase);
    c.Real(66, r.rateRiseLimit);
    c.Real(70, r.rateFallLimit);
    c.Real(74, r.filterFactor);
    c.Byte(82, r.failureMode);
    c.Real(83, r.substituteValue);
    c.Real(87, r.zeroBand);
    c.Real(99, r.filteredInput);
    c.Real(103, r.value);
    c.Byte(107, r.controlFlags);
    c.Byte(108, r.limitFlags);
    c.Byte(109, r.stateFlags);
    c.Byte(110, r.quality);
    c.Byte(111, r.faultFlags);
}

// blockByte56 and blockByte57 lie at record offsets 175 and 176; the numbers in their names are
// not offsets here.
void Fields(FieldCopier& c, ANALOG_OUT& r) {
    c.Byte(0, r.address0);
    c.Byte(2, r.address2);
    c.Byte(3, r.address3);
    c.Byte(31, r.linkKind);
    c.Word(32, r.linkNumber);
    c.Real(50, r.feedback);
    c.Real(78, r.deviationUp);
    c.Real(82, r.deviationDown);
    c.Real(94, r.outputHigh);
    c.Real(98, r.outputLow);
    c.Byte(106, r.outputMode);
    c.Real(119, r.command);
    c.Real(167, r.outputValue);
    c.Real(171, r.heldValue);
    c.Byte(175, r.blockByte56);
    c.Byte(176, r.blockByte57);
    c.Byte(195, r.alarmFlags);
    c.Byte(196, r.outputFlags);
    c.Byte(198, r.checkMask);
    c.Byte(199, r.controlFlags);
    c.Byte(200, r.limitQuality);
    c.Byte(201, r.quality);
}

void Fields(FieldCopier& c, DIS_FV& r) {
    c.Byte(0, r.address0);
    c.Byte(2, r.address2);
    c.Byte(3, r.address3);
    c.Byte(32, r.zeroStateName);
    c.Byte(34, r.oneStateName);
    c.Byte(36, r.invert);
    c.Byte(37, r.riseMessage);
    c.Byte(38, r.fallMessage);
    c.Byte(39, r.fallAlarm);
    c.Byte(40, r.riseAlarm);
    c.Byte(41, r.alarmClass);
    c.Byte(44, r.faultState);
    c.Byte(48, r.channelFlags);
    c.Byte(49, r.eventFlags);
    c.Byte(50, r.quality);
}

// Close to the DIS_FV layout but shifted: invert is byte 37 here and 36 there, while quality is
// byte 50 in both.
void Fields(FieldCopier& c, DIS_OUT& r) {
    c.Byte(0, r.address0);
    c.Byte(2, r.address2);
    c.Byte(3, r.address3);
    c.Byte(33, r.zeroStateName);
    c.Byte(35, r.oneStateName);
    c.Byte(37, r.invert);
    c.Byte(38, r.onMessage);
    c.Byte(39, r.offMessage);
    c.Byte(41, r.feedbackPresent);
    c.Byte(43, r.state);
    c.Byte(47, r.historyFlags);
    c.Byte(48, r.channelFlags);
    c.Byte(49, r.eventFlags);
    c.Byte(50, r.quality);
}

// The real covers offsets 37 to 40, which are textValue[9] to textValue[12]. Read fills both views
// from the same bytes, so a change to those characters alone is lost on Write. Keep the order of
// these two lines.
void Fields(FieldCopier& c, HAND_INP& r) {
    c.Byte(27, r.valueType);
    c.Bytes(28, r.textValue, HAND_INP::TextValueSize);
    c.Real(37, r.realValue);
    c.Byte(46, r.status);
}

// An image shorter than the record gives an all-zero record rather than a partial one; bytes
// beyond Record::Size are ignored.
template <class Record> Record ReadRecord(RecordImage image) {
    Record record{};
    if (image.size() >= Record::Size) {
        FieldCopier copier(image.data(), nullptr);
        Fields(copier, record);
    }
    return record;
}

// The record is taken by value because Fields needs a non-const reference even when it only
// stores. A short image is left wholly untouched.
template <class Record> void WriteRecord(Record record, MutableRecordImage image) {
    if (image.size() >= Record::Size) {
        FieldCopier copier(nullptr, image.data());
        Fields(copier, record);
    }
}

} // namespace

// The count is decoded as little-endian whatever IsBigEndian reports: bytes 05 00 give 5. A short
// head gives a zero count and zero marks.
ControllerFileHead ControllerFileHead::Read(RecordImage head) {
    if (head.size() < Size) {
        return {};
    }
    return {win::LoadLittleEndian<std::uint16_t>(head.data()), head[2], head[3]};
}

// Five bytes are enough for an answer; anything shorter counts as little-endian.
bool ControllerFileHead::IsBigEndian(RecordImage head) {
    return head.size() > ByteOrderByte && (head[ByteOrderByte] & BigEndianBit) != 0;
}

void ControllerFileHead::Write(MutableRecordImage head, std::uint16_t count, bool longNames, bool protocolV2) {
    if (head.size() < Size) {
        return;
    }
    // The fill must precede the other stores. It also sets byte 4 to 0x20, whose bit 0 is clear,
    // so IsBigEndian answers false for this head.
    std::memset(head.data(), ' ', Size);
    win::StoreLittleEndian(head.data(), count);
    head[2] = longNames ? LongNamesMark : ' ';
    head[3] = protocolV2 ? ProtocolV2Mark : ' ';
}

ANALOG ANALOG::Read(RecordImage record) {
    return ReadRecord<ANALOG>(record);
}
void ANALOG::Write(MutableRecordImage record) const {
    WriteRecord(*this, record);
}
ANALOG_OUT ANALOG_OUT::Read(RecordImage record) {
    return ReadRecord<ANALOG_OUT>(record);
}
void ANALOG_OUT::Write(MutableRecordImage record) const {
    WriteRecord(*this, record);
}
DIS_FV DIS_FV::Read(RecordImage record) {
    return ReadRecord<DIS_FV>(record);
}
void DIS_FV::Write(MutableRecordImage record) const {
    WriteRecord(*this, record);
}
DIS_OUT DIS_OUT::Read(RecordImage record) {
    return ReadRecord<DIS_OUT>(record);
}
void DIS_OUT::Write(MutableRecordImage record) const {
    WriteRecord(*this, record);
}
HAND_INP HAND_INP::Read(RecordImage record) {
    return ReadRecord<HAND_INP>(record);
}
void HAND_INP::Write(MutableRecordImage record) const {
    WriteRecord(*this, record);
}

} // namespace common
