/*
 * Keeps five lists of fixed-size records, each one run of bytes, so record i starts at i *
 * recordSize. Loading goes through PathOf and ReadFile, which converts big-endian files to the
 * byte order held in memory; saving goes through FileBytes and WriteWholeFiles. Attribute access
 * finds the record with GetRecord, wraps it by FieldOf and leaves the text conversion to
 * AttributeField. SetFolder or Create has to come before file access, since paths are built from
 * folder_.
 */
#include "stationbase/CControllerDataBase.h"

#include "common/ControllerRecords.h"
#include "common/WindowsPath.h"
#include "platform/win/SafeFileSet.h"
#include "platform/win/SystemErrorText.h"
#include "stationbase/CDefaultValues.h"
#include "stationbase/CFileError.h"
#include "stationbase/ControllerDbKind.h"
#include "stationbase/DefaultLogNames.h"
#include "stationbase/RecordByteOrder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace stationbase {

namespace {

namespace fs = std::filesystem;

bool IsReadableFile(const std::string& path) {
    // With an error_code a path that cannot be examined gives false instead of an exception. A
    // directory is refused even when it can be read.
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

// A file the user made read-only is kept as it is, whoever runs the editor.
bool IsReadOnly(const std::string& path) {
    // The mode bits are tested as well because access grants writing to root even on a file of
    // mode 0444. A file that does not exist fails stat and counts as not read-only, so new files
    // can be made.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (::access(path.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0);
}

// Replaces the files together: each is written in full before any takes its place, so a failure leaves every one
// of them as it was. The message names the file and the cause, and `unchanged` says what stayed as it was.
void WriteWholeFiles(std::span<const win::FileToWrite> files, const std::string& unchanged) {
    const auto fail = [&unchanged](const std::string& path, const std::string& cause) {
        throw CFileCreateError(path, "Причина: " + cause + "." + (unchanged.empty() ? "" : "\n" + unchanged));
    };
    // Every file is checked before anything is written, so a single read-only one stops the whole
    // set.
    for (const win::FileToWrite& file : files) {
        if (IsReadOnly(file.path)) {
            fail(file.path, "файл доступен только для чтения");
        }
    }
    std::size_t failed = 0;
    if (!win::WriteFilesSafely(files, failed)) {
        fail(files[failed].path, win::SystemErrorText(errno));
    }
}

constexpr const char* DatabaseUnchanged = "Файлы базы данных остались прежними.";

} // namespace

CControllerDataBase::CControllerDataBase() {
    const auto kinds = Kinds();
    // Kind and record size are taken by position, and loading and saving pair lists_[i] with
    // Kinds()[i] again, so the order must not change. The size must not be zero, since Count
    // divides by it.
    for (std::size_t index = 0; index < lists_.size(); ++index) {
        lists_[index] = {kinds[index].kind, kinds[index].RecordSize(), {}};
    }
}

CControllerDataBase::RecordList* CControllerDataBase::Find(common::DbVarKind kind) {
    const auto found =
        std::find_if(lists_.begin(), lists_.end(), [kind](const auto& list) { return list.kind == kind; });
    // lists_ is a fixed array, so the pointer stays good as long as the database does; only the
    // bytes inside a list move when it grows.
    return found == lists_.end() ? nullptr : &*found;
}

const CControllerDataBase::RecordList* CControllerDataBase::Find(common::DbVarKind kind) const {
    // Casting const away is harmless here because the other overload changes nothing.
    return const_cast<CControllerDataBase*>(this)->Find(kind);
}

void CControllerDataBase::SetFolder(const std::string& folder) {
    folder_ = common::ToPosixSeparators(folder);
    // Trailing separators go because PathOf adds its own: "/data/st//" becomes "/data/st". The
    // root "/" is kept, as is an empty folder.
    while (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
}

std::string CControllerDataBase::PathOf(const char* fileName) const {
    return common::FindPathIgnoringCase(folder_ + "/" + fileName);
}

void CControllerDataBase::ReadFile(RecordList& list, const std::string& path, bool& longPositions,
                                   bool& eventProtocolV2) {
    // Emptied now and filled only after the last check, so whichever throw ends the reading, the
    // list holds no records.
    list.bytes.clear();
    std::ifstream file;
    // Only a regular file is opened; a directory of that name is reported as not found.
    if (std::error_code error; fs::is_regular_file(path, error)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        throw CFileNotFoundError(path);
    }
    std::array<std::uint8_t, common::ControllerFileHead::Size> head{};
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) {
        throw CInvalidFileFormatError(path);
    }
    // The byte order is judged from the head as it was read, hence before its first two bytes are
    // swapped for Read.
    const bool bigEndian = common::ControllerFileHead::IsBigEndian(head);
    if (bigEndian) {
        std::swap(head[0], head[1]);
    }
    const auto parsed = common::ControllerFileHead::Read(head);
    // The count in the head decides how much is read: 3 records of 40 bytes need 120. Fewer bytes
    // are a format error, further ones are not looked at, and a count of 0 gives an empty list.
    std::vector<std::uint8_t> bytes(std::size_t{parsed.count} * list.recordSize);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw CInvalidFileFormatError(path);
    }
    if (bigEndian) {
        for (std::size_t at = 0; at < bytes.size(); at += list.recordSize) {
            // Done one record at a time, since the swap needs the kind and the bounds of a single
            // record.
            SwapRecordByteOrder(list.kind, std::span(bytes).subspan(at, list.recordSize));
        }
    }
    list.bytes = std::move(bytes);
    longPositions = longPositions || parsed.longNameFlag == common::ControllerFileHead::LongNamesMark;
    eventProtocolV2 = eventProtocolV2 || parsed.protocolFlag == common::ControllerFileHead::ProtocolV2Mark;
}

