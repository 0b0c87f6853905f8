#pragma once
// The controller database: the record files of a controller-database folder in memory, with two value arrays
// per kind (what arrives at a channel and what the channel produced) and a queue per kind of the records to be
// reported to SCADA servers. Loading only reads, so a folder that the user may not write is as good as any; Save
// writes the records back under the heads they were loaded with.
//
// The translator's checks need the records alone and call ReadFiles; the debugger calls Load, which also fills
// the value arrays from the records.
//
// Two threads share a database: the debugger's and the UDP server's. The slot operations take no lock, so
// whoever reaches records or values from the UDP thread holds Lock() meanwhile, and the debugger's cycle does too.

#include "common/DbVarKind.h"
#include "common/FileNameError.h"
#include "common/VLSystemDBInt.h"

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace common {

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
    // Writes every loaded record file back: its head as loaded, then the records; a longer old file is cut.
    // 1, or 0 when a file cannot be written (the files before it stay written).
    int Save(int = 0);
    // Frees every record, value and state name; 1.
    int Clear();
    int Refresh(int) { return 1; }

    std::uint32_t RecordCount(DbVarKind kind);
    // The record-report queues: numbers of records to be sent to SCADA servers, oldest first. A number that names
    // no record of the kind is not queued (0); no kind gives 0 too.
    int QueueRecord(DbVarKind kind, std::uint32_t number);
    std::uint32_t QueuedRecordCount(DbVarKind kind);
    // The oldest queued number, removed; 0 when the queue is empty or for no kind.
    std::uint32_t PopQueuedRecord(DbVarKind kind);

    // The database lock; the same thread may take it again.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(lock_); }
    // Per analog input: the rate-of-change accumulator and cycle counter of the channel algorithm.
    float* RateAccumulators() { return rateAccumulators_.data(); }
    std::uint16_t* RateCounters() { return rateCounters_.data(); }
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
        std::vector<std::uint8_t> head; // as loaded; empty until the kind's file was read
        std::vector<std::uint8_t> records;
        std::uint32_t count = 0;
        std::vector<std::uint8_t> input;
        std::vector<std::uint8_t> output;
        std::deque<std::uint32_t> queue;
    };

    Kind* Find(DbVarKind kind);
    void* Element(DbVarKind kind, std::vector<std::uint8_t> Kind::*array, std::uint32_t number);
    std::string OpenPath(const std::string& name) const;
    void ReadRecordFile(DbVarKind kind);
    bool WriteRecordFile(DbVarKind kind);
    void InitialiseValues();

    std::string folder_;
    int nameLength_ = 8;
    std::array<Kind, 5> kinds_; // in the order of DbVarKinds()
    std::vector<std::uint8_t> stateNames_;
    std::vector<float> rateAccumulators_;
    std::vector<std::uint16_t> rateCounters_;
    std::recursive_mutex lock_;
};

} // namespace common
