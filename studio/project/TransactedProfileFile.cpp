/*
 * Reads values through file_, while writes change only the in-memory document pending_. A save is
 * BeginWrite, then the Write and Clear calls, then Commit. The two members are separate, so a Get
 * call made in between does not see the pending changes.
 */
#include "studio/project/TransactedProfileFile.h"

#include "platform/win/AnsiCompare.h"

namespace studio {

std::string TransactedProfileFile::GetString(std::string_view section, std::string_view key, std::size_t size,
                                           std::string_view defaultValue) const {
    std::string out;
    file_.ReadString(section, key, out, size, defaultValue);
    return out;
}

std::int32_t TransactedProfileFile::GetInt(std::string_view section, std::string_view key,
                                         std::int32_t defaultValue) const {
    return file_.ReadInt(section, key, defaultValue);
}

bool TransactedProfileFile::BeginWrite(bool startEmpty) {
    if (startEmpty) {
        pending_ = win::PrivateProfileDocument();
        return true;
    }
    auto loaded = win::PrivateProfileDocument::Load(GetPath());
    // After a failed load pending_ still holds its earlier content, so the caller must not go on
    // to Commit.
    if (!loaded) {
        return false;
    }
    pending_ = std::move(*loaded);
    return true;
}

void TransactedProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    pending_.SetValue(section, key, value);
}

void TransactedProfileFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
    pending_.SetValue(section, key, std::to_string(value));
}

void TransactedProfileFile::ClearSection(std::string_view section) {
    pending_.ReplaceEntries(section, {});
}

bool TransactedProfileFile::HasSection(std::string_view section) const {
    for (std::string_view name : pending_.SectionNames()) {
        // Names match without regard to case, and only pending_ is searched, so the answer
        // describes the file only after BeginWrite.
        if (win::lstrcmpiA(name, section) == 0) {
            return true;
        }
    }
    return false;
}

bool TransactedProfileFile::Commit() {
    return pending_.Save(GetPath());
}

} // namespace studio