// The options are read from every head, as the other readers of the folder read the long positions: a folder
// whose mark stands in another file than DIS_OUT.dat keeps it.
void CControllerDataBase::LoadAll() {
    // All lists are emptied before the first file is read; otherwise a failure would leave old
    // records in the kinds that were not reached.
    for (auto& list : lists_) {
        list.bytes.clear();
    }
    bool longPositions = false;
    bool eventProtocolV2 = false;
    for (std::size_t index = 0; index < lists_.size(); ++index) {
        ReadFile(lists_[index], PathOf(Kinds()[index].fileName), longPositions, eventProtocolV2);
    }
    // Taken over only when all five files have been read, so a throw above leaves the former
    // options.
    longPositions_ = longPositions;
    eventProtocolV2_ = eventProtocolV2;
}

std::string CControllerDataBase::FileBytes(const RecordList& list, const std::string& path) const {
    // Must come before the cast to 16 bits below, which would turn 65536 records into a count of
    // 0.
    if (list.Count() > MaximumRecords) {
        throw CFileCreateError(path);
    }
    std::string bytes(common::ControllerFileHead::Size, '\0');
    // A view into the string's own buffer: the head has to be written before append, which may
    // move that buffer.
    std::span<std::uint8_t> head(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    // Only the discrete output file carries the marks. One that LoadAll found in another file is
    // therefore written here at the next save, and no longer there.
    const bool options = list.kind == common::DbVarDiscreteOutput;
    common::ControllerFileHead::Write(head, static_cast<std::uint16_t>(list.Count()), options && longPositions_,
                                      options && eventProtocolV2_);
    bytes.append(reinterpret_cast<const char*>(list.bytes.data()), list.bytes.size());
    return bytes;
}

void CControllerDataBase::SaveAll() {
    std::array<std::string, 5> paths;
    std::array<std::string, 5> contents;
    std::array<win::FileToWrite, 5> files;
    // All contents are built before the first write, so a list with too many records throws while
    // the disk is still untouched.
    for (std::size_t index = 0; index < lists_.size(); ++index) {
        paths[index] = PathOf(Kinds()[index].fileName);
        contents[index] = FileBytes(lists_[index], paths[index]);
        files[index] = {paths[index], contents[index]};
    }
    WriteWholeFiles(files, DatabaseUnchanged);
}

void CControllerDataBase::Create(const std::string& folder, const Counts& counts, bool longPositions,
                                 bool eventProtocolV2) {
    std::error_code ignored;
    // The result is ignored because a folder that already exists is no failure; one that could not
    // be made shows up when SaveAll writes. Only the last level of the path is created.
    fs::create_directory(common::ToPosixSeparators(folder), ignored);
    SetFolder(folder);
    // Must follow the order of lists_, as the numbers are matched to the kinds by index.
    const std::array<std::size_t, 5> numbers = {counts.analogOutputs, counts.analogInputs, counts.discreteOutputs,
                                                counts.discreteInputs, counts.manualInputs};
    // All five are checked before any list or option changes, so a refusal keeps the records in
    // memory. PathOf also finds a file spelled in another letter case, and that one refuses too.
    for (std::size_t index = 0; index < lists_.size(); ++index) {
        const std::string path = PathOf(Kinds()[index].fileName);
        if (std::error_code error; fs::exists(path, error) || numbers[index] > MaximumRecords) {
            throw CFileCreateError(path);
        }
    }
    longPositions_ = longPositions;
    eventProtocolV2_ = eventProtocolV2;
    for (std::size_t index = 0; index < lists_.size(); ++index) {
        lists_[index].bytes.clear();
        AddRecords(lists_[index].kind, numbers[index]);
    }
    // The records go first: when SaveAll throws, no state-name file is written.
    SaveAll();
    WriteDefaultLogNames();
}

void CControllerDataBase::WriteDefaultLogNames() const {
    const std::string names = DefaultLogNames();
    const std::array<win::FileToWrite, 1> file = {{{PathOf(LogNameFile), names}}};
    // No closing sentence is given, because the one about the database files would not fit this
    // file.
    WriteWholeFiles(file, {});
}

bool CControllerDataBase::LogNameFileExists() const {
    return IsReadableFile(PathOf(LogNameFile));
}

int CControllerDataBase::AddRecords(common::DbVarKind kind, std::size_t count) {
    RecordList* list = Find(kind);
    if (list == nullptr) {
        return 0;
    }
    const std::size_t first = list->bytes.size();
    // Existing records keep their place and the new ones follow. With 2 records of 40 bytes,
    // adding 3 grows the list from 80 to 200 bytes, and Fill runs at 80, 120 and 160. Growing may
    // move the bytes, so spans from GetRecord end here. MaximumRecords is not tested until
    // FileBytes.
    list->bytes.resize(first + count * list->recordSize);
    for (std::size_t at = first; at < list->bytes.size(); at += list->recordSize) {
        CDefaultValues::Fill(kind, std::span(list->bytes).subspan(at, list->recordSize));
    }
    return 1;
}

int CControllerDataBase::RemoveRecords(common::DbVarKind kind, std::size_t count) {
    RecordList* list = Find(kind);
    if (list == nullptr) {
        return 0;
    }
    // The smaller of the two numbers is taken off, since the subtraction is unsigned: removing 5
    // of 3 records leaves 0 instead of wrapping round.
    list->bytes.resize((list->Count() - std::min(count, list->Count())) * list->recordSize);
    return 1;
}

std::size_t CControllerDataBase::RecordCount(common::DbVarKind kind) const {
    const RecordList* list = Find(kind);
    return list ? list->Count() : 0;
}

std::span<std::uint8_t> CControllerDataBase::GetRecord(common::DbVarKind kind, long long index) {
    RecordList* list = Find(kind);
    // The negative test comes before the cast to an unsigned type. Callers pass number - 1, so a
    // variable number of 0 arrives as -1 and ends here.
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->Count()) {
        return {};
    }
    return std::span(list->bytes).subspan(static_cast<std::size_t>(index) * list->recordSize, list->recordSize);
}

