/*
 * Reads and writes a result's record; both keep the order name, then type.
 */
#include "shelf/VLFuncRet.h"

namespace shelf {

void VLFuncRet::Read(ShelfFile& file) {
    name_ = file.ReadString();
    type_ = file.ReadWord();
}

void VLFuncRet::Write(ShelfFile& file) const {
    file.WriteString(name_);
    file.WriteWord(type_);
}

} // namespace shelf
