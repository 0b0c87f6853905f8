#pragma once
// The lines of one INI file, in UTF-8, with the lookups and edits of the private-profile
// functions. Lines keep their text exactly unless an edit replaces them. A lookup finds its section and key
// through a table of the names built on first use, so that reading every key of a large file costs one pass
// over it; an edit that only adds at the end of the file keeps the table, any other edit drops it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class PrivateProfileDocument {
public:
    PrivateProfileDocument();
    PrivateProfileDocument(const PrivateProfileDocument& other);
    PrivateProfileDocument(PrivateProfileDocument&& other) noexcept;
    PrivateProfileDocument& operator=(const PrivateProfileDocument& other);
    PrivateProfileDocument& operator=(PrivateProfileDocument&& other) noexcept;
    ~PrivateProfileDocument();

    // A missing file reads as an empty document; no value when the file exists but cannot be read or is not a
    // regular file. The document comes with its table of names, so reading it changes nothing in it.
    static std::optional<PrivateProfileDocument> Load(const std::string& path);
    // Writes a temporary file beside the target and renames it over the target, so readers see
    // the old file or the new one, never a part. False, with errno set, when that fails.
    bool Save(const std::string& path) const;
    // How many saves this process has made so far: a reader that keeps a document knows that no file changed
    // through this process while the number stays the same.
    static std::uint64_t SaveCount();

    // The file began with the UTF-8 byte-order mark, so its text is UTF-8: the reads take it for Windows-1251 as
    // Windows does, which leaves the first section unseen and garbles every letter beyond ASCII.
    bool StoredInUtf8() const { return storedInUtf8_; }

    std::vector<std::string_view> SectionNames() const;
    std::vector<std::string_view> KeyNames(std::string_view section) const;
    // The entries of the section as "key=value", blanks around both removed.
    std::vector<std::string> Entries(std::string_view section) const;
    // The value without its outer blanks, quotes kept; no value when the section or key is missing.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // Each edit returns whether it changed anything.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    bool ReplaceEntries(std::string_view section, const std::vector<std::string_view>& entries);

private:
    // Lines [header, end) belong to the section; end is the next header or the end of the file.
    struct Span {
        std::size_t header;
        std::size_t end;
    };

    struct Index;

    const Index& Names() const;
    std::optional<Span> FindSection(std::string_view section) const;
    // Calls visit(name, value) for each entry of the section, in file order.
    template <typename Visit> void ForEachEntry(std::string_view section, Visit visit) const;
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    void AppendSection(std::string_view section, const std::vector<std::string_view>& entries);
    // Adds a line at the end of the file, keeping the names' table when there is one.
    void AppendLine(std::string line);

    std::vector<std::string> lines_;
    bool storedInUtf8_ = false;
    // Built from lines_ on first use; a copy starts without one, a new or loaded document with it.
    mutable std::unique_ptr<Index> index_;
};

} // namespace win
