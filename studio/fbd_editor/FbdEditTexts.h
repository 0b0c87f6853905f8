/*
 * Gives the wording for two uses: captions that name an undo step, and messages telling why an
 * edit did not happen. Nearly everything is a pointer to static text, which can be kept without
 * owning it. LineTypes is the exception: it builds a new string on each call because its message
 * carries two type names.
 */
#pragma once
// The undo captions of the diagram edits and the messages the edits show.

#include <string>

namespace studio::FbdEditTexts {

// The captions down to RenameFromDictionary are full phrases ending in a period, while the
// refusals after them have none.
inline constexpr const char* InsertLine = "Вставка соединительной линии.";
inline constexpr const char* InsertFunction = "Вставка элемента \"Функция\".";
inline constexpr const char* InsertVariable = "Вставка элемента \"Переменная\".";
inline constexpr const char* InsertDataArray = "Вставка элемента \"Массив данных\".";
inline constexpr const char* InsertConstant = "Вставка элемента \"Константа\".";
inline constexpr const char* InsertExpression = "Вставка элемента \"Выражение\".";
inline constexpr const char* InsertComment = "Вставка элемента \"Комментарий\".";
inline constexpr const char* InsertSequenceOp = "Вставка оператора последовательности.";
inline constexpr const char* InsertConditionalOp = "Вставка условного оператора.";
inline constexpr const char* InsertExit = "Вставка элемента \"Выход\".";
inline constexpr const char* InsertBreak = "Вставка элемента \"Прервать\".";
inline constexpr const char* InsertProcedureCall = "Вставка элемента \"Вызов процедуры\".";
inline constexpr const char* InsertBlockOrder = "Вставка блока порядка выполнения.";
inline constexpr const char* InsertMessage = "Вставка элемента \"Сообщение\".";
inline constexpr const char* Paste = "Вставка из буфера.";
inline constexpr const char* MoveElements = "Перемещение элементов.";
inline constexpr const char* MoveLineSegment = "Перемещение линии связи.";
inline constexpr const char* MoveSectionDivider = "Перемещение разделителя секций условного оператора.";
inline constexpr const char* Resize = "Изменение размера элемента.";
inline constexpr const char* Delete = "Удаление элементов.";
inline constexpr const char* InvertLine = "Инвертирование линии связи.";
inline constexpr const char* Comment = "Комментирвание элементов.";
inline constexpr const char* Uncomment = "Раскомментирование элементов.";
// Passed to CommitEdit once for all the renames found in one dictionary change, so it names no
// single row.
inline constexpr const char* RenameFromDictionary = "Переименование по словарю.";

// Why an edit was refused, in the status bar.
inline constexpr const char* PlaceTaken = "Элемент не вставлен: место занято другим элементом";
// Inserting has a separate message for each cause, unlike MoveRefused, which covers several at
// once.
inline constexpr const char* PlaceOutside = "Элемент не вставлен: место лежит вне поля схемы";
inline constexpr const char* PlaceAcrossSection = "Элемент не вставлен: он должен целиком лежать в секции блока";
inline constexpr const char* PlaceOutsideLoop = "Элемент не вставлен: элементы массива данных и \"Прервать\" "
                                                "лежат только в операторе последовательности";
inline constexpr const char* PlaceNotStored = "Элемент не вставлен: схема не принимает запись";
// An input accepts a single line, so a second one to the same input is refused, whatever its type.
inline constexpr const char* LineInputTaken = "Линия связи не создана: вход уже соединён";
inline constexpr const char* LineNumberInput = "Линия связи не создана: первый вход алгоблока задаёт его номер";
inline constexpr const char* LineOtherOwner = "Линия связи не создана: элементы лежат в разных блоках или секциях";
// The output's type comes first: "REAL" and "BOOL" give a text saying that a REAL value cannot be
// passed to a BOOL input. The string is returned by value, so a pointer taken from the temporary
// must not outlive it.
inline std::string LineTypes(const std::string& output, const std::string& input) {
    return "Линия связи не создана: значение типа \"" + output + "\" нельзя передать на вход типа \"" + input + "\"";
}
inline constexpr const char* LineWrongEnd = "Линия связи не создана: линия соединяет выход со входом";
inline constexpr const char* LineNoContact = "Линия связи не создана: под курсором нет контакта";
// Covers a taken place, one outside the scheme's field and one outside the elements' block, so the
// text alone does not tell which of them applied.
inline constexpr const char* MoveRefused =
    "Элементы не перемещены: место занято, лежит вне поля схемы или вне их блока";

inline constexpr const char* UnsetTypes = "Невозможно создать линию связи, если тип контактов задан не явно";
// The line breaks set out two conditions for several lines from an output of undefined type: the
// inputs have explicit types, and those types are the same.
inline constexpr const char* UnsetTypeOutput = "С выхода неопределённого типа можно задать несколько связей при "
                                               "условиях:\n1.Типы входов явно заданы\n2.Входы имеют одинаковый тип";
inline constexpr const char* RunOrderExhausted = "Невозможно создать элемент Блок порядка выполнения.\nДля создания "
                                                 "нового элемента максимальный номер выполнения должен быть "
                                                 "2147483647";
// A data-array variable needs a loop block with a data array around it.
inline constexpr const char* NoDataArray = "Данный блок 'ДЛЯ' не содержит ни одного массива данных";

} // namespace studio::FbdEditTexts
