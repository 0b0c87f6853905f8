/*
 * Turns a grid's texts into the bytes of a comma-separated file and back. Saving collects the
 * cells into rows, joins them into one UTF-8 text and then picks the encoding; loading decodes
 * first and then cuts the text into fields in one forward pass. AppendField and ReadField share
 * one quoting rule and have to change together. A load touches the grid only after the file has
 * been read whole.
 */
#include "platform/ui/grid/GridTextFile.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"
#include "platform/win/SystemErrorText.h"

#include <cerrno>

namespace ui {

namespace {

constexpr char Separator = ',';
constexpr char Quote = '"';
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// A lone CR or LF is enough to need quotes; a bare LF would otherwise end the row on reading.
bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += Quote;
    // Comparing single bytes is enough, since no byte of a multi-byte UTF-8 character equals a
    // quote. The text a"b comes out as "a""b".
    for (const char c : text) {
        if (c == Quote) {
            out += Quote;
        }
        out += c;
    }
    out += Quote;
}

// Reads the file's fields one character at a time; a line break inside quotes belongs to the field.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    GridTextRows ReadAll() {
        while (position_ < text_.size()) {
            ReadLine();
        }
        return std::move(rows_);
    }

private:
    void ReadLine() {
        std::vector<std::string> fields;
        for (;;) {
            // The field is added before the end is tested, so a row has at least one, and a text
            // ending in a comma gives a last empty field. LoadFromFile relies on this when it
            // takes the front of a row.
            fields.push_back(ReadField());
            if (position_ >= text_.size()) {
                break;
            }
            const char c = text_[position_++];
            if (c == '\n') {
                break;
            }
            if (c == '\r') {
                if (position_ < text_.size() && text_[position_] == '\n')
                    ++position_;
                break;
            }
        }
        rows_.push_back(std::move(fields));
    }

    // Leaves the position on the separator or line end that ends the field, or at the end of the text.
    std::string ReadField() {
        std::string field;
        // A quote opens a quoted field only as its first character; in ab"c it is plain text.
        bool quoted = position_ < text_.size() && text_[position_] == Quote;
        if (quoted) {
            ++position_;
        }
        while (position_ < text_.size()) {
            const char c = text_[position_];
            // Inside quotes, two quotes stand for one and a single one closes. What follows up to
            // the separator is still added, so "ab"c reads as abc; with no closing quote the field
            // runs to the end of the text.
            if (quoted) {
                ++position_;
                if (c != Quote) {
                    field += c;
                } else if (position_ < text_.size() && text_[position_] == Quote) {
                    field += Quote;
                    ++position_;
                } else {
                    quoted = false;
                }
                continue;
            }
            // A CR with no LF behind it is ordinary text here.
            if (c == Separator || c == '\n' || (c == '\r' && text_.substr(position_, 2) == LineEnd)) {
                break;
            }
            field += c;
            ++position_;
        }
        return field;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    GridTextRows rows_;
};

void ReportFileError(const std::string& path, int error, std::string_view failure) {
    GetMessageService().Show(std::string(failure) + "\n" + path + ": " + win::SystemErrorText(error), {},
                             MessageIcon::Exclamation);
}

} // namespace

std::string FormatGridText(const GridTextRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text += Separator;
            }
            AppendField(text, row[i]);
        }
        text += LineEnd;
    }
    std::string ansi = win::Utf8ToAnsi(text);
    // Converting back shows whether the code page held every character: a lost one makes the texts
    // differ, and the UTF-8 text is written instead.
    if (win::AnsiToUtf8(ansi) != text) {
        return std::string(Utf8ByteOrderMark) + text;
    }
    return ansi;
}

GridTextRows ParseGridText(std::string_view fileBytes) {
    if (fileBytes.starts_with(Utf8ByteOrderMark)) {
        fileBytes.remove_prefix(Utf8ByteOrderMark.size());
        return FieldReader(fileBytes).ReadAll();
    }
    // The reader keeps only a view, and the converted text is a temporary that lives until ReadAll
    // has returned.
    return FieldReader(win::AnsiToUtf8(fileBytes)).ReadAll();
}

bool SaveToFile(const GridModel& grid, const std::string& path) {
    GridTextRows rows(static_cast<std::size_t>(grid.GetRowCount()));
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            rows[static_cast<std::size_t>(row)].emplace_back(grid.GetItemText(row, col));
        }
    }
    if (!win::WriteFileSafely(path, FormatGridText(rows))) {
        ReportFileError(path, errno, "Unable to save grid list");
        return false;
    }
    return true;
}

bool LoadFromFile(GridModel& grid, const std::string& path) {
    win::RegularFile file(path);
    std::string bytes;
    if (!file.IsOpen() || !file.ReadToEnd(bytes)) {
        ReportFileError(path, file.Error(), "Unable to load grid data");
        return false;
    }
    const GridTextRows rows = ParseGridText(bytes);
    grid.DeleteAllItems();
    if (rows.empty()) {
        return true;
    }
    for (const std::string& heading : rows.front()) {
        grid.InsertColumn(heading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& fields = rows[i];
        // The first field goes in with the new row, so the loop below starts at column 1; a short
        // line sets no text in the columns it lacks.
        const int row = grid.InsertRow(fields.front());
        for (std::size_t col = 1; col < fields.size() && static_cast<int>(col) < grid.GetColumnCount(); ++col) {
            grid.SetItemText(row, static_cast<int>(col), fields[col], false, false);
        }
    }
    GridGeometry(grid).AutoSizeColumns();
    return true;
}

} // namespace ui
