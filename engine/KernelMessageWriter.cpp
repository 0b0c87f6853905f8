/*
 * Turns a file exception into one log line by testing its dynamic type, class after class. Refused
 * access alone uses a numbered text; the others are printed under their class names. A subclass
 * without a test of its own falls to the last branch and is logged as a plain FileBase::Error.
 */
#include "engine/KernelMessageWriter.h"

namespace kernel {

void KernelMessageWriter::PrintFileError(const common::FileBase::Error& error) {
    const char* name = error.FileName().c_str();
    if (dynamic_cast<const common::FileBase::AccessError*>(&error) != nullptr) {
        PrintText(KernelText::NoAccess, name);
    } else if (dynamic_cast<const common::FileBase::ExistError*>(&error) != nullptr) {
        Print("FileBase::ExistError \"%s\"", name);
    } else if (dynamic_cast<const common::FileBase::InvalError*>(&error) != nullptr) {
        Print("FileBase::InvalError \"%s\"", name);
    } else if (dynamic_cast<const common::FileBase::NoentError*>(&error) != nullptr) {
        Print("FileBase::NoentError \"%s\"", name);
    } else if (dynamic_cast<const common::FileBase::EmFileError*>(&error) != nullptr) {
        Print("FileBase::EmFileError \"%s\"", name);
    } else {
        Print("FileBase::Error \"%s\"", name);
    }
}

} // namespace kernel
