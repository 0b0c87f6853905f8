/*
 * Holds the texts behind the server's message ids.
 */
#include "shelf/ShelfStrings.h"

namespace shelf {

namespace {

// A placeholder takes the argument passed at its position, so texts and callers must agree in
// order and kind: MessageUnknownErrorNumberInMethod needs a number first, then a method name. Ids
// 100 to 108 have no names in ShelfMessage.
const common::StringTableEntry entries[] = {
    {100, "Библиотекарь VELMORа"},
    {102, "VLFuncArg Class"},
    {104, "VLFuncRet Class"},
    {106, "VLFunction Class"},
    {108, "VLLibrary Class"},
    {MessageFileNotFound, "Не найден файл \"%s\"."},
    {MessageEnumNotCreated, "Объект перечисления \"%s\" не создан."},
    {MessageEnumNotInitialized, "Объект перечисления \"%s\" не инициализирован."},
    {MessageInterfaceNotObtained, "Не получен интерфейс \"%s\"."},
    {MessageComponentNotInitialized, "Компонент не инициализирован."},
    {MessageObjectNotCreated, "Не создан объект \"%s\"."},
    {MessageUnknownErrorInMethod, "Неизвестная ошибка в методе \"%s\"."},
    {MessageUnknownErrorNumberInMethod, "Неизвестная ошибка %d в методе \"%s\"."},
    {MessageFileStructureBroken, "Нарушена структура файла \"%s\"."},
    {MessageUnsupportedFileVersion, "Не поддерживаемая версия %d формата файла \"%s\"."},
    {MessageWriteFailed, "Не удалось записать в файл \"%s\"."},
    {MessageWriteProtected, "Файл %s защищен от записи."},
};

} // namespace

const common::StringTable ShelfStrings = entries;

} // namespace shelf
