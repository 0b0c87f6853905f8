/*
 * Keeps an INI file as a list of UTF-8 lines and edits it line by line, so that untouched lines
 * keep their text. Load splits and converts the file; Save joins the lines again with CR LF in the
 * code page. Lookups go through an index of section and key names, built on demand by Names, whose
 * names are views into the lines. Each change to the lines must therefore either update the index
 * or reset it, and views handed out by the reading methods last only until the lines change.
 */
#include "platform/win/PrivateProfileDocument.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/PrivateProfileText.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

namespace win {

namespace {

// What a line means; lines of any other form (comments, text without '=') are kept but never read.
struct Line {
    enum class Kind { Section, Entry, Other };
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

// The parts returned are views into text, trimmed of outer blanks. "[ A ] x" is the section "A",
// since what follows the bracket is ignored; "a = b=c" is the entry "a" with the value "b=c",
// since the first '=' divides it. A '[' without ']' falls through and may still be an entry:
// "[a=b" has the name "[a". A line with nothing before its '=' is Other.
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

// Must agree with SameName: names that are equal ignoring case have to hash alike, or the table
// would miss them.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return HashNoCase(name); }
};

struct SameName {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return EqualNoCase(left, right); }
};

// Names are views into the document's lines: a table lives only as long as the lines it was built from stay where
// they are.
template <typename Value> using NameTable = std::unordered_map<std::string_view, Value, NameHash, SameName>;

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
        // A CR LF pair is skipped as one end; taken as two it would add an empty line after each
        // line. "a\r\n\r\nb" gives "a", an empty line and "b".
        start = end + (ansi.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// Shared by all documents of the process, hence atomic.
std::atomic<std::uint64_t> saves{0};

} // namespace

// The first section of each name with the first key of each name in it, as the lookups take them; a later
// section of a name already met is never read.
struct PrivateProfileDocument::Index {
    struct Section {
        Span span;
        // The line after which a new key goes: the last entry, or the header when there is none.
        std::size_t lastEntry;
        NameTable<std::size_t> keys;
    };

    // Takes in the line at the given place, which follows every line taken in before; the names are kept as views
    // into the text.
    void Add(std::string_view text, std::size_t place) {
        const Line line = ParseLine(text);
        if (line.kind == Line::Kind::Section) {
            if (open != nullptr) {
                open->span.end = place;
            }
            // A new section spans just its header, and lastEntry points at the header so that a
            // first key lands right below it.
            const auto [section, added] = sections.try_emplace(line.name, Section{{place, place + 1}, place, {}});
            // The pointer survives later insertions, because an unordered_map never moves its
            // elements. For a repeated name it becomes null, so the lines of the repeat join
            // neither the first section nor any other.
            open = added ? &section->second : nullptr;
            return;
        }
        if (open == nullptr) {
            return;
        }
        // Comments and blank lines extend the span but not lastEntry. With "[A]", "x=1", a blank
        // line and "[B]" at places 0 to 3, A has the span 0 to 3, end excluded, and lastEntry 1,
        // so a new key goes above the blank line.
        open->span.end = place + 1;
        if (line.kind == Line::Kind::Entry) {
            // try_emplace keeps the place of the first of several equal keys, while lastEntry
            // still moves on to the later ones.
            open->keys.try_emplace(line.name, place);
            open->lastEntry = place;
        }
    }

