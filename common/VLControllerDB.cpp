/*
 * Loads the record files of a folder into byte vectors, hands out pointers into them by kind and
 * number, and writes them back. ReadFiles fills the records and sizes the value arrays, and Load
 * then derives the input values from the records. Record numbers start at 1, and Exists is the
 * range check behind record access, value access and queueing. Pointers from GetRecord, GetValue
 * and GetValue2 lead into the vectors themselves, so reading files again or clearing makes them
 * invalid.
 */
#include "common/VLControllerDB.h"

#include "common/ControllerRecords.h"
#include "common/FileBase.h"
#include "platform/win/LittleEndian.h"
#include "common/WindowsPath.h"

#include <bit>
#include <cstring>
#include <memory>

namespace common {

namespace {

// Files of 4 GiB and more are not controller-database files.
constexpr std::int64_t FileSizeLimit = std::int64_t{1} << 32;
// The 64-byte window at an analog output's element pointer reaches this far past the channel's block.
constexpr std::size_t AnalogOutputWindow = 12;

// Any file that cannot be opened for reading counts as missing.
std::unique_ptr<FileBase> OpenReadOnly(const std::string& path) {
    try {
        return std::make_unique<FileBase>(path, FileBase::ReadFlags, 0);
    } catch (const FileBase::Error&) {
        throw VLControllerDB::FileNotFoundError(path);
    }
}

} // namespace

int VLControllerDB::ValueStride(DbVarKind kind) {
    switch (kind) {
    case DbVarAnalogInput:
    case DbVarManualInput:
        return 4;
    case DbVarDiscreteInput:
    case DbVarDiscreteOutput:
        return 1;
    case DbVarAnalogOutput:
        return 64;
    default:
        return 0;
    }
}

// The position in DbVarKinds() is also the index in kinds_, so the two must keep the same order.
// An unknown kind gives null, which callers that take a kind from outside have to check.
VLControllerDB::Kind* VLControllerDB::Find(DbVarKind kind) {
    const auto kinds = DbVarKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].kind == kind) {
            return &kinds_[i];
        }
    }
    return nullptr;
}

std::string VLControllerDB::OpenPath(const std::string& name) const {
    return FindPathIgnoringCase(folder_ + name);
}

int VLControllerDB::Load(const std::string& folder) {
    // ReadFiles takes the same lock again, which works because the mutex is recursive. Holding it
    // across both steps keeps another holder of the lock from seeing new records with values not
    // yet filled in.
    const std::lock_guard guard(lock_);
    ReadFiles(folder);
    InitialiseValues();
    return 1;
}

int VLControllerDB::ReadFiles(const std::string& folder) {
    const std::lock_guard guard(lock_);
    folder_ = ToPosixSeparators(folder);
    // An empty folder gets no separator, since that would turn it into the root directory.
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
    // Starts from short names for each folder; a single record file with the long-name mark
    // switches the whole database to 24.
    nameLength_ = 8;

    const std::string path = OpenPath(StateNamesFile);
    const auto file = OpenReadOnly(path);
    try {
        const std::int64_t size = file->Size();
        if (size < static_cast<std::int64_t>(StateNameEntry::HeadSize) || size >= FileSizeLimit) {
            throw FileFormatError(path);
        }
        // The division drops an incomplete entry at the end: with 9-byte entries, 20 bytes after
        // the head keep 18.
        stateNames_.assign((size - StateNameEntry::HeadSize) / StateNameEntry::Size * StateNameEntry::Size, 0);
        file->Seek(StateNameEntry::HeadSize, FileBase::SeekSet);
        if (file->Read(stateNames_.data(), stateNames_.size()) != stateNames_.size()) {
            throw ReadError(path);
        }
    } catch (const FileBase::Error&) {
        throw ReadError(path);
    }
    for (const DbVarKind kind : ControllerFileOrder()) {
        ReadRecordFile(kind);
    }
    return 1;
}

