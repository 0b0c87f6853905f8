#pragma once
// The lines of one INI file, in UTF-8, with the lookups and edits of the private-profile
// functions. Lines keep their text exactly unless an edit replaces them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class PrivateProfileDocument {
public:
    // A missing file reads as an empty document; no value when the file exists but cannot be read or is not a
    // regular file.
    static std::optional<PrivateProfileDocument> Load(const std::string& path);
    // Writes a temporary file beside the target and renames it over the target, so readers see
    // the old file or the new one, never a part. False, with errno set, when that fails.
    bool Save(const std::string& path) const;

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

    std::optional<Span> FindSection(std::string_view section) const;
    // Calls visit(name, value) for each entry of the section, in file order.
    template <typename Visit> void ForEachEntry(std::string_view section, Visit visit) const;
    std::optional<std::size_t> FindKey(const Span& span, std::string_view key) const;
    void AppendSection(std::string_view section, const std::vector<std::string_view>& entries);

    std::vector<std::string> lines_;
};

} // namespace win
