/*
 * Builds the default state-name file in memory, once, and hands out the same string afterwards.
 * The file starts as zeros at its full size, and each name is then written into its own fixed
 * slot, so a name's number alone gives its place.
 */
#include "stationbase/DefaultLogNames.h"

#include "platform/win/CodePage.h"

#include <array>
#include <cstddef>

namespace stationbase {

namespace {

constexpr std::size_t HeadSize = 10;
// Eight characters and a closing zero byte. The zero comes from the initial fill, not from the
// name.
constexpr std::size_t NameSize = 9;
constexpr std::size_t NameCount = 255;
// The names past the table are blank, not empty, so that every number a record may hold shows as something.
constexpr const char* BlankName = "        ";

// Latin and Cyrillic letters are mixed as the controllers' message texts have always had them.
constexpr std::array<const char*, 111> Names = {
    "--------", "\"ОТКР\"", "\"ЗАКР\"", "ОТКРЫТИЕ", "ЗАКРЫТИЕ", "ОТКРЫТА",   "ЗАКРЫТА",   "СРЕДНЕЕ",  "ОТКРЫТ",
    "ЗАКРЫТ",   "СОБРАНА",  "РАЗОБРАН", "НЕИСПРАВ", "РАЗРЕШЕН", " \"ВКЛ\"",  " \"ОТКЛ\"", "ВКЛЮЧЕН",  "ОТКЛЮЧЕН",
    "ДЕБЛОКИР", "Р пониж.", "ЗАПРЕТ",   "НОРМА",    "Р низкое", "dP низк.",  "Вибрация",  "Р повыш.", "F низкий",
    "ВЫСОКАЯ",  "L высок.", "Р высок.", "L низкий", "ЗАГАЗОВ.", "Р пониж.",  "Р норма",   "L норма",  "dP норма",
    "F норма",  "T норма",  "Ос.сдвиг", "Кл.на бл", "Кл.дебл.", "Бл.по #P",  "Бл.включ",  "Бл.выкл.", "ВКЛЮЧЕНА",
    "ЖДУ",      "СРАБОТАЛ", "#P тг ог", "#P тг пг", "Т пониж.", "T высок.",  "СЪЕМ",      "АВАРИЯ",   "СИГНАЛ",
    "РУЧНОЙ",   "АВТОМАТ",  "~220В",    "Эл.защит", "~U норма", "~U низк.",  "НОРМА",     "Помпаж",   "ОКОНЧЕНА",
    "ПОВЫШЕНО", "ПОНИЖЕНО", "НИЗКИЙ",   "ВЫСОКИЙ",  "АВТ.ПУСК", "U сх.упр",  "СТАНЦИЯ1",  "СТАНЦИЯ2", "СТАНЦИЯ3",
    "СТАНЦИЯ4", "ОБЩЕЕ",    "L повыш.", "L пониж.", "ПОЖАР!!!", " \"ПУСК\"", "СХ.ОТКЛ.",  "ЗАКЛИНИЛ", "UпитН201",
    "Uупр.хол", "НОРМА",    "АВАРИЯ",   "Uупр.нас", "АВРвключ", "6kVЦК201",  "Авар.ТР1",  "Авар.ТР2", "ВКЛЮЧЕНО",
    "Включ.АВ", "dP пониж", "ШКАЛА 1",  "ШКАЛА 2",  "ВКЛЮЧЕНЫ", "СБРОШЕНА",  "ОТКЛ.АВР",  "dP повыш", "ОБНУЛЕН.",
    "ОСНОВНОЙ", "РЕЗЕРВ",   "РЕГЕНЕР.", "ВЫЖ.УВГ",  "ВЫЖ.КОКС", "ПРОКАЛКА",  "БАТАРЕЯ",   "НИЗКАЯ",   "L > 60%",
    "L > 80%",  "L > 90%",  "\"СТОП\"",
};

std::string Build() {
    std::string file(HeadSize + NameCount * NameSize, '\0');
    for (std::size_t number = 0; number < NameCount; ++number) {
        // The table covers numbers 0 to 110, and numbers 111 to 254 get the blank name.
        const std::string oem = win::Utf8ToOem(number < Names.size() ? Names[number] : BlankName);
        // Number 2 starts at 10 + 2 * 9 = 28. Exactly as many bytes are replaced as the name has,
        // so the file keeps its size; a name over 8 bytes would overwrite its closing zero.
        file.replace(HeadSize + number * NameSize, oem.size(), oem);
    }
    return file;
}

} // namespace

const std::string& DefaultLogNames() {
    // Built at the first call; the reference stays valid until the program ends.
    static const std::string file = Build();
    return file;
}

} // namespace stationbase
