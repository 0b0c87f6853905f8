#pragma once
// One table of the SCADA server database as its clients cache it: a VLTable whose columns are the server's fields
// and whose rows are the server's record images. The layout is read once, records on first use; cached records
// are read again in batches; changes go back as whole records or, against a snapshot, field by field. Every
// exchange goes through TAMOLINK (platform/dde) in the blocks of ServerDbBuffers.

#include "common/VLTable.h"
#include "platform/dde/DdeBlock.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace common {

class VLServerDB;

class VLServerTable : public VLTable {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The server did not answer a request or a poke.
    class ServerNotFoundError : public Error {
    public:
        ServerNotFoundError() : Error("the server database does not answer") {}
    };
    // A record or field record to be written does not fit the assembly area; nothing of it was sent.
    class RecordTooLargeError : public Error {
    public:
        RecordTooLargeError() : Error("the record is too large to be written to the server database") {}
    };

    // The data of every record written (table code, RecordID and image, or one field) is assembled in an area of
    // this size, as the server expects: a row of at most 1992 bytes, a text field of at most 985 characters.
    static constexpr std::size_t AssemblySize = 2000;

    int AddRecords(std::uint32_t firstId, std::uint32_t count) override;
    int DeleteRecord(std::uint32_t id) override;
    int ClearRecords() override;

    void SetSite(std::uint32_t site) { site_ = site; }
    void SetServerName(std::string serverName) { serverName_ = std::move(serverName); }
    std::uint32_t Site() const { return site_; }

    // Reads the column layout of the table, once (0 when there is no site or the table has columns). A structure
    // answer of another length, status or table code gives 0; so does a column count whose answer could not fit
    // the answer buffer, or whose rows could not travel in one. Throws ServerNotFoundError.
    int ReadStructure(std::uint32_t tableCode);
    // Loads or reloads one record; 0 when the answer does not carry exactly that record. Throws
    // ServerNotFoundError.
    int ReadRecord(std::uint32_t id);
    // Reloads every cached record in batches that fit the answer buffer. Throws ServerNotFoundError, also for a
    // batch answer that cannot be applied.
    int ReadAllRecords();
    // The same for several tables, whose records share the batches, so that reading them all costs one exchange
    // with the server when they fit one answer. The tables reach the server through the first table's site and
    // server name; 0 when it has no site.
    static int ReadAllRecords(std::span<VLServerTable> tables);
    // Stores the record images of an answer to record reads; images of records not cached are dropped.
    int ApplyRecordsAnswer(dde::DdeConstBuffer answer);
    // The same for an answer to reads of records of the tables: each image goes to the table of its code.
    static int ApplyRecordsAnswer(std::span<VLServerTable> tables, dde::DdeConstBuffer answer);
    // Writes the flagged records whole, in batches that fit the request, and clears the flags of each batch the
    // server took. Throws ServerNotFoundError when a poke is not taken (the flags of what was not taken stay
    // set) and RecordTooLargeError, before anything is sent, when the rows do not fit the assembly area.
    int WriteChangedRecords();
    // Writes each field whose value differs from the same field in the reference (a snapshot taken before the
    // program cycle), with a poke after each field; 0 without site or reference. Throws ServerNotFoundError when
    // a poke is not taken and RecordTooLargeError for a text that does not fit the assembly area; the fields
    // poked before stay written.
    int WriteDifferences(VLServerDB* reference);
    // The start of every field record (105, 106, 125): table code, field id, RecordID.
    std::vector<std::uint8_t> FieldAddress(std::uint32_t fieldId, std::uint32_t id) const;
    // The data of a {100, 125} record: table code, field id, RecordID, the value and, for a text, the text in
    // UTF-16 with its terminator. Throws RecordTooLargeError when it does not fit the assembly area.
    std::vector<std::uint8_t> FieldRecord(std::uint32_t fieldId, std::uint32_t id, const VARIANT& value) const;
    // The data of a {100, 117} record: table code, RecordID and the image. Throws RecordTooLargeError when it
    // does not fit the assembly area.
    std::vector<std::uint8_t> RecordImage(std::uint32_t rowNo) const;

    // The record image; with `mark` its changed flag is set.
    std::uint8_t* GetRecord(std::uint32_t id, int mark);
    std::uint32_t* GetChangedFlagById(std::uint32_t id);
    std::uint32_t* GetChangedFlag(std::uint32_t rowNo);
    // Sets the changed flag, then the field; E_FAIL for a missing row.
    int SetFieldValueMarked(std::uint32_t id, std::uint32_t fieldId, VARIANT* value);
    int SetFieldValueMarkedAt(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value);

private:
    // ServiceRequest_data with the table request into the answer buffer; the answer's length.
    std::size_t Request();
    // Throws ServerNotFoundError unless the server took the poke.
    void Poke(dde::DdeConstBuffer request);
    bool IsRecordAnswer(const dde::DdeItem& item) const;

    std::uint32_t site_ = 0;
    std::string serverName_;
    std::vector<std::uint32_t> changed_;
};

} // namespace common
