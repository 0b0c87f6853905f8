/*
 * Holds the tool's Russian texts as UTF-8 literals. Widgets get them through QString::fromUtf8,
 * the message service as plain pointers. The window test compares several of them letter for
 * letter, spaces and line breaks included, so a changed text may need a change there too.
 */
#pragma once
// The cross-reference tool's own texts.

namespace studio::xref_texts {

inline constexpr const char* Caption = "Ссылки";
inline constexpr const char* SearchArea = "Область поиска:";
inline constexpr const char* ObjectTypes = "Тип объектов:";
inline constexpr const char* DuplicatesOnly = "Искать только дублированные объекты";
inline constexpr const char* Object = "Объект:";
inline constexpr const char* Find = "Найти";
inline constexpr const char* ObjectList = "Список объектов:";
inline constexpr const char* DataChanged = "Данные изменены";
inline constexpr const char* Refresh = "Обновить";
inline constexpr const char* ObjectName = "Имя объекта";
inline constexpr const char* ObjectType = "Тип объекта";
inline constexpr const char* References = "Ссылки на объекты:";
inline constexpr const char* Program = "Программа";
inline constexpr const char* Unit = "Процедура, функция, алгоблок";
inline constexpr const char* Number = "Номер";
inline constexpr const char* NothingToSearch = "Нет данных для поиска";
inline constexpr const char* Warning = "ВНИМАНИЕ!";
inline constexpr const char* SourcesWithErrors =
    "Некоторые модули проекта содержат ошибки.\nРезультаты поиска объектов могут быть недостоверными.";
inline constexpr const char* ProjectWithErrors = "В проекте содержатся ошибки, наличие которых делает невозможным "
                                                 "поиск ссылок.\n Необходимо перетранслировать проект и устранить их";
// A printf format that takes one int. LinksDialog::Initialize writes it into 64 bytes: the fixed
// text needs 53 in UTF-8, which leaves ten for digits and one for the terminator.
inline constexpr const char* UnsupportedPlatform = "платформа %d не поддерживается";
inline constexpr const char* StructureChanged =
    "Структура проекта изменена. \nБудет произведено обновление информации.\n Процесс может занять несколько минут";

} // namespace studio::xref_texts
