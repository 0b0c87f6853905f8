/*
 * Matches exact, case-sensitive signatures against the head.
 */
#include "platform/dao/DatabaseFormat.h"

namespace dao {

DatabaseFormat DetectDatabaseFormat(std::string_view head) {
    using namespace std::string_view_literals;
    // The sv literal keeps the zero, so a 15-byte head without it is Unknown.
    if (head.starts_with("SQLite format 3\0"sv)) {
        return DatabaseFormat::Sqlite;
    }
    // substr(4) throws on a shorter head.
    if (head.size() >= 4) {
        const std::string_view signature = head.substr(4);
        if (signature.starts_with("Standard Jet DB"sv) || signature.starts_with("Standard ACE DB"sv)) {
            return DatabaseFormat::Access;
        }
    }
    return DatabaseFormat::Unknown;
}

} // namespace dao
