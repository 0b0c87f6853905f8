#pragma once
// The string table of the library server: the messages its COM methods report as error information.

#include "common/VLException.h"

namespace shelf {

enum ShelfMessage : unsigned {
    MessageFileNotFound = 128,
    MessageEnumNotCreated = 129,
    MessageEnumNotInitialized = 130,
    MessageInterfaceNotObtained = 131,
    MessageComponentNotInitialized = 132,
    MessageObjectNotCreated = 133,
    MessageUnknownErrorInMethod = 134,
    MessageUnknownErrorNumberInMethod = 135,
    MessageFileStructureBroken = 136,
    MessageUnsupportedFileVersion = 137,
    MessageWriteFailed = 138,
    MessageWriteProtected = 139,
};

extern const common::StringTable ShelfStrings;

} // namespace shelf
