#pragma once
// Writes the kernel's messages to its log, each line with a time stamp: a literal format or a text of the
// kernel's string table, formatted with printf-style arguments (C strings in UTF-8 and numbers) into a string
// as long as the text needs.

#include "common/FileBase.h"
#include "common/Logs.h"
#include "common/VLException.h"
#include "engine/KernelStrings.h"

#include <string>

namespace kernel {

class KernelMessageWriter {
public:
    template <class... Arguments> static std::string Text(unsigned id, Arguments... arguments) {
        return common::FormatMessageText(KernelStrings, id, arguments...);
    }
    template <class... Arguments> static void PrintText(unsigned id, Arguments... arguments) {
        common::WriteKernelLog(Text(id, arguments...));
    }
    template <class... Arguments> static void Print(std::string_view format, Arguments... arguments) {
        const common::StringTableEntry literal{0, format};
        common::WriteKernelLog(common::FormatMessageText(common::StringTable(&literal, 1), 0, arguments...));
    }
    // A file that could not be opened or read: text 25 when access was refused, otherwise the error's class and
    // the file's name.
    static void PrintFileError(const common::FileBase::Error& error);
};

} // namespace kernel
