#pragma once
// The controller database being edited: the records of the five record files of one folder, kept as raw record
// images in file order, and the folder's two options. Nothing touches the disk but LoadAll, SaveAll, Create and
// WriteDefaultLogNames; every file failure is a CFileError naming the file.
//
// The five files are replaced together, once every new one is wholly on disk: a save that fails leaves the
// folder as it was, never part new and part old. Files are found ignoring letter case, so a folder written
// by other tools under lower-case names keeps its names; files the editor creates get its own spelling.

#include "common/DbVarKind.h"
#include "stationbase/AttributeField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stationbase {

// The attribute chosen for showing or editing.
struct AttributeDescriptor {
    std::int32_t varType = 0;
    std::string value;
    std::int32_t number = 0;
    std::int32_t offset = 0;
    std::string name;
    std::int32_t shift = 0;
};

class CControllerDataBase {
public:
    // A file counts its records in 16 bits.
    static constexpr std::size_t MaximumRecords = 65535;
    // The value type of a manual input, which decides which of its attributes apply.
    static constexpr std::int32_t ManualTypeAttribute = 4;
    static constexpr std::size_t ManualTypeByte = 27;
    // The one text attribute of 16 characters.
    static constexpr std::int32_t ManualTextAttribute = 12;

    struct Counts {
        std::size_t analogOutputs = 0, analogInputs = 0, discreteOutputs = 0, discreteInputs = 0, manualInputs = 0;
    };

    CControllerDataBase();

    void SetFolder(const std::string& folder);
    const std::string& GetFolder() const { return folder_; }
    // Reads the five files, AN_OUT, AN_INPUT, DIS_OUT, DIS_FV, HAND_INP. A file that fails stops the reading: the
    // kinds before it hold their new records, it and those after it none, and the options keep their values.
    // Throws CFileNotFoundError or CInvalidFileFormatError.
    void LoadAll();
    // Writes the five files, all or none; throws CFileCreateError naming the file that could not be written and
    // the cause.
    void SaveAll();
    // Makes a folder of default records and the default state names; refuses (CFileCreateError) a folder that
    // already holds one of the five files.
    void Create(const std::string& folder, const Counts& counts, bool longPositions, bool eventProtocolV2);
    // Writes the default state-name file into the folder, replacing one there; CFileCreateError when it cannot.
    void WriteDefaultLogNames() const;
    bool LogNameFileExists() const;

    // 1, or 0 for no kind. Removing takes the last records, at most all of them.
    int AddRecords(common::DbVarKind kind, std::size_t count);
    int RemoveRecords(common::DbVarKind kind, std::size_t count);
    std::size_t RecordCount(common::DbVarKind kind) const;
    // Record `index` (from 0) of the kind; empty when there is none. Valid until the kind's list changes.
    std::span<std::uint8_t> GetRecord(common::DbVarKind kind, long long index);

    bool LongPositions() const { return longPositions_; }
    bool EventProtocolV2() const { return eventProtocolV2_; }
    void SetLongPositions(bool on) { longPositions_ = on; }
    void SetEventProtocolV2(bool on) { eventProtocolV2_ = on; }

    // Sets the field of variable `number` (from 1); false for no kind or no such variable.
    bool SetAttributeValue(common::DbVarKind kind, long long number, const AttributeDescriptor& attribute,
                           std::string_view text);
    // Zeroes the field of variable `number`; false as SetAttributeValue.
    bool ClearAttributeValue(common::DbVarKind kind, long long number, const AttributeDescriptor& attribute);
    // The text of the field in a copy of a record of the kind.
    static std::string GetAttributeText(common::DbVarKind kind, std::vector<std::uint8_t> record,
                                        const AttributeDescriptor& attribute);
    // The name the views show for a VARTYPE; false, and `name` untouched, for a type without one.
    static bool GetTypeName(std::int32_t varType, std::string& name);
    // The attributes that apply to a manual input of a value type; null for an invalid type.
    static const std::vector<std::int32_t>* ManualTypeAttributes(std::uint8_t valueType);

private:
    struct RecordList {
        common::DbVarKind kind;
        std::size_t recordSize;
        std::vector<std::uint8_t> bytes;

        std::size_t Count() const { return bytes.size() / recordSize; }
    };

    RecordList* Find(common::DbVarKind kind);
    const RecordList* Find(common::DbVarKind kind) const;
    // The path of a file of the folder: an existing one of any letter case, else the name as given.
    std::string PathOf(const char* fileName) const;
    static AttributeField FieldOf(common::DbVarKind kind, std::span<std::uint8_t> record,
                                  const AttributeDescriptor& attribute);
    void ReadFile(RecordList& list, const std::string& path, bool& longPositions, bool& eventProtocolV2);
    // The file's bytes: the head and the records; CFileCreateError when the records are too many for it.
    std::string FileBytes(const RecordList& list, const std::string& path) const;

    std::array<RecordList, 5> lists_; // in the order of Kinds()
    std::string folder_;
    bool longPositions_ = false;
    bool eventProtocolV2_ = false;
};

} // namespace stationbase