void VLControllerDB::ReadRecordFile(DbVarKind kind) {
    const DbVarKindInfo& info = *FindDbVarKind(kind);
    const std::string path = OpenPath(info.controllerFile);
    const auto file = OpenReadOnly(path);
    try {
        const std::int64_t size = file->Size();
        if (size < static_cast<std::int64_t>(ControllerFileHead::Size) || size >= FileSizeLimit) {
            throw FileFormatError(path);
        }
        std::uint8_t headBytes[ControllerFileHead::Size] = {};
        if (file->Read(headBytes, sizeof headBytes) != sizeof headBytes) {
            throw ReadError(path);
        }
        const ControllerFileHead head = ControllerFileHead::Read(headBytes);
        const std::size_t recordBytes = std::size_t{head.count} * info.recordSize;
        // The count comes from the file, so it is checked against the real size before it decides
        // how much memory is allocated. A longer file passes, and its extra bytes are not read.
        if (static_cast<std::uint64_t>(size) < recordBytes + ControllerFileHead::Size) {
            throw FileFormatError(path);
        }
        if (head.longNameFlag == ControllerFileHead::LongNamesMark) {
            nameLength_ = 24;
        }
        // Nothing of the kind has changed up to here, so a file refused for its structure leaves
        // the kind's earlier contents in place.
        Kind& target = *Find(kind);
        // Element returns addresses 12 bytes into each 64-byte block of an analog output, and the
        // extra 12 bytes keep the last window inside the array. With 3 outputs the array has 204
        // bytes; the third pointer is at 140 and its 64 bytes end at 204.
        const std::size_t valueBytes =
            std::size_t{head.count} * ValueStride(kind) + (kind == DbVarAnalogOutput ? AnalogOutputWindow : 0);
        target.head.assign(headBytes, headBytes + sizeof headBytes);
        target.records.assign(recordBytes, 0);
        target.input.assign(valueBytes, 0);
        target.output.assign(valueBytes, 0);
        target.count = head.count;
        if (kind == DbVarAnalogInput) {
            // Unlike assign, resize keeps the entries that already exist when files are read
            // again; only added ones start at zero. Clear empties both vectors.
            rateAccumulators_.resize(head.count, 0.0f);
            rateCounters_.resize(head.count, 0);
        }
        if (file->Read(target.records.data(), recordBytes) != recordBytes) {
            throw ReadError(path);
        }
    } catch (const FileBase::Error&) {
        throw ReadError(path);
    }
}

// Fills only the input array; the output array keeps the zeros that ReadRecordFile gave it.
void VLControllerDB::InitialiseValues() {
    for (const DbVarKind kind : ControllerFileOrder()) {
        Kind& k = *Find(kind);
        const std::size_t recordSize = FindDbVarKind(kind)->recordSize;
        const std::size_t stride = ValueStride(kind);
        for (std::uint32_t i = 0; i < k.count; ++i) {
            const RecordImage record(k.records.data() + i * recordSize, recordSize);
            std::uint8_t* input = k.input.data() + i * stride;
            switch (kind) {
            case DbVarAnalogInput:
                win::StoreLittleEndian(input, std::bit_cast<std::uint32_t>(ANALOG::Read(record).filteredInput));
                break;
            case DbVarAnalogOutput:
                // The offset 12 is the one Element adds, so GetValue points straight at this
                // number.
                win::StoreLittleEndian(input + 12, std::bit_cast<std::uint32_t>(ANALOG_OUT::Read(record).outputValue));
                break;
            // Channel flags of 5 give 1 and flags of 3 give 0, as only bit 2 counts.
            case DbVarDiscreteInput:
                *input = (DIS_FV::Read(record).channelFlags >> 2) & 1;
                break;
            case DbVarDiscreteOutput:
                *input = (DIS_OUT::Read(record).channelFlags >> 2) & 1;
                break;
            default:
                win::StoreLittleEndian(input, std::bit_cast<std::uint32_t>(HAND_INP::Read(record).realValue));
                break;
            }
        }
    }
}

int VLControllerDB::Save(int) {
    const std::lock_guard guard(lock_);
    for (const DbVarKind kind : ControllerFileOrder()) {
        // An empty head means the kind was not loaded. Writing it anyway would truncate its file
        // to nothing.
        if (!Find(kind)->head.empty() && !WriteRecordFile(kind)) {
            return 0;
        }
    }
    return 1;
}

