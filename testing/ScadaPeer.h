#pragma once
// A SCADA server database for tests: serves the tables of a fixture over the DDE transport under a server name
// ("ZOZ" by default), answering table descriptions (100/101), column descriptions (100/102), record reads
// (100/109), field reads (100/105), the version query (1000/10) and the pokes 100/106, 100/117 and 100/125, which
// it applies to its records. For the event dictionaries it also lists the tables of a group (100/11: the tables
// whose code has the group in its high half) and reads a row by its number (100/118: the n-th record in the order
// of RecordIDs, from 1). It keeps every exchange it was sent, item by item, and can be made to answer wrongly
// or to fall silent after a number of exchanges, as a server that stops in the middle of a session.
//
// Fixture text, one directive a line, '#' starts a comment, words are separated by blanks, a word in double quotes
// may hold blanks:
//   version <major> <minor> <release> <build>
//   table <code> <table id> <name>             starts a table; numbers are decimal or 0x-hexadecimal
//   field <field id> <type> <size> <name>      a column of the table (field id 0 is "no column")
//   reserve <count>                            that many columns of field id 0, so that the next field stands at
//                                              the column its clients ask for it by
//   fieldstatus <column index> <status>        the description of that column answers with this status
//   row <RecordID> <value>...                  one value per column with a field id, in column order
// Values: integers for the integer types (2, 3, 16, 17, 18, 19) and 64 (FILETIME), reals for 4 and 5, 0 or 1
// for 11, text for 8 (UTF-8 in the fixture, Windows-1251 in the record).

#include "common/ServerTableRecords.h"
#include "platform/dde/DdeAnswer.h"
#include "platform/dde/DdeBlock.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dde {
class DdeServerSite;
}

namespace testing_peers {

class ScadaPeer {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Field {
        std::uint32_t id = 0;
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        std::string name;
        std::uint32_t status = 0;
        std::uint32_t offset = 0; // in the record; assigned when the table is complete
    };

    struct Table {
        std::uint32_t code = 0;
        std::uint32_t id = 0;
        std::string name;
        std::vector<Field> fields;
        std::uint32_t recordLength = 4;
        std::map<std::uint32_t, std::vector<std::uint8_t>> records;
    };

    // One item of a request or poke as it arrived.
    struct Item {
        std::uint32_t service;
        std::uint32_t command;
        std::vector<std::uint8_t> data;
    };
    using Exchange = std::vector<Item>;

    // Answers that a test may spoil.
    struct Faults {
        std::uint32_t tableDescriptionLength = ServerTableRecords::TableSize;
        std::uint32_t columnDescriptionLength = ServerTableRecords::FieldSize;
        bool silent = false; // answers every request and poke with nothing
        // Called with each answer item's command and data before it is sent; may change or resize the data.
        std::function<void(std::uint32_t command, std::vector<std::uint8_t>& data)> spoil;
        // Exchanges served before the peer behaves as stopped (answers nothing, takes no poke); -1 for ever.
        int exchangesBeforeStop = -1;
    };

    // Throws Error, naming the line, for a fixture it cannot read.
    explicit ScadaPeer(const std::string& fixtureText);
    // The text of a fixture file; throws Error when it cannot be read.
    static std::string ReadFixture(const std::string& path);
    ~ScadaPeer();
    ScadaPeer(const ScadaPeer&) = delete;
    ScadaPeer& operator=(const ScadaPeer&) = delete;

    // Serves under the name until Stop or destruction; throws Error when the name is served already.
    void Start(const std::string& serverName = "ZOZ");
    void Stop();

    // How many items of the command the peer was asked for (service 100; the version query counts as 10).
    int Requests(std::uint32_t command) const;
    // The items of the pokes (commands 106, 117 and 125) in arrival order.
    std::vector<Item> Pokes() const;
    // Every request and poke that was served, in arrival order.
    std::vector<Exchange> Exchanges() const;
    void ResetCounts();
    void SetVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build);

    Table* FindTable(std::uint32_t code);
    // Writes the tables as the table store keeps a server's database: a table of code g << 16 | n goes into group
    // g under its table id, its columns in order (a column without a field id holds the record id when it comes
    // first, else nothing), one row per record. False when the file cannot be written.
    bool WriteTableStore(const std::string& path) const;
    // Keeps such a copy of the tables at the path for as long as the peer serves: a poke that changes a record
    // reaches the copy soon after (a thread of the peer writes it anew), and Stop removes it. False when the first
    // copy cannot be written.
    bool KeepTableStore(const std::string& path);
    Faults& GetFaults() { return faults_; }

private:
    int Serve(dde::DdeBuffer answer, dde::DdeConstBuffer request);
    static std::vector<std::uint8_t> Descriptor(const Table& table);
    std::vector<std::uint8_t> GroupDescriptors(std::uint32_t group) const;
    void Answer(dde::DdeAnswer& answer, const dde::DdeItem& item);
    void Apply(Table& table, const dde::DdeItem& item);
    void CopyTables();

    std::map<std::uint32_t, Table> tables_;
    std::uint16_t version_[4] = {4, 0, 400, 1};
    Faults faults_;
    mutable std::mutex mutex_;
    std::map<std::uint32_t, int> requests_;
    std::vector<Exchange> exchanges_;
    std::unique_ptr<dde::DdeServerSite> site_;
    // The kept copy: the changes made to the records and how many of them the copy holds.
    std::string keptPath_;
    std::condition_variable copyChanged_;
    std::uint64_t changes_ = 0;
    std::uint64_t copied_ = 0;
    bool stopCopying_ = false;
    std::thread copier_;
};

} // namespace testing_peers
