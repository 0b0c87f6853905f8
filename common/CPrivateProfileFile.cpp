#include "common/CPrivateProfileFile.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/PrivateProfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace common {

namespace {

constexpr std::size_t NumberBufferSize = 260;

// No value read from a file starts with this control character, so it tells a missing key from a present one.
constexpr std::string_view MissingMarker = "\x01";

// What tells one state of a file on disk from another: a file replaced by a rename has another identity, one
// rewritten in place another size or modification time, and a change of rights another change time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp Of(const std::string& path) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            return {};
        }
        return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    }

    bool operator==(const FileStamp& other) const {
        const auto fields = [](const FileStamp& stamp) {
            return std::tie(stamp.exists, stamp.device, stamp.inode, stamp.size, stamp.modified.tv_sec,
                            stamp.modified.tv_nsec, stamp.changed.tv_sec, stamp.changed.tv_nsec);
        };
        return fields(*this) == fields(other);
    }
};

} // namespace

struct CPrivateProfileFile::Snapshot {
    FileStamp stamp;
    win::PrivateProfileDocument document;
};

std::int32_t ProfileTextToLong(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r'))) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position++] == '-';
    }
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        value = std::min(value * 10 + (text[position] - '0'), limit);
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

double ProfileTextToDouble(std::string_view text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string terminated(text);
    return strtod_l(terminated.c_str(), nullptr, cLocale);
}

std::int32_t CountedEntries(const win::PrivateProfileDocument& document, std::string_view section,
                            std::initializer_list<std::string_view> prefixes, std::int32_t count) {
    const std::vector<std::string_view> keys = document.KeyNames(section);
    std::size_t last = 0;
    for (std::string_view key : keys) {
        for (std::string_view prefix : prefixes) {
            if (key.size() <= prefix.size() || !win::EqualNoCase(key.substr(0, prefix.size()), prefix)) {
                continue;
            }
            std::size_t number = 0;
            for (std::size_t at = prefix.size(); at < key.size() && key[at] >= '0' && key[at] <= '9'; ++at) {
                number = std::min(number * 10 + static_cast<std::size_t>(key[at] - '0'), keys.size() + 1);
            }
            if (number <= keys.size()) {
                last = std::max(last, number);
            }
        }
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(last)));
}

bool CPrivateProfileFile::Open(const std::string& path, int mode) {
    path_ = path;
    mode_ = mode;
    lastError_ = 0;
    snapshot_.reset();
    return true;
}

bool CPrivateProfileFile::Close() {
    path_.clear();
    lastError_ = 0;
    snapshot_.reset();
    return true;
}

// The file on disk is looked at only after a save of this process, as a look per key would cost as much as the
// rest of reading a large project. The stamp is taken before the file is read: should the file change in
// between, a later look finds the stamp stale and reads it again, where a stamp taken after could pass the older
// text off as the newer file. The last file read is shared with the objects that open it next while the file is
// unchanged (the project reader opens the project file again for the breakpoints); a document only read is never
// changed, so objects of several threads may share it.
const win::PrivateProfileDocument& CPrivateProfileFile::Document() const {
    const std::uint64_t saves = win::PrivateProfileDocument::SaveCount();
    if (snapshot_ && checkedAtSave_ == saves) {
        return snapshot_->document;
    }
    const FileStamp stamp = FileStamp::Of(path_);
    if (!snapshot_ || !(snapshot_->stamp == stamp)) {
        static std::mutex lastMutex;
        static std::string lastPath;
        static std::weak_ptr<const Snapshot> last;
        std::lock_guard lock(lastMutex);
        std::shared_ptr<const Snapshot> shared = lastPath == path_ ? last.lock() : nullptr;
        if (!shared || !(shared->stamp == stamp)) {
            shared = std::make_shared<const Snapshot>(Snapshot{stamp, win::ReadPrivateProfileDocument(path_)});
            lastPath = path_;
            last = shared;
        }
        snapshot_ = std::move(shared);
    }
    checkedAtSave_ = saves;
    return snapshot_->document;
}

bool CPrivateProfileFile::Keep(bool succeeded) {
    lastError_ = succeeded ? 0 : errno;
    snapshot_.reset();
    return succeeded;
}

std::size_t CPrivateProfileFile::ReadString(std::string_view section, std::string_view key, std::string& out,
                                            std::size_t size, std::string_view defaultValue) const {
    lastError_ = 0;
    return win::GetPrivateProfileString(Document(), section, key, defaultValue, out, size);
}

std::string CPrivateProfileFile::NumberText(std::string_view section, std::string_view key, bool& found) const {
    std::string text;
    ReadString(section, key, text, NumberBufferSize, MissingMarker);
    found = text != MissingMarker;
    return found ? text : std::string();
}

std::int32_t CPrivateProfileFile::ReadInt(std::string_view section, std::string_view key,
                                          std::int32_t defaultValue) const {
    bool found = false;
    const std::string text = NumberText(section, key, found);
    return found ? ProfileTextToLong(text) : defaultValue;
}

// A missing key gives the default itself: passing it through its "%g" text, as the old class did, kept only
// six digits of it.
double CPrivateProfileFile::ReadDouble(std::string_view section, std::string_view key, double defaultValue) const {
    bool found = false;
    const std::string text = NumberText(section, key, found);
    return found ? ProfileTextToDouble(text) : defaultValue;
}

std::int32_t CPrivateProfileFile::CountEntries(std::string_view section,
                                               std::initializer_list<std::string_view> prefixes,
                                               std::int32_t count) const {
    return CountedEntries(Document(), section, prefixes, count);
}

bool CPrivateProfileFile::StoredInUtf8() const {
    return Document().StoredInUtf8();
}

float CPrivateProfileFile::ReadFloat(std::string_view section, std::string_view key, float defaultValue) const {
    return static_cast<float>(ReadDouble(section, key, defaultValue));
}

bool CPrivateProfileFile::ReadStruct(std::string_view section, std::string_view key, void* buffer,
                                     std::size_t size) const {
    const bool read = win::GetPrivateProfileStruct(Document(), section, key, buffer, size);
    lastError_ = read ? 0 : EINVAL;
    return read;
}

bool CPrivateProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view text) {
    return Keep(win::WritePrivateProfileString(section, key, text, path_));
}

bool CPrivateProfileFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool CPrivateProfileFile::WriteStruct(std::string_view section, std::string_view key, const void* buffer,
                                      std::size_t size) {
    return Keep(win::WritePrivateProfileStruct(section, key, buffer, size, path_));
}

bool CPrivateProfileFile::ClearSection(std::string_view section) {
    return Keep(win::WritePrivateProfileSection(section, std::string_view("\0\0", 2), path_));
}

} // namespace common
