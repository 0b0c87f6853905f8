#pragma once
// The list of recently opened files that the File menu offers, newest first, kept in the application's
// profile under "Recent File List" as "File1", "File2", ... so that it outlives the program.

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/StandardCommandIds.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ui {

class RecentFileList {
public:
    static constexpr const char* Section = "Recent File List";
    // The menu commands of the entries: the first entry's command, then one per entry.
    static constexpr std::uint32_t FirstCommand = StandardCommandId::RecentFileFirst;
    static constexpr std::uint32_t LastCommand = StandardCommandId::RecentFileLast;

    RecentFileList(ApplicationProfile& profile, std::size_t size) : profile_(profile), size_(size) {}

    // Reads the entries the profile holds, skipping empty ones.
    void ReadList();
    // A path already listed (ignoring letter case) moves to the top; a new one is put there and the oldest
    // falls off a full list. The profile is written at once, so the list survives a crash.
    void Add(const std::string& path);
    void Remove(std::size_t index);

    std::size_t GetCount() const { return paths_.size(); }
    const std::string& GetPath(std::size_t index) const { return paths_.at(index); }
    // The menu text: "&N " and the path, shortened with "..." to the last folder and the name when long.
    std::string GetDisplayName(std::size_t index) const;

private:
    void WriteList();

    ApplicationProfile& profile_;
    std::size_t size_;
    std::vector<std::string> paths_;
};

} // namespace ui