AttributeField CControllerDataBase::FieldOf(common::DbVarKind kind, std::span<std::uint8_t> record,
                                            const AttributeDescriptor& attribute) {
    // The attribute number alone is not enough: number 12 has the longer text only in a manual
    // input, and in the other kinds it gets the usual 9 bytes.
    const bool longText = kind == common::DbVarManualInput && attribute.number == ManualTextAttribute;
    return {record, attribute.varType, attribute.offset, attribute.shift,
            longText ? AttributeField::LongStringSize : AttributeField::StringSize};
}

bool CControllerDataBase::SetAttributeValue(common::DbVarKind kind, long long number,
                                            const AttributeDescriptor& attribute, std::string_view text) {
    const auto record = GetRecord(kind, number - 1);
    if (record.empty()) {
        return false;
    }
    // The field refers to the stored record, so this changes the list itself. True means only that
    // the record exists; a field outside it is left unwritten and still gives true.
    FieldOf(kind, record, attribute).FromText(text);
    return true;
}

bool CControllerDataBase::ClearAttributeValue(common::DbVarKind kind, long long number,
                                              const AttributeDescriptor& attribute) {
    const auto record = GetRecord(kind, number - 1);
    if (record.empty()) {
        return false;
    }
    FieldOf(kind, record, attribute).Clear();
    return true;
}

std::string CControllerDataBase::GetAttributeText(common::DbVarKind kind, std::vector<std::uint8_t> record,
                                                  const AttributeDescriptor& attribute) {
    // AttributeField needs writable bytes, which the by-value parameter provides without touching
    // the caller's record. The text is returned as a string of its own before that copy goes.
    return FieldOf(kind, record, attribute).ToText();
}

bool CControllerDataBase::GetTypeName(std::int32_t varType, std::string& name) {
    static const std::map<std::int32_t, std::string> names = {{VarTypeInteger, "Целый"},
                                                              {VarTypeReal, "Вещественный"},
                                                              {VarTypeString, "Строковый"},
                                                              {VarTypeLogical, "Логический"},
                                                              {VarTypeByte, "Целый"}};
    const auto found = names.find(varType);
    if (found == names.end()) {
        return false;
    }
    name = found->second;
    return true;
}

const std::vector<std::int32_t>* CControllerDataBase::ManualTypeAttributes(std::uint8_t valueType) {
    // Attributes 1 to 4, 10 and 11 stand in every list; 4 is the value type itself, so it applies
    // whichever type is set. The map is static, so the returned pointer stays valid. A value type
    // of 3 or more gives null.
    static const std::map<std::uint8_t, std::vector<std::int32_t>> attributes = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, {1, 2, 3, 4, 10, 11, 12, 13}},
        {2, {1, 2, 3, 4, 10, 11, 14, 15, 16, 17, 18, 19}},
    };
    const auto found = attributes.find(valueType);
    return found == attributes.end() ? nullptr : &found->second;
}

} // namespace stationbase
