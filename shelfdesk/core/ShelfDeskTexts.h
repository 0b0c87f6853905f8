#pragma once
// The librarian's own texts, under the numbers other code refers them by.

namespace shelfdesk::Texts {

inline constexpr const char* Title = "Библиотекарь Velmorа"; // 128
inline constexpr const char* AboutTitle = "ShelfDesk — библиотекарь Velmorа";
inline constexpr const char* NoCatalogue = "Не найден файл Librarian.dat";
inline constexpr const char* Attention = "ВНИМАНИЕ!";
inline constexpr const char* CloseQuestion = "Библиотеки были изменены. Сохранить изменения?";
inline constexpr const char* WrongPassword = "Неверный пароль";
inline constexpr const char* LibraryFilter = "Описание библиотеки\n*.kli\n";         // 3023
inline constexpr const char* AllFilesFilter = "Все файлы\n*.*\n";                    // 3022
inline constexpr const char* AlreadyOpen = "Библиотека \"%s\" уже открыта.";         // 3053
inline constexpr const char* LibraryChanged = "Библиотека %s изменена. Сохранить?";  // 3054
inline constexpr const char* NameInUse = "Имя функции \"%s\" уже используется.";     // 3058
inline constexpr const char* NumberInUse = "Номер функции \"%d\" уже используется."; // 3059
inline constexpr const char* ArgumentNameInUse = "Имя аргумента \"%s\" уже используется.";
inline constexpr const char* ResultNameInUse = "Имя возвращаемого значения \"%s\" уже используется.";
// Shown when a library is not saved because of a name that cannot stand; the reason follows.
inline constexpr const char* NotSavedNames = "Библиотека %s не сохранена:";
// Shown when a library file chosen to open cannot be read; the library core's reason follows when it gave one.
inline constexpr const char* OpenFailed = "Не удалось открыть библиотеку %s.";
// Asked before "Сохранить как..." replaces a library file the name typed does not show.
inline constexpr const char* ReplaceLibraryFile = "Файл %s уже существует.\nЗаменить его?";
// Shown when a library cannot be saved and the library object gave no reason.
inline constexpr const char* SaveFailed = "Не удалось сохранить библиотеку %s.";
// Asked at the close when changed libraries are locked and so cannot be saved.
inline constexpr const char* LockedNotSaved =
    "Изменения заблокированных библиотек %s не могут быть сохранены. Закрыть без их сохранения?";
// Shown when the library core could not be started or could not read the data folder.
inline constexpr const char* NoLibrarian = "Не удалось открыть библиотеки папки данных.";

inline constexpr const char* AvailableLibraries = "Доступные библиотеки"; // 3027
inline constexpr const char* OtherLibraries = "Прочие библиотеки";        // 3028
inline constexpr const char* PlatformBinding = "Привязка к платформе";    // 3033

} // namespace shelfdesk::Texts
