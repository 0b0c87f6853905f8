/*
 * Gives a Russian description for a system error number, looked up in a fixed table of errno
 * constants.
 */
#include "platform/win/SystemErrorText.h"

#include <cerrno>
#include <utility>

namespace win {

std::string SystemErrorText(int error) {
    // Keyed by the named constants because their numbers differ between platforms. The table is
    // built at compile time, and its order does not affect the result as long as no two entries
    // share a number.
    static constexpr std::pair<int, const char*> Texts[] = {
        {ENOENT, "нет такого файла или папки"},
        {EACCES, "нет прав доступа"},
        {EPERM, "операция не разрешена"},
        {EEXIST, "файл уже существует"},
        {EISDIR, "это папка, а не файл"},
        {ENOTDIR, "часть пути не является папкой"},
        {ENOTEMPTY, "папка не пуста"},
        {ENOSPC, "на диске нет места"},
        {EDQUOT, "превышена квота диска"},
        {EROFS, "файловая система доступна только для чтения"},
        {EIO, "ошибка ввода-вывода"},
        {EBUSY, "файл или устройство занято"},
        {ETXTBSY, "файл занят"},
        {EXDEV, "файлы лежат на разных устройствах"},
        {ENAMETOOLONG, "слишком длинное имя файла"},
        {ELOOP, "слишком много символических ссылок"},
        {EMFILE, "открыто слишком много файлов"},
        {ENFILE, "в системе открыто слишком много файлов"},
        {EFBIG, "файл слишком велик"},
        {ENOMEM, "недостаточно памяти"},
        {EINVAL, "недопустимый аргумент"},
        {EAGAIN, "ресурс временно недоступен"},
        {EINTR, "вызов прерван"},
    };
    for (const auto& [code, text] : Texts) {
        if (code == error) {
            return text;
        }
    }
    // A number without an entry still yields a message that can be traced: 0, for example, gives
    // "системная ошибка 0". The result is therefore never empty.
    return "системная ошибка " + std::to_string(error);
}

} // namespace win
