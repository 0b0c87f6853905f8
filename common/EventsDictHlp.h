#pragma once
// The SCADA server's event dictionaries, read over DDE: the dictionaries of table group 7 with their names, and the
// events of each dictionary with their texts, types, categories, states and statuses resolved. The texts and the
// dictionary list are read at construction; the events of a dictionary when it is first selected.
//
// Every read is bounded by the answer actually received: a row shorter than its fields, or a text without its
// terminating zero, never makes a read pass the end of the data.

#include "common/NumberedError.h"
#include "common/TamoDDEHlp.h"
#include "common/VLTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace common {

class EventsDictHlp : public TamoDDEHlp {
public:
    // Each carries one number: the index, dictionary number or table code concerned.
    class Error : public NumberedError {
        using NumberedError::NumberedError;
    };
    class IndexIsInvalid : public Error {
    public:
        explicit IndexIsInvalid(std::uint32_t index) : Error("event dictionary index out of range", index) {}
    };
    class DictionaryNotFound : public Error {
    public:
        explicit DictionaryNotFound(std::uint32_t number) : Error("event dictionary not found", number) {}
    };
    class TableNotFound : public Error {
    public:
        explicit TableNotFound(std::uint32_t code) : Error("event dictionary table not found", code) {}
    };
    // The server describes rows too long for any answer.
    class TableIsDamaged : public Error {
    public:
        explicit TableIsDamaged(std::uint32_t code) : Error("event dictionary table rows do not fit an answer", code) {}
    };

    struct Event {
        std::uint32_t number = 0;
        std::string type;
        std::string category;
        std::string state;
        std::string status;
        std::string text;
        std::int32_t argumentCount = 0;
    };

    class Dictionary {
    public:
        class Error : public NumberedError {
            using NumberedError::NumberedError;
        };
        class IndexIsInvalid : public Error {
        public:
            explicit IndexIsInvalid(std::uint32_t index) : Error("event index out of range", index) {}
        };
        class EventNotFound : public Error {
        public:
            explicit EventNotFound(std::uint32_t number) : Error("event not found", number) {}
        };

        Dictionary(std::uint32_t number, std::string name, std::uint32_t eventsTable)
            : number_(number), name_(std::move(name)), eventsTable_(eventsTable) {}

        std::uint32_t Number() const { return number_; }
        const std::string& Name() const { return name_; }
        // The code of the dictionary's events table.
        std::uint32_t EventsTable() const { return eventsTable_; }

        unsigned GetEventCount() const { return static_cast<unsigned>(events_.size()); }
        const Event& GetEvent(int index) const;
        // The first event with that number.
        const Event& FindEvent(unsigned number) const;
        void AddEvent(Event event) { events_.push_back(std::move(event)); }

    private:
        std::uint32_t number_;
        std::string name_;
        std::uint32_t eventsTable_;
        std::vector<Event> events_;
    };

    static constexpr std::uint32_t TableGroup = 7;
    static constexpr std::uint32_t TextsTable = 0x70001;
    static constexpr std::uint32_t StatusesTable = 0x70003;
    static constexpr std::uint32_t TypesTable = 0x70004;
    static constexpr std::uint32_t CategoriesTable = 0x70005;
    static constexpr std::uint32_t StatesTable = 0x70006;
    static constexpr std::uint32_t DictionariesTable = 0x7012C;
    static constexpr std::size_t BufferSize = 0x40000;
    // The text of a number that the server has no text for.
    static constexpr const char* NotSet = "не задано";

    // Opens the site and reads the texts and the dictionary list. Throws TamoDDEHlp::InitClientSiteFail,
    // TamoDDEHlp::ServerNotFound, TableNotFound or TableIsDamaged.
    EventsDictHlp(const char* siteName, const char* serverName);

    unsigned GetDictionaryCount() const { return static_cast<unsigned>(dictionaries_.size()); }
    // Its events are there once it has been selected.
    Dictionary& GetDictionary(int index);
    // Makes the dictionary current and reads its events unless it has some already.
    void SelectDictionary(int index);
    // The first dictionary with that number, selected.
    Dictionary& FindDictionary(unsigned number);
    // The dictionary selected last; null before any selection.
    Dictionary* Current();
    // Reads the table list, the texts and the dictionary list again; every dictionary loses its events.
    void Reload();

    // The descriptor of a table of group 7; null when the server does not list it.
    const VLTableDescriptor* FindTable(std::uint32_t code) const;

private:
    using Record = std::span<const std::uint8_t>;
    using TextMap = std::map<std::uint32_t, std::string>;

    // Reads every row of the table, in batches that fill the buffer, handing each record to the handler; stops at
    // the first batch that brings no row. Throws TableNotFound or TableIsDamaged.
    void ReadTable(std::uint32_t tableCode, std::vector<std::uint8_t>& buffer,
                   const std::function<void(Record)>& handler);
    void ReadTableList(std::vector<std::uint8_t>& buffer);
    // The text of a text id, NotSet when there is none.
    const std::string& TextOf(std::uint32_t id) const;
    static const std::string& Lookup(const TextMap& map, std::uint32_t key);
    // The handler that files a row's key under the text of the text id at `textOffset`.
    std::function<void(Record)> KeyTextHandler(TextMap& target, std::size_t textOffset);

    std::map<std::uint32_t, VLTableDescriptor> tables_;
    TextMap texts_;
    TextMap types_;
    TextMap categories_;
    TextMap states_;
    TextMap statuses_;
    std::vector<Dictionary> dictionaries_;
    std::optional<std::size_t> current_;
};

} // namespace common
