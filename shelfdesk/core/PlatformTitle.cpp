/*
 * Builds a column title from three catalogue lookups, each guarded separately so that one missing
 * name does not lose the others.
 */
#include "shelfdesk/core/PlatformTitle.h"

namespace shelfdesk {

namespace {

template <class Lookup> std::string NameOr(Lookup lookup, std::uint32_t code) {
    try {
        return lookup();
    } catch (const shelf::DefaultLibrarianDatErrorHandler::Error&) {
        // If only the run-time system with code 7 has no name, the title reads like "7 1.00
        // Windows".
        return std::to_string(code);
    }
}

} // namespace

std::string PlatformTitle(const shelf::LibrarianDat& catalogue, const shelf::CTargetCode& code) {
    return NameOr([&] { return catalogue.GetRtsName(code.Rts()); }, code.Rts()) + " " +
           NameOr([&] { return catalogue.GetVersionName(code.m_ver); }, code.m_ver) + " " +
           NameOr([&] { return catalogue.GetOsName(code.Os()); }, code.Os());
}

} // namespace shelfdesk
