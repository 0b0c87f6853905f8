#pragma once
// A SCADA server's event dictionaries for the tests of the message functions, in the fixture text of ScadaPeer.

namespace messagestest {

inline const char* const ServerVersion = "version 4 0 400 1\n";

// The tables of the event dictionaries: the texts, the four key tables, the dictionary list and the events of
// dictionary 1.
inline const char* const DictionaryTables = R"(
table 0x70001 1 "Тексты"
field 1 3 4 "Номер"
field 2 8 80 "Текст"
row 1 1 "Станция"
row 3 3 "Авария"
row 4 4 "Технологическое"
row 5 5 "Активно"
row 6 6 "Новое"
row 10 10 "Насос %d включен"
row 11 11 "Уровень %5.1f м, режим %s"
row 12 12 "Бак заполнен на 100%% за %d мин"
table 0x70004 4 "Типы событий"
field 1 3 4 "Ключ"
field 2 3 4 "Текст"
row 1 1 3
table 0x70005 5 "Категории событий"
field 1 3 4 "Ключ"
field 2 3 4 "Текст"
row 1 1 4
table 0x70006 6 "Состояния событий"
field 1 3 4 "Ключ"
field 2 3 4 "Цвет"
field 3 3 4 "Текст"
row 1 1 0 5
table 0x70003 3 "Статусы событий"
field 1 3 4 "Ключ"
field 2 3 4 "Текст"
row 1 1 6
table 0x7012C 300 "Словари событий"
field 1 3 4 "Номер"
field 2 3 4 "Таблица событий"
field 3 3 4 "Имя"
row 1 1 0x10 1
table 0x70010 16 "События словаря 1"
field 1 3 4 "Номер"
field 2 3 4 "Тип"
field 3 3 4 "Категория"
field 4 3 4 "Состояние"
field 5 3 4 "Статус"
field 6 3 4 "Текст"
field 7 2 2 "Резерв"
field 8 17 1 "Аргументы"
row 1 5 1 1 1 1 10 0 1
row 2 6 1 1 1 1 11 0 2
row 3 7 1 1 1 1 12 0 1
)";

} // namespace messagestest