bool VLControllerDB::WriteRecordFile(DbVarKind kind) {
    const Kind& k = *Find(kind);
    try {
        // OpenPath ignores letter case here as it does when loading, so the file that was read is
        // the one rewritten, not a second one beside it.
        FileBase file(OpenPath(FindDbVarKind(kind)->controllerFile),
                      FileBase::WriteCreateFlags | FileBase::OpenTruncate, FileBase::ReadWriteMode);
        return file.Write(k.head.data(), k.head.size()) == k.head.size() &&
               file.Write(k.records.data(), k.records.size()) == k.records.size();
    } catch (const FileBase::Error&) {
        return false;
    }
}

int VLControllerDB::Clear() {
    const std::lock_guard guard(lock_);
    // This drops the heads and the queues along with the records, so a Save after Clear writes no
    // file and still returns 1.
    kinds_ = {};
    stateNames_.clear();
    rateAccumulators_.clear();
    rateCounters_.clear();
    return 1;
}

int VLControllerDB::QueueRecord(DbVarKind kind, std::uint32_t number) {
    const std::lock_guard guard(lock_);
    if (!Exists(kind, number)) {
        return 0;
    }
    // Duplicates are kept: a number queued twice is popped twice.
    Find(kind)->queue.push_back(number);
    return 1;
}

std::uint32_t VLControllerDB::QueuedRecordCount(DbVarKind kind) {
    const std::lock_guard guard(lock_);
    const Kind* k = Find(kind);
    return k ? static_cast<std::uint32_t>(k->queue.size()) : 0;
}

std::uint32_t VLControllerDB::PopQueuedRecord(DbVarKind kind) {
    const std::lock_guard guard(lock_);
    Kind* k = Find(kind);
    if (!k || k->queue.empty()) {
        // Zero can stand for an empty queue because QueueRecord admits only numbers that Exists
        // accepts, and those start at 1.
        return 0;
    }
    const std::uint32_t number = k->queue.front();
    k->queue.pop_front();
    return number;
}

std::uint32_t VLControllerDB::RecordCount(DbVarKind kind) {
    const std::lock_guard guard(lock_);
    const Kind* k = Find(kind);
    return k ? k->count : 0;
}

int VLControllerDB::Exists(DbVarKind kind, std::uint32_t number) {
    const Kind* k = Find(kind);
    return k && number != 0 && number <= k->count ? 1 : 0;
}

// The pointer slots answer null outside the records rather than an address past the storage.
std::uint8_t* VLControllerDB::GetRecord(DbVarKind kind, std::uint32_t number) {
    if (!Exists(kind, number)) {
        return nullptr;
    }
    // Changes made through this pointer are made to the stored records, and Save writes them out.
    return Find(kind)->records.data() + std::size_t{number - 1} * FindDbVarKind(kind)->recordSize;
}

int VLControllerDB::RecordSize(DbVarKind kind) {
    const DbVarKindInfo* info = FindDbVarKind(kind);
    return info ? static_cast<int>(info->recordSize) : 0;
}

// The member pointer selects the input or the output array, so GetValue and GetValue2 share one
// range check and one address calculation. Analog input 3 starts at byte 8; analog output 3 is at
// 2 x 64 + 12 = 140.
void* VLControllerDB::Element(DbVarKind kind, std::vector<std::uint8_t> Kind::*array, std::uint32_t number) {
    if (!Exists(kind, number)) {
        return nullptr;
    }
    const std::size_t start = std::size_t{number - 1} * ValueStride(kind);
    return (Find(kind)->*array).data() + start + (kind == DbVarAnalogOutput ? AnalogOutputWindow : 0);
}

void* VLControllerDB::GetValue(DbVarKind kind, std::uint32_t number) {
    return Element(kind, &Kind::input, number);
}

void* VLControllerDB::GetValue2(DbVarKind kind, std::uint32_t number) {
    return Element(kind, &Kind::output, number);
}

} // namespace common
