/*
 * Reads and writes a target code as m_rts, m_os, m_ver; both sides must keep this order, which is
 * not the sort order.
 */
#include "shelf/CTargetCode.h"

namespace shelf {

CTargetCode CTargetCode::Read(ShelfFile& file) {
    CTargetCode code;
    code.m_rts = file.ReadWord();
    code.m_os = file.ReadWord();
    code.m_ver = file.ReadDword();
    return code;
}

void CTargetCode::Write(ShelfFile& file) const {
    file.WriteWord(m_rts);
    file.WriteWord(m_os);
    file.WriteDword(m_ver);
}

} // namespace shelf
