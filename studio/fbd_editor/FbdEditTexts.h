#pragma once
// The undo captions of the diagram edits and the messages the edits show.

namespace studio::FbdEditTexts {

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
inline constexpr const char* RenameFromDictionary = "Переименование по словарю.";

inline constexpr const char* UnsetTypes = "Невозможно создать линию связи, если тип контактов задан не явно";
inline constexpr const char* UnsetTypeOutput = "С выхода неопределённого типа можно задать несколько связей при "
                                               "условиях:\n1.Типы входов явно заданы\n2.Входы имеют одинаковый тип";
inline constexpr const char* RunOrderExhausted = "Невозможно создать элемент Блок порядка выполнения.\nДля создания "
                                                 "нового элемента максимальный номер выполнения должен быть "
                                                 "2147483647";

} // namespace studio::FbdEditTexts
