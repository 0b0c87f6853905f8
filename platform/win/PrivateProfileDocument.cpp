#include "platform/win/PrivateProfileDocument.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/PrivateProfileText.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace win {

namespace {

// What a line means; lines of any other form (comments, text without '=') are kept but never read.
struct Line {
    enum class Kind { Section, Entry, Other };
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

Line ParseLine(std::string_view text) {
    const std::string_view content = TrimLeftBlanks(text);
    if (content.starts_with('[')) {
        if (const std::size_t close = content.find(']'); close != std::string_view::npos) {
            return {Line::Kind::Section, TrimBlanks(content.substr(1, close - 1)), {}};
        }
    }
    if (content.starts_with(';')) {
        return {};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    const std::string_view name = TrimRightBlanks(content.substr(0, equals));
    if (name.empty()) {
        return {};
    }
    return {Line::Kind::Entry, name, TrimBlanks(content.substr(equals + 1))};
}

bool SameName(std::string_view left, std::string_view right) {
    return lstrcmpiA(left, right) == 0;
}

std::string EntryLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

// CR LF, LF and a lone CR all end a line; the end of the last line is optional.
std::vector<std::string> SplitLines(std::string_view ansi) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < ansi.size()) {
        const std::size_t end = ansi.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(AnsiToUtf8(ansi.substr(start)));
            break;
        }
        lines.push_back(AnsiToUtf8(ansi.substr(start, end - start)));
        start = end + (ansi.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}


} // namespace

std::optional<PrivateProfileDocument> PrivateProfileDocument::Load(const std::string& path) {
    PrivateProfileDocument document;
    RegularFile file(path);
    std::string content;
    if (!file.IsOpen() || !file.ReadToEnd(content)) {
        errno = file.Error();
        if (errno == ENOENT) {
            return document;
        }
        return std::nullopt;
    }
    document.lines_ = SplitLines(content);
    return document;
}

bool PrivateProfileDocument::Save(const std::string& path) const {
    std::string content;
    for (const std::string& line : lines_) {
        content += Utf8ToAnsi(line);
        content += "\r\n";
    }
    return WriteFileSafely(path, content);
}

std::vector<std::string_view> PrivateProfileDocument::SectionNames() const {
    std::vector<std::string_view> names;
    for (const std::string& text : lines_) {
        if (const Line line = ParseLine(text); line.kind == Line::Kind::Section) {
            names.push_back(line.name);
        }
    }
    return names;
}

template <typename Visit> void PrivateProfileDocument::ForEachEntry(std::string_view section, Visit visit) const {
    if (const std::optional<Span> span = FindSection(section)) {
        for (std::size_t index = span->header + 1; index < span->end; ++index) {
            if (const Line line = ParseLine(lines_[index]); line.kind == Line::Kind::Entry) {
                visit(line.name, line.value);
            }
        }
    }
}

std::vector<std::string_view> PrivateProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    ForEachEntry(section, [&](std::string_view name, std::string_view) { names.push_back(name); });
    return names;
}

std::vector<std::string> PrivateProfileDocument::Entries(std::string_view section) const {
    std::vector<std::string> entries;
    ForEachEntry(section,
                 [&](std::string_view name, std::string_view value) { entries.push_back(EntryLine(name, value)); });
    return entries;
}

std::optional<std::string_view> PrivateProfileDocument::Value(std::string_view section, std::string_view key) const {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = FindKey(*span, key);
    if (!index) {
        return std::nullopt;
    }
    return ParseLine(lines_[*index]).value;
}

bool PrivateProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        AppendSection(section, {EntryLine(key, value)});
        return true;
    }
    if (const std::optional<std::size_t> index = FindKey(*span, key)) {
        std::string line = EntryLine(ParseLine(lines_[*index]).name, value);
        if (line == lines_[*index]) {
            return false;
        }
        lines_[*index] = std::move(line);
        return true;
    }
    std::size_t lastEntry = span->header;
    for (std::size_t index = span->header + 1; index < span->end; ++index) {
        if (ParseLine(lines_[index]).kind == Line::Kind::Entry) {
            lastEntry = index;
        }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1), EntryLine(key, value));
    return true;
}

bool PrivateProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        return false;
    }
    const std::optional<std::size_t> index = FindKey(*span, key);
    if (!index) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

bool PrivateProfileDocument::DeleteSection(std::string_view section) {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
    return true;
}

bool PrivateProfileDocument::ReplaceEntries(std::string_view section, const std::vector<std::string_view>& entries) {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        AppendSection(section, entries);
        return true;
    }
    std::size_t end = span->end;
    while (end > span->header + 1 && TrimBlanks(lines_[end - 1]).empty()) {
        --end;
    }
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1);
    lines_.erase(first, lines_.begin() + static_cast<std::ptrdiff_t>(end));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1), entries.begin(), entries.end());
    return true;
}

std::optional<PrivateProfileDocument::Span> PrivateProfileDocument::FindSection(std::string_view section) const {
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line line = ParseLine(lines_[index]);
        if (line.kind != Line::Kind::Section || !SameName(line.name, section)) {
            continue;
        }
        std::size_t end = index + 1;
        while (end < lines_.size() && ParseLine(lines_[end]).kind != Line::Kind::Section) {
            ++end;
        }
        return Span{index, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> PrivateProfileDocument::FindKey(const Span& span, std::string_view key) const {
    for (std::size_t index = span.header + 1; index < span.end; ++index) {
        if (const Line line = ParseLine(lines_[index]); line.kind == Line::Kind::Entry && SameName(line.name, key)) {
            return index;
        }
    }
    return std::nullopt;
}

void PrivateProfileDocument::AppendSection(std::string_view section, const std::vector<std::string_view>& entries) {
    std::string header = "[";
    header += section;
    header += ']';
    lines_.push_back(std::move(header));
    lines_.insert(lines_.end(), entries.begin(), entries.end());
}

} // namespace win
