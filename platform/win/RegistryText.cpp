/*
 * Turns a tree of registry keys into text and reads that text back into a tree. Writing walks the
 * tree depth first, with each key's own values ahead of its subkeys, and escapes names and strings
 * so that no raw line break is left inside a line. Reading depends on that: it cuts the text at
 * newlines first, then gives each line after the header to a LineReader, a cursor that moves
 * forward and throws on a mismatch. The key line read last decides where the values that follow
 * go, so the order of lines matters.
 */
#include "platform/win/RegistryText.h"

#include "platform/win/AnsiCase.h"

#include <charconv>
#include <set>

namespace win {
namespace {

constexpr std::string_view kHeader = "Velmor Registry 1";
constexpr std::string_view kDigits = "0123456789abcdef";

// High half first: 0x2a gives '2' for 0x2a >> 4 and 'a' for 0x2a & 0xF.
void AppendHexByte(std::string& out, unsigned char byte) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// The parameter is unsigned so that UTF-8 bytes from 0x80 up do not turn negative and pass for
// control bytes.
bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

std::string QuoteString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (IsControl(byte)) {
                out += "\\x";
                AppendHexByte(out, byte);
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// '%' has to be escaped along with the control bytes because it starts an escape: a name "50%"
// becomes "50%25", which KeyPath turns back into "50%".
std::string EscapeKeyName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte) || c == '%') {
            out += '%';
            AppendHexByte(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormatValue(const RegistryValue& value) {
    // The value with the empty name is written as a bare @. A value really named "@" gets quotes,
    // so the two stay distinct.
    std::string line = value.name.empty() ? "@" : QuoteString(value.name);
    line += '=';
    if (const auto* text = std::get_if<std::string>(&value.data)) {
        line += QuoteString(*text);
    } else if (const auto* number = std::get_if<uint32_t>(&value.data)) {
        line += "dword:";
        // Most significant byte first, always eight digits: 42 gives the bytes 00, 00, 00, 2a and
        // so "dword:0000002a".
        for (int shift = 24; shift >= 0; shift -= 8) {
            AppendHexByte(line, static_cast<unsigned char>(*number >> shift));
        }
    } else {
        line += "hex:";
        bool first = true;
        for (const uint8_t byte : std::get<std::vector<uint8_t>>(value.data)) {
            if (!first) {
                line += ',';
            }
            AppendHexByte(line, byte);
            first = false;
        }
    }
    return line;
}

// The path arrives already escaped, and only the subkey's own name is escaped before it is added.
// Escaping the whole path again at each level would turn "%25" into "%2525".
void FormatKey(std::string& out, const RegistryNode& node, const std::string& path) {
    out += "\n[" + path + "]\n";
    for (const RegistryValue& value : node.values) {
        out += FormatValue(value) + '\n';
    }
    for (const RegistryNode& subkey : node.subkeys) {
        FormatKey(out, subkey, path + '\\' + EscapeKeyName(subkey.name));
    }
}

// Reads one line of a hive; every method throws RegistryText::Error on text that Format never writes.
class LineReader {
public:
    LineReader(std::string_view line, size_t number) : line_(line), number_(number) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw RegistryText::Error("line " + std::to_string(number_) + ": " + what);
    }

    bool AtEnd() const { return position_ == line_.size(); }

    // Moves past the expected text only on a match, so a caller can try one form after another
    // from the same position. Near the end of the line substr gives a shorter piece, which simply
    // compares unequal.
    bool Accept(std::string_view expected) {
        if (line_.substr(position_, expected.size()) != expected) {
            return false;
        }
        position_ += expected.size();
        return true;
    }

    void Expect(std::string_view expected) {
        if (!Accept(expected)) {
            Fail("expected '" + std::string(expected) + "'");
        }
    }

    void ExpectEnd() const {
        if (!AtEnd()) {
            Fail("unexpected text after the value");
        }
    }

    uint8_t HexByte() {
        // Checked before from_chars is given first + 2, which must not lie beyond the line.
        if (line_.size() - position_ < 2) {
            Fail("expected two hexadecimal digits");
        }
        uint8_t byte = 0;
        const char* first = line_.data() + position_;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars also succeeds on a single digit: for "1g" it stops after the '1', and only
        // the comparison of end catches that.
        if (error != std::errc() || end != first + 2) {
            Fail("expected two hexadecimal digits");
        }
        position_ += 2;
        return byte;
    }

    std::string QuotedString() {
        Expect("\"");
        std::string text;
        while (!AtEnd()) {
            const char c = line_[position_++];
            if (c == '"') {
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash as the last character has nothing to escape; leaving the loop reports
            // the string as unterminated instead of reading past the line.
            if (AtEnd()) {
                break;
            }
            switch (line_[position_++]) {
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x':
                text += char(HexByte());
                break;
            default:
                Fail("unknown escape in a string");
            }
        }
        Fail("unterminated string");
    }

    std::string KeyPath() {
        std::string path;
        while (!AtEnd()) {
            const char c = line_[position_++];
            path += c == '%' ? char(HexByte()) : c;
        }
        return path;
    }

    // The prefix picks the type, and text without either prefix must be a quoted string. The dword
    // form stops after eight digits, so the caller checks with ExpectEnd that nothing follows.
    RegistryValue::Data ValueData() {
        if (Accept("dword:")) {
            uint32_t number = 0;
            for (int i = 0; i < 4; ++i) {
                // Each byte pushes the earlier ones up by eight bits, so 00 00 01 02 becomes
                // 0x0102, or 258.
                number = number << 8 | HexByte();
            }
            return number;
        }
        if (Accept("hex:")) {
            std::vector<uint8_t> bytes;
            while (!AtEnd()) {
                // A comma is required before every byte but the first. "hex:" alone gives an empty
                // value, while "hex:01," fails for want of digits after the comma.
                if (!bytes.empty()) {
                    Expect(",");
                }
                bytes.push_back(HexByte());
            }
            return bytes;
        }
        return QuotedString();
    }

private:
    std::string_view line_;
    size_t number_;
    size_t position_ = 0;
};

} // namespace

std::string RegistryText::Format(const RegistryNode& root) {
    std::string out(kHeader);
    out += '\n';
    // The root has no name, so its values go under an empty path, which Parse resolves to the root
    // itself; without values the section is left out.
    if (!root.values.empty()) {
        out += "\n[]\n";
        for (const RegistryValue& value : root.values) {
            out += FormatValue(value) + '\n';
        }
    }
    for (const RegistryNode& subkey : root.subkeys) {
        FormatKey(out, subkey, EscapeKeyName(subkey.name));
    }
    return out;
}

RegistryNode RegistryText::Parse(std::string_view text) {
    RegistryNode root;
    RegistryNode* current = nullptr;
    std::set<std::string> keysSeen;
    size_t number = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Each line must end in a newline, the last one included, so text cut off inside a line is
        // refused. The number is not yet raised for this line, hence the + 1.
        if (end == std::string_view::npos) {
            throw Error("line " + std::to_string(number + 1) + ": the file ends in the middle of a line");
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        LineReader reader(line, ++number);
        if (number == 1) {
            if (line != kHeader) {
                reader.Fail("not a registry hive (the first line is not '" + std::string(kHeader) + "')");
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                reader.Fail("a key line must end with ']'");
            }
            LineReader pathReader(line.substr(1, line.size() - 2), number);
            const std::vector<std::string> path = SplitKeyPath(pathReader.KeyPath());
            // Lower case makes the check ignore case, as key lookup does. Only paths with a line
            // of their own are recorded, so a parent created on the way to its subkey may still
            // get its line later.
            if (!keysSeen.insert(CharLowerA(JoinKeyPath(path))).second) {
                reader.Fail("the key appears twice");
            }
            // The walk starts at the root for every key line: adding a subkey can move its
            // siblings in their vector, so a pointer kept from an earlier key could dangle.
            current = &root;
            for (const std::string& name : path) {
                current = &current->ProvideSubkey(name);
            }
            continue;
        }
        if (!current) {
            reader.Fail("a value before the first key");
        }
        const std::string name = reader.Accept("@") ? std::string() : reader.QuotedString();
        reader.Expect("=");
        RegistryValue::Data data = reader.ValueData();
        reader.ExpectEnd();
        // SetValue would quietly replace the data of an existing value, so a repeated name has to
        // be caught first.
        if (current->FindValue(name)) {
            reader.Fail("the value appears twice in its key");
        }
        current->SetValue(name, std::move(data));
    }
    if (number == 0) {
        throw Error("the file is empty");
    }
    return root;
}

} // namespace win
