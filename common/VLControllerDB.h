#pragma once
// The controller database: the record files of a controller-database folder in memory, with two value arrays
// per kind (what arrives at a channel and what the channel produced). The files are only read here, so a folder
// that the user may not write is as good as any.
//
// The translator's checks need the records alone and call ReadFiles; the debugger calls Load, which also fills
// the value arrays from the records.

#include "common/DbVarKind.h"
#include "common/FileNameError.h"
#include "common/VLSystemDBInt.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class VLControllerDB : public VLSystemDBInt {
public:
    // Each carries the full path of the file concerned.
    class Error : public FileNameError {
    public:
        using FileNameError::FileNameError;
    };
    class FileNotFoundError : public Error {
    public:
        explicit FileNotFoundError(const std::string& path) : Error(path, "file not found") {}
    };
    class FileFormatError : public Error {
    public:
        explicit FileFormatError(const std::string& path) : Error(path, "broken file structure") {}
    };
    class ReadError : public Error {
    public:
        explicit ReadError(const std::string& path) : Error(path, "read error") {}
    };

    static constexpr const char* StateNamesFile = "log_name.cfg";
    // Stride of both value arrays of a kind; 0 for no kind.
    static int ValueStride(DbVarKind kind);

    VLControllerDB() = default;
    virtual ~VLControllerDB() = default;
    VLControllerDB(const VLControllerDB&) = delete;
    VLControllerDB& operator=(const VLControllerDB&) = delete;

    // ReadFiles, then the input values from the records: the filtered input of an analog input, the output value
    // of an analog output (at offset 12 of its block), bit 2 of the channel flags of a discrete input or output,
    // the real value of a manual input. 1, or throws as ReadFiles.
    int Load(const std::string& folder);
    // Reads "log_name.cfg" and the five record files of the folder (a Windows or POSIX path, with or without a
    // trailing separator; file names ignore letter case). Throws one of the nested errors; the kinds read before
    // the failure stay in place.
    int ReadFiles(const std::string& folder);
    // Frees every record, value and state name; 1.
    int Clear();
    int Refresh(int) { return 1; }

    std::uint32_t RecordCount(DbVarKind kind);
    int HasLongNames() const { return nameLength_ == 24 ? 1 : 0; }
    const std::string& Folder() const { return folder_; }
    // The 9-byte state names of "log_name.cfg", one after the other.
    const std::vector<std::uint8_t>& StateNames() const { return stateNames_; }

    int Exists(DbVarKind kind, std::uint32_t number) override;
    std::uint8_t* GetRecord(DbVarKind kind, std::uint32_t number) override;
    int RecordSize(DbVarKind kind) override;
    void* GetValue(DbVarKind kind, std::uint32_t number) override;
    void* GetValue2(DbVarKind kind, std::uint32_t number) override;
    int ValueSize(DbVarKind kind) override { return ValueStride(kind); }
    int Value2Size(DbVarKind kind) override { return ValueStride(kind); }
    int GetFieldOffset(DbVarKind, std::uint32_t) override { return 0; }
    int GetValueOffset(DbVarKind) override { return 0; }
    std::uint8_t* GetFirstRecord(DbVarKind) override { return nullptr; }
    std::uint32_t* GetChangedFlag(DbVarKind, std::uint32_t) override { return nullptr; }
    std::uint32_t* GetFirstChangedFlag(DbVarKind) override { return nullptr; }
    int GetRecordIndex(DbVarKind, std::uint32_t) override { return 0; }

private:
    struct Kind {
        std::vector<std::uint8_t> records;
        std::uint32_t count = 0;
        std::vector<std::uint8_t> input;
        std::vector<std::uint8_t> output;
    };

    Kind* Find(DbVarKind kind);
    void* Element(DbVarKind kind, std::vector<std::uint8_t> Kind::*array, std::uint32_t number);
    std::string OpenPath(const std::string& name) const;
    void ReadRecordFile(DbVarKind kind);
    void InitialiseValues();

    std::string folder_;
    int nameLength_ = 8;
    std::array<Kind, 5> kinds_; // in the order of DbVarKinds()
    std::vector<std::uint8_t> stateNames_;
    std::recursive_mutex lock_;
};