    NameTable<Section> sections;
    // The section the last line belongs to; none before the first header and within a repeated section.
    Section* open = nullptr;
};

PrivateProfileDocument::PrivateProfileDocument() : index_(std::make_unique<Index>()) {}

// The index is left out because its names point into the other document's lines; the copy builds
// its own at the first lookup. That lookup writes index_, so it must not run in several threads at
// once.
PrivateProfileDocument::PrivateProfileDocument(const PrivateProfileDocument& other)
    : lines_(other.lines_), storedInUtf8_(other.storedInUtf8_) {}

// Moving hands over the vector's storage without moving the strings in it, so the index that comes
// along still points at valid text.
PrivateProfileDocument::PrivateProfileDocument(PrivateProfileDocument&& other) noexcept = default;

PrivateProfileDocument& PrivateProfileDocument::operator=(const PrivateProfileDocument& other) {
    lines_ = other.lines_;
    storedInUtf8_ = other.storedInUtf8_;
    index_.reset();
    return *this;
}

PrivateProfileDocument& PrivateProfileDocument::operator=(PrivateProfileDocument&& other) noexcept = default;

PrivateProfileDocument::~PrivateProfileDocument() = default;

// Builds the index if a change or a copy left none. It is const for the sake of the lookups, yet
// may assign index_.
const PrivateProfileDocument::Index& PrivateProfileDocument::Names() const {
    if (!index_) {
        index_ = std::make_unique<Index>();
        for (std::size_t place = 0; place < lines_.size(); ++place) {
            index_->Add(lines_[place], place);
        }
    }
    return *index_;
}

void PrivateProfileDocument::AppendLine(std::string line) {
    // Growing the list moves the lines, and short lines hold their text in themselves.
    const bool moved = lines_.size() == lines_.capacity();
    lines_.push_back(std::move(line));
    if (moved) {
        index_.reset();
    } else if (index_) {
        // Without a reallocation the existing views hold, and the new line follows all those
        // indexed, as Add requires. Appending many lines thus avoids a full rebuild each time.
        index_->Add(lines_.back(), lines_.size() - 1);
    }
}

std::optional<PrivateProfileDocument> PrivateProfileDocument::Load(const std::string& path) {
    PrivateProfileDocument document;
    RegularFile file(path);
    std::string content;
    if (!file.IsOpen() || !file.ReadToEnd(content)) {
        errno = file.Error();
        // A missing file is an empty document, not a failure; for other errors errno keeps the
        // reason for the caller.
        if (errno == ENOENT) {
            return document;
        }
        return std::nullopt;
    }
    document.lines_ = SplitLines(content);
    document.storedInUtf8_ = content.starts_with("\xEF\xBB\xBF");
    // Built now, so that a document only read is never changed by its reads and can be read by several threads.
    document.index_.reset();
    // The empty index made by the constructor does not know the new lines, so it has to go first
    // or Names would keep it.
    document.Names();
    return document;
}

// Every line gets a CR LF, also a last line that had no end and lines that ended in a lone LF or
// CR. A failed write is not counted.
bool PrivateProfileDocument::Save(const std::string& path) const {
    std::string content;
    for (const std::string& line : lines_) {
        content += Utf8ToAnsi(line);
        content += "\r\n";
    }
    if (!WriteFileSafely(path, content)) {
        return false;
    }
    ++saves;
    return true;
}

std::uint64_t PrivateProfileDocument::SaveCount() {
    return saves;
}

// Walks the lines instead of the index, which has no order and holds a repeated section once; here
// names come in file order, repeats included.
std::vector<std::string_view> PrivateProfileDocument::SectionNames() const {
    std::vector<std::string_view> names;
    for (const std::string& text : lines_) {
        if (const Line line = ParseLine(text); line.kind == Line::Kind::Section) {
            names.push_back(line.name);
        }
    }
    return names;
}

// Visits the entries of the first section of that name in file order. Repeated keys are visited
// each time, although Value finds just the first.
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

// Entries are rebuilt from their trimmed parts, so "a = 1" comes out as "a=1".
std::vector<std::string> PrivateProfileDocument::Entries(std::string_view section) const {
    std::vector<std::string> entries;
    ForEachEntry(section,
                 [&](std::string_view name, std::string_view value) { entries.push_back(EntryLine(name, value)); });
    return entries;
}

std::optional<std::string_view> PrivateProfileDocument::Value(std::string_view section, std::string_view key) const {
    const std::optional<std::size_t> index = FindKey(section, key);
    if (!index) {
        return std::nullopt;
    }
    return ParseLine(lines_[*index]).value;
}

// Returns whether the lines changed, which decides whether the caller saves.
bool PrivateProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // Called for its effect: the code below uses index_ directly, since it needs to modify the
    // tables.
    Names();
    const auto found = index_->sections.find(section);
    if (found == index_->sections.end()) {
        // The vector holds a view of a temporary string, which lives until this statement ends;
        // AppendSection copies it into the lines before that.
        AppendSection(section, {EntryLine(key, value)});
        return true;
    }
    Index::Section& names = found->second;
    if (const auto entry = names.keys.find(key); entry != names.keys.end()) {
        const std::size_t place = entry->second;
        std::string line = EntryLine(ParseLine(lines_[place]).name, value);
        // Whole lines are compared, not values: setting 1 on "Key = 1" rewrites it as "Key=1" and
        // counts as a change, while on "Key=1" it does not.
        if (line == lines_[place]) {
            return false;
        }
        lines_[place] = std::move(line);
        // The key keeps its spelling; the table's name of it moves to the new line.
        auto node = names.keys.extract(entry);
        node.key() = ParseLine(lines_[place]).name;
        names.keys.insert(std::move(node));
        return true;
    }
    const std::size_t place = names.lastEntry + 1;
    if (place == lines_.size()) {
        AppendLine(EntryLine(key, value));
        return true;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place), EntryLine(key, value));
    // The insertion shifted every later line, so the places and views in the index no longer hold.
    index_.reset();
    return true;
}

// Removes the first line with that key; a later duplicate in the section, if there is one, is what
// lookups find from then on.
bool PrivateProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
    const std::optional<std::size_t> index = FindKey(section, key);
    if (!index) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    index_.reset();
    return true;
}

bool PrivateProfileDocument::DeleteSection(std::string_view section) {
    const std::optional<Span> span = FindSection(section);
    if (!span) {
        return false;
    }
    // The span ends before the next header of any name, so comments and blank lines of the section
    // go too.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
    index_.reset();
    return true;
}

// Comments between the entries are replaced along with them. The result is true even when the new
// entries equal the old, so the caller saves each time. The entries must not be views into this
// document's lines, which are erased before the new ones are copied in.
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
    // The position is computed afresh because the erase invalidated first.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1), entries.begin(), entries.end());
    index_.reset();
    return true;
}

// Returns the span by value, so callers can go on using it after they have changed the lines or
// reset the index.
std::optional<PrivateProfileDocument::Span> PrivateProfileDocument::FindSection(std::string_view section) const {
    const auto found = Names().sections.find(section);
    if (found == index_->sections.end()) {
        return std::nullopt;
    }
    return found->second.span;
}

std::optional<std::size_t> PrivateProfileDocument::FindKey(std::string_view section, std::string_view key) const {
    const auto found = Names().sections.find(section);
    if (found == index_->sections.end()) {
        return std::nullopt;
    }
    const auto entry = found->second.keys.find(key);
    if (entry == found->second.keys.end()) {
        return std::nullopt;
    }
    return entry->second;
}

// Copies each entry as it stands to the end of the document, after the header, so that Add assigns
// the entries to the new section.
void PrivateProfileDocument::AppendSection(std::string_view section, const std::vector<std::string_view>& entries) {
    std::string header = "[";
    header += section;
    header += ']';
    AppendLine(std::move(header));
    for (std::string_view entry : entries) {
        AppendLine(std::string(entry));
    }
}

} // namespace win
