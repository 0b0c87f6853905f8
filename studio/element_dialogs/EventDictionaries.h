#pragma once
// The event dictionaries the event picker lists and checks against, under one shape: the SCADA server's, read over
// DDE, or the ".dic" files of a controller-database folder. Opening either kind reports any failure to read as no
// dictionaries at all, so that a server that stops answering or a damaged table never reaches a dialog as an
// exception.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace studio {

// An event of a dictionary, as the event picker gives it; a controller's event text comes in its OEM code page.
struct MessageEvent {
    int dictNumber = 0;
    std::string dictName;
    int eventNumber = 0;
    std::string eventText;
    int argCount = 0;
};

// The columns of the event list.
enum EventColumn : int { Code = 0, Text, Type, Category, State, Status, EventColumnCount };

class EventDictionaries {
public:
    virtual ~EventDictionaries() = default;

    virtual unsigned DictionaryCount() const = 0;
    virtual std::uint32_t DictionaryNumber(unsigned dictionary) const = 0;
    // Empty for a controller's dictionary, which has no name.
    virtual std::string DictionaryName(unsigned dictionary) const = 0;
    // Reads the dictionary's events unless they are read; false (and no events) when they cannot be.
    virtual bool Select(unsigned dictionary) = 0;
    // 0 until the dictionary is selected.
    virtual unsigned EventCount(unsigned dictionary) const = 0;
    // A cell of the event list; a controller's text converted from its code page.
    virtual std::string EventCell(unsigned dictionary, unsigned event, int column) const = 0;
    // The order of two events of a dictionary by a column of the list.
    virtual bool EventLess(unsigned dictionary, unsigned left, unsigned right, int column) const = 0;
    virtual MessageEvent Event(unsigned dictionary, unsigned event) const = 0;

    // The position of the first dictionary of that number; none when there is none.
    std::optional<unsigned> FindDictionary(std::uint32_t number) const;
    // The position of the first event of that number in a selected dictionary.
    std::optional<unsigned> FindEvent(unsigned dictionary, std::uint32_t number) const;
};

// The server "ZOZ"'s dictionaries through the client site "VEZ"; null when they cannot be read.
std::unique_ptr<EventDictionaries> OpenServerEventDictionaries();
// The dictionaries of a controller-database folder; null when it is empty, holds none or one cannot be read.
std::unique_ptr<EventDictionaries> OpenControllerEventDictionaries(const std::string& folder);

// The event positions of a dictionary in list order by the column (ascending; events equal by it in no set order).
void SortEvents(const EventDictionaries& dictionaries, unsigned dictionary, int column, std::vector<unsigned>& order);

// Where a list starts: the remembered row when it is one of `count` rows, else the first row; -1 for no rows.
int StartRow(int remembered, unsigned count);

// The texts the picker and its checks show.
inline constexpr const char* ServerNotRunningText = "Не запущен Сервер БД";
inline constexpr const char* ServerNotRunningCheckText =
    "Не запущен Сервер БД.\r\nНевозможно проверить наличие словаря.";
inline constexpr const char* NoControllerDictionaryText = "В БД по каналу не задан файл словаря";
inline constexpr const char* UnknownDictionaryText = "Задан несуществующий словарь.";
inline constexpr const char* UnknownEventText = "Задано несуществующее событие.";
inline constexpr const char* ChooseDictionaryAndEventText = "Выберите словарь и событие для сообщения";

// The event of the numbers, or the text that says which of them does not exist or that the dictionary's events
// cannot be read.
struct EventCheck {
    std::optional<MessageEvent> event;
    std::string failure;
};
EventCheck CheckEvent(EventDictionaries& dictionaries, std::uint32_t dictNumber, std::uint32_t eventNumber);

} // namespace studio
