/*
 * Keeps the recent files in memory and mirrors them to numbered profile entries. ReadList fills
 * the list once; Add and Remove change it and rewrite the entries at once. Positions count from
 * zero in the code and from one in the profile and the menu.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/Utf8Characters.h"

#include <algorithm>

namespace ui {

namespace {

constexpr std::size_t DisplayLength = 30;

std::string EntryName(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

// The path as the menu shows it: whole when short, else its first folder, "...", and as many of its last
// parts as fit, the file name always kept.
std::string Abbreviated(const std::string& path) {
    // Length is counted in characters, not bytes, so a Cyrillic path is not shortened earlier than
    // a Latin one.
    if (win::Utf8CharacterCount(path) <= DisplayLength) {
        return path;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = path.find('/'); end != std::string::npos; end = path.find('/', start)) {
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(path.substr(start));
    // With only a folder and a name there is nothing in the middle to leave out.
    if (parts.size() < 3) {
        return path;
    }
    const std::string head = parts.front() + "/...";
    std::string tail = "/" + parts.back();
    // Folders are added from the right while the whole still fits.
    // "/home/user/projects/station/plan.txt" has an empty first part, so the head is "/...";
    // adding "station" and "projects" reaches exactly 30 characters, "user" would make 35, and the
    // result is "/.../projects/station/plan.txt".
    for (std::size_t i = parts.size() - 2; i > 0; --i) {
        const std::string longer = "/" + parts[i] + tail;
        if (win::Utf8CharacterCount(head + longer) > DisplayLength) {
            break;
        }
        tail = longer;
    }
    return head + tail;
}

} // namespace

void RecentFileList::ReadList() {
    paths_.clear();
    for (std::size_t i = 0; i < size_; ++i) {
        std::string path = profile_.GetProfileString(Section, EntryName(i), "");
        if (!path.empty()) {
            paths_.push_back(std::move(path));
        }
    }
}

void RecentFileList::Add(const std::string& path) {
    const auto listed = std::find_if(paths_.begin(), paths_.end(),
                                     [&](const std::string& entry) { return win::lstrcmpiA(entry, path) == 0; });
    if (listed != paths_.end()) {
        paths_.erase(listed);
    }
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > size_) {
        paths_.resize(size_);
    }
    WriteList();
}

void RecentFileList::Remove(std::size_t index) {
    // An index past the end is ignored here, whereas GetPath and GetDisplayName throw.
    if (index < paths_.size()) {
        paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
        WriteList();
    }
}

std::string RecentFileList::GetDisplayName(std::size_t index) const {
    return "&" + std::to_string(index + 1) + " " + Abbreviated(paths_.at(index));
}

void RecentFileList::WriteList() {
    // Runs over every slot, not just the filled ones, so that entries left from a longer list are
    // deleted and do not come back at the next ReadList.
    for (std::size_t i = 0; i < size_; ++i) {
        if (i < paths_.size()) {
            profile_.WriteProfileString(Section, EntryName(i), paths_[i]);
        } else {
            profile_.DeleteProfileEntry(Section, EntryName(i));
        }
    }
}

} // namespace ui
