/*
 * Puts server and controller event dictionaries behind one interface, so that searching, sorting
 * and checking work the same for both. Dictionaries and events are addressed by index, while the
 * Find methods turn the numbers users know into those indexes. The two Open functions create the
 * matching implementation or return null. CheckEvent shows the full path: find the dictionary,
 * select it, find the event, then read it.
 */
#include "studio/element_dialogs/EventDictionaries.h"

#include "common/CntrEventDictHlp.h"
#include "common/EventsDictHlp.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <array>

namespace studio {

namespace {

// Adapts the server's dictionaries, whose events carry type, category, state and status as texts.
// The constructor may throw, which OpenServerEventDictionaries turns into null.
class ServerEventDictionaries : public EventDictionaries {
public:
    ServerEventDictionaries() : dictionaries_("VEZ", "ZOZ") {}

    unsigned DictionaryCount() const override { return dictionaries_.GetDictionaryCount(); }
    std::uint32_t DictionaryNumber(unsigned dictionary) const override { return Dictionary(dictionary).Number(); }
    std::string DictionaryName(unsigned dictionary) const override { return Dictionary(dictionary).Name(); }

    // An exception from the selection becomes false, so callers can report the failure as a
    // message.
    bool Select(unsigned dictionary) override {
        try {
            dictionaries_.SelectDictionary(static_cast<int>(dictionary));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    unsigned EventCount(unsigned dictionary) const override { return Dictionary(dictionary).GetEventCount(); }

    std::string EventCell(unsigned dictionary, unsigned event, int column) const override {
        const common::EventsDictHlp::Event& e = Get(dictionary, event);
        // The text array starts at the column after the code, hence the minus 1: column 1 reads
        // index 0. Columns beyond 5 would run past its end.
        return column == Code ? std::to_string(e.number) : Texts(e)[static_cast<std::size_t>(column - 1)];
    }

    bool EventLess(unsigned dictionary, unsigned left, unsigned right, int column) const override {
        const common::EventsDictHlp::Event& a = Get(dictionary, left);
        const common::EventsDictHlp::Event& b = Get(dictionary, right);
        // Codes compare as numbers, so 9 comes before 10. The other columns compare as plain
        // strings, with upper and lower case kept apart.
        if (column == Code) {
            return a.number < b.number;
        }
        const auto k = static_cast<std::size_t>(column - 1);
        return Texts(a)[k] < Texts(b)[k];
    }

    MessageEvent Event(unsigned dictionary, unsigned event) const override {
        const common::EventsDictHlp::Event& e = Get(dictionary, event);
        return {static_cast<int>(DictionaryNumber(dictionary)), DictionaryName(dictionary), static_cast<int>(e.number),
                e.text, e.argumentCount};
    }

private:
    // Text, type, category, state, status: the columns after the code.
    static std::array<std::string, 5> Texts(const common::EventsDictHlp::Event& event) {
        return {event.text, event.type, event.category, event.state, event.status};
    }
    common::EventsDictHlp::Dictionary& Dictionary(unsigned dictionary) const {
        return dictionaries_.GetDictionary(static_cast<int>(dictionary));
    }
    const common::EventsDictHlp::Event& Get(unsigned dictionary, unsigned event) const {
        return Dictionary(dictionary).GetEvent(static_cast<int>(event));
    }

    // Mutable, because the const readers go through GetDictionary, which hands out a non-const
    // reference.
    mutable common::EventsDictHlp dictionaries_;
};

// A controller's event head holds four numbers after the event's own (shown as type, category, state and status)
// and the number of its arguments.
constexpr std::size_t FirstValueOffset = 4;
// The four values take 4 bytes each from offset 4, so they end before offset 20; the argument
// count lies apart from them.
constexpr std::size_t ArgumentCountOffset = 26;

// Adapts a controller's dictionaries, read from a folder. They have no names here and need no
// selection, so DictionaryName gives an empty text and Select succeeds every time.
class ControllerEventDictionaries : public EventDictionaries {
public:
    explicit ControllerEventDictionaries(const std::string& folder) : dictionaries_(folder) {}

    unsigned DictionaryCount() const override { return dictionaries_.DictionaryCount(); }
    std::uint32_t DictionaryNumber(unsigned dictionary) const override {
        return dictionaries_.GetDictionary(dictionary).Number();
    }
    std::string DictionaryName(unsigned) const override { return {}; }
    bool Select(unsigned) override { return true; }
    unsigned EventCount(unsigned dictionary) const override {
        return dictionaries_.GetDictionary(dictionary).EventCount();
    }

    std::string EventCell(unsigned dictionary, unsigned event, int column) const override {
        const Entry::Event e = Get(dictionary, event);
        switch (column) {
        case Code:
            return std::to_string(Entry::EventNumber(e));
        case Text:
            // The stored text is in the OEM code page and must be converted before it is shown.
            return win::OemToUtf8(Entry::Text(e));
        default:
            return std::to_string(Value(e, column));
        }
    }

    bool EventLess(unsigned dictionary, unsigned left, unsigned right, int column) const override {
        const Entry::Event a = Get(dictionary, left);
        const Entry::Event b = Get(dictionary, right);
        switch (column) {
        case Code:
            return Entry::EventNumber(a) < Entry::EventNumber(b);
        case Text:
            // The converted texts are compared, letter case aside, so the order agrees with what
            // the cells show.
            return win::CompareNoCase(EventCell(dictionary, left, Text), EventCell(dictionary, right, Text)) < 0;
        case Category:
            return Value(a, column) < Value(b, column);
        default:
            // The other numbers compare as their decimal texts: 10 before 9.
            return std::to_string(Value(a, column)) < std::to_string(Value(b, column));
        }
    }

    MessageEvent Event(unsigned dictionary, unsigned event) const override {
        const Entry::Event e = Get(dictionary, event);
        return {static_cast<int>(DictionaryNumber(dictionary)),
                {},
                static_cast<int>(Entry::EventNumber(e)),
                Entry::Text(e),
                e[ArgumentCountOffset]};
    }

private:
    using Entry = common::CntrEventDictHlp::Dictionary;

    // Takes the columns from Type onwards: Type reads at offset 4, and Category, the next one, at
    // 4 + 4 = 8. An earlier column such as Code or Text would give a wrong offset, so callers
    // handle those two first.
    static std::uint32_t Value(Entry::Event event, int column) {
        return win::LoadLittleEndian<std::uint32_t>(event.data() + FirstValueOffset +
                                                    4 * static_cast<std::size_t>(column - Type));
    }
    Entry::Event Get(unsigned dictionary, unsigned event) const {
        return dictionaries_.GetDictionary(dictionary).GetEvent(event);
    }

    common::CntrEventDictHlp dictionaries_;
};

} // namespace

// Returns an index, not the number itself; if two dictionaries share a number, the first one is
// found.
std::optional<unsigned> EventDictionaries::FindDictionary(std::uint32_t number) const {
    for (unsigned d = 0; d < DictionaryCount(); ++d) {
        if (DictionaryNumber(d) == number) {
            return d;
        }
    }
    return std::nullopt;
}

std::optional<unsigned> EventDictionaries::FindEvent(unsigned dictionary, std::uint32_t number) const {
    // The search compares code cells, which both implementations write as plain decimal text, so
    // it needs no access to their event types. The first match wins.
    const std::string key = std::to_string(number);
    for (unsigned e = 0; e < EventCount(dictionary); ++e) {
        if (EventCell(dictionary, e, Code) == key) {
            return e;
        }
    }
    return std::nullopt;
}

// Any standard exception during opening ends as null, so the caller must test the pointer before
// using it.
std::unique_ptr<EventDictionaries> OpenServerEventDictionaries() {
    try {
        return std::make_unique<ServerEventDictionaries>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// As with the server's dictionaries, a failure to open the folder's dictionaries gives null
// instead of an exception.
std::unique_ptr<EventDictionaries> OpenControllerEventDictionaries(const std::string& folder) {
    try {
        return std::make_unique<ControllerEventDictionaries>(folder);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Reorders event indexes and leaves the dictionary untouched; each index in the list must be valid
// for it. The sort is not stable, so events equal in the column may change places.
void SortEvents(const EventDictionaries& dictionaries, unsigned dictionary, int column, std::vector<unsigned>& order) {
    std::sort(order.begin(), order.end(),
              [&](unsigned left, unsigned right) { return dictionaries.EventLess(dictionary, left, right, column); });
}

// A remembered row survives only while it still exists: 7 of 10 rows stays 7, but 7 of 5 rows
// becomes 0. An empty list gives -1.
int StartRow(int remembered, unsigned count) {
    if (count == 0) {
        return -1;
    }
    return remembered >= 0 && static_cast<unsigned>(remembered) < count ? remembered : 0;
}

// Each failing step returns its own message with no event; success returns the event with an empty
// message.
EventCheck CheckEvent(EventDictionaries& dictionaries, std::uint32_t dictNumber, std::uint32_t eventNumber) {
    const std::optional<unsigned> dictionary = dictionaries.FindDictionary(dictNumber);
    if (!dictionary) {
        return {std::nullopt, UnknownDictionaryText};
    }
    // Selection comes before the event search, which reads the dictionary's contents. Controller
    // dictionaries pass this step every time.
    if (!dictionaries.Select(*dictionary)) {
        return {std::nullopt, ServerNotRunningCheckText};
    }
    const std::optional<unsigned> event = dictionaries.FindEvent(*dictionary, eventNumber);
    if (!event) {
        return {std::nullopt, UnknownEventText};
    }
    return {dictionaries.Event(*dictionary, *event), {}};
}

} // namespace studio
