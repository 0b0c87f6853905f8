#pragma once
// The kernel's DDE site "VBD": SCADA clients read and write the records of the kernel's tables (the programs,
// the intermediate variables and the timers). Requests are served on the site's own thread, under the kernel's
// data lock, so they never interleave with a cycle. Record numbers are checked against each table's count: a
// client never reaches outside the stores.

#include "common/VLServerDB.h"
#include "platform/dde/DdeBlock.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLWorkSpace.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dde {
class DdeServerSite;
}

namespace kernel {

class KernelDdeSite {
public:
    static constexpr std::uint32_t SiteCommand = 10, ReadCommand = 118, WriteCommand = 119;
    static constexpr std::uint32_t TablesCommand = 1, TablesCommandToo = 11, TableCommand = 101, FieldsCommand = 3;
    // Clients read the id of every table record as a fixed mark, whichever table it describes.
    static constexpr std::uint32_t FixedTableId = 0x10000;
    // The tables in the order of the table list.
    static constexpr std::array<std::uint32_t, 12> Tables{1, 2,       3,       4,       6,       7,
                                                          8, 0x20001, 0x20002, 0x20003, 0x20004, 0x20009};

    // A table as clients see it; names in the Windows code page.
    struct TableView {
        std::uint32_t id = 0;
        std::string name;
        std::uint32_t records = 0;
        std::uint32_t recordSize = 0;
        std::vector<common::VLColumnDescriptor> fields;
    };
    static constexpr std::uint32_t ProgramTable = 1;
    static constexpr std::size_t ProgramNameBytes = 64;

    KernelDdeSite(const std::vector<std::unique_ptr<interpreter::VLWorkSpace>>& programs,
                  interpreter::VLInternalDB& internalDB, common::VLServerDB& serverDB, std::mutex& lock);
    ~KernelDdeSite();
    KernelDdeSite(const KernelDdeSite&) = delete;
    KernelDdeSite& operator=(const KernelDdeSite&) = delete;

    // Opens the site; false (and the kernel runs without it) when it cannot be opened.
    bool Open(const std::string& name);

    // The record (number as int32, then the value), or none for a table or number outside the tables.
    std::optional<std::vector<std::uint8_t>> GetRecord(std::uint32_t table, std::uint32_t number);
    // None for an id that names no table.
    std::optional<TableView> Describe(std::uint32_t table);
    static std::vector<std::uint8_t> TableRecord(const TableView& table);

    // Stores the value that follows the record's first four bytes (a server table takes the record whole, when it
    // has the row's length); ignored outside the tables.
    void PutRecord(std::uint32_t table, std::uint32_t number, dde::DdeConstBuffer record);

private:
    int Serve(dde::DdeBuffer answer, dde::DdeConstBuffer request);
    // The internal-variable kind of tables 2, 3, 4, 6, 7 and 8, 0 for the others.
    static std::uint32_t KindOf(std::uint32_t table);
    // The server table of a table code (0x20001 ...), or null.
    common::VLServerTable* ServerTable(std::uint32_t table);
    // The value of element `number` of the kind, or null when the number is outside 1 to its count.
    std::uint8_t* Element(std::uint32_t kind, std::uint32_t number, std::size_t& size);

    const std::vector<std::unique_ptr<interpreter::VLWorkSpace>>& programs_;
    interpreter::VLInternalDB& internalDB_;
    common::VLServerDB& serverDB_;
    std::mutex& lock_;
    std::unique_ptr<dde::DdeServerSite> site_;
};

} // namespace kernel
