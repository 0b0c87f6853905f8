/*
 * Collects program, procedure, function and algoblock headers from a text by reading it word by
 * word in code page 1251. ParseText and ParseFile wrap their input in a WordStream, and
 * ParseStream acts on the current word, passing functions and algoblocks to ReadInterface, which
 * leaves each variable list to ReadSection. All of them share the stream's position and its word,
 * so each step must leave there the word to be examined next. Names are converted to UTF-8 before
 * they are stored.
 */
#include "studio/project/ProgramHeaderParser.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"
#include "studio/shell/CharacterClasses.h"

namespace studio {

namespace {

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' || character == '\f' ||
           character == '\r';
}

// Code page 1251 spellings of the keywords, compared with the words as read.
bool IsKeyword(std::string_view word, const char* keyword) {
    return EqualsNoCase(win::AnsiToUtf8(std::string(word)), keyword);
}

// The text after the first occurrence of the mark; the caller knows the word holds it.
std::string After(const std::string& word, std::string_view mark) {
    return word.substr(word.find(mark) + mark.size());
}

} // namespace

// Words of a text in code page 1251 as a standard input stream reads them: blanks skipped, a word up to the next
// blank. A read that finds no word fails, and the parse ends with it.
class ProgramHeaderParser::WordStream {
public:
    explicit WordStream(std::string text) : text_(std::move(text)) {}

    bool Read() {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            ++at_;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_])) {
            ++at_;
        }
        // At the end of the text nothing is taken: the word becomes empty and each later read
        // fails too, so callers may test Good some steps afterwards.
        good_ = at_ > start;
        word = text_.substr(start, at_ - start);
        return good_;
    }

    // Up to and including the next line feed.
    void SkipLine() {
        // Read stops in front of the blank that ends a word, so after the last word of a line this
        // passes only that line's own end. The current word and Good stay as they were.
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string::npos ? text_.size() : end + 1;
    }

    bool Good() const { return good_; }

    std::string word;

private:
    std::string text_;
    std::size_t at_ = 0;
    bool good_ = true;
};

bool AnsiByteOrder::operator()(const std::string& left, const std::string& right) const {
    // Compares bytes, so "B" comes before "a", and names differing only in case are separate
    // entries although keywords ignore case.
    return win::Utf8ToAnsi(left) < win::Utf8ToAnsi(right);
}

bool EqualsNoCase(std::string_view left, std::string_view right) {
    return win::lstrcmpiA(left, right) == 0;
}

bool ProgramHeaderParser::IsIdentifier(std::string_view word) {
    // In code page 1251 a Cyrillic letter is one byte and can be tested singly; in UTF-8 it takes
    // two.
    const std::string ansi = win::Utf8ToAnsi(std::string(word));
    if (ansi.empty() || IsDigit(static_cast<unsigned char>(ansi[0]))) {
        return false;
    }
    for (const char character : ansi) {
        const auto byte = static_cast<unsigned char>(character);
        if (!IsLetter(byte) && !IsCyrillicLetter(byte) && !IsDigit(byte) && byte != '_') {
            return false;
        }
    }
    return true;
}

void ProgramHeaderParser::ParseText(std::string_view text) {
    WordStream stream(win::Utf8ToAnsi(std::string(text)));
    ParseStream(stream);
}

void ProgramHeaderParser::ParseFile(const std::string& path) {
    WordStream stream(win::ReadRegularFile(path).value_or(std::string()));
    ParseStream(stream);
}

void ProgramHeaderParser::ParseStream(WordStream& stream) {
    // Results of an earlier parse are dropped, so one parser can serve several texts in turn.
    programs_.clear();
    procedures_.clear();
    functions_.clear();
    algoblocks_.clear();
    stream.Read();
    while (stream.Good()) {
        // A reference, not a copy: every Read below changes what word holds.
        std::string& word = stream.word;
        // A colon anywhere in the word discards the rest of its line. This test comes before the
        // brackets, so it wins when a word has both.
        if (word.find(':') != std::string::npos) {
            stream.SkipLine();
            stream.Read();
            continue;
        }
        bool enclosed = false;
        for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"(*", "*)"}, {"\"", "\""}}) {
            if (word.find(open) == std::string::npos) {
                continue;
            }
            enclosed = true;
            // In "(*a*)Программа" the opening leaves "a*)Программа" and the closing leaves
            // "Программа", which the next round examines as a word of its own. Anything in front
            // of the opening mark is dropped. When the text ends inside the brackets, Good turns
            // false and the outer loop ends.
            word = After(word, open);
            while (word.find(close) == std::string::npos && stream.Read()) {
            }
            if (stream.Good()) {
                word = After(word, close);
                if (word.empty()) {
                    stream.Read();
                }
            }
            break;
        }
        if (enclosed) {
            continue;
        }
        if (IsKeyword(word, "Программа") || IsKeyword(word, "Процедура")) {
            // Chosen before the next Read, which replaces the word this choice rests on.
            auto& names = IsKeyword(word, "Программа") ? programs_ : procedures_;
            if (stream.Read() && IsIdentifier(win::AnsiToUtf8(word))) {
                names.insert(win::AnsiToUtf8(word));
            }
            stream.Read();
        } else if (IsKeyword(word, "Функция") || IsKeyword(word, "Алгоблок")) {
            // False means the text has run out; after true the loop goes on with whatever word the
            // stream now holds.
            if (!ReadInterface(stream, IsKeyword(word, "Функция") ? functions_ : algoblocks_)) {
                return;
            }
        } else {
            stream.Read();
        }
    }
}

bool ProgramHeaderParser::ReadInterface(WordStream& stream,
                                        std::map<std::string, HeaderInterface, AnsiByteOrder>& into) {
    if (!stream.Read()) {
        return false;
    }
    const std::string name = win::AnsiToUtf8(stream.word);
    // The rejected word stays current, so ParseStream examines it again, for instance as the start
    // of a comment.
    if (!IsIdentifier(name)) {
        return true;
    }
    if (!stream.Read()) {
        return false;
    }
    HeaderInterface header;
    // Both sections are optional. Without this keyword the same word is tried for the outputs
    // below; if the word after it is not "Начало", that later word is tried instead.
    if (IsKeyword(stream.word, "Входные_Переменные") && stream.Read() && IsKeyword(stream.word, "Начало")) {
        switch (ReadSection(stream, header.inputs)) {
        case SectionEnd::Failed:
            // A malformed section drops the whole function or algoblock, its inputs already read
            // included, but the parse goes on.
            return true;
        case SectionEnd::EndOfInput:
            return false;
        case SectionEnd::Completed:
            if (!stream.Read()) {
                return false;
            }
        }
    }
    if (IsKeyword(stream.word, "Выходные_Переменные") && stream.Read() && IsKeyword(stream.word, "Начало")) {
        const SectionEnd end = ReadSection(stream, header.outputs);
        if (end == SectionEnd::Failed) {
            return true;
        }
        if (end == SectionEnd::EndOfInput) {
            // A text that ends inside the outputs still records the interface with the variables
            // read so far.
            into.emplace(name, std::move(header));
            return false;
        }
    }
    // emplace does not replace an existing entry, so of two headers with the same name the first
    // one counts.
    into.emplace(name, std::move(header));
    stream.Read();
    return true;
}

ProgramHeaderParser::SectionEnd ProgramHeaderParser::ReadSection(WordStream& stream,
                                                                 std::vector<HeaderVariable>& variables) {
    const std::pair<const char*, std::int32_t> types[] = {
        {"Лог", HeaderVariable::Logical}, {"Цел", HeaderVariable::Integer}, {"Вещ", HeaderVariable::Real}};
    for (;;) {
        if (!stream.Read()) {
            return SectionEnd::EndOfInput;
        }
        if (IsKeyword(stream.word, "Конец")) {
            return SectionEnd::Completed;
        }
        std::int32_t type = 0;
        for (const auto& [word, code] : types) {
            // Keeps a match already found; 0 is not a type code and so marks a word that names no
            // type.
            type = IsKeyword(stream.word, word) ? code : type;
        }
        // A type word at the very end of the text also gives Failed; ParseStream then stops
        // because Good is false.
        if (type == 0 || !stream.Read()) {
            return SectionEnd::Failed;
        }
        // "N=5" gives "N"; a word without "=" is taken whole. The rest of the line is skipped, so
        // each line declares one variable, and "A," fails as a name because of its comma.
        const std::string name = win::AnsiToUtf8(stream.word.substr(0, stream.word.find('=')));
        stream.SkipLine();
        if (!IsIdentifier(name)) {
            return SectionEnd::Failed;
        }
        variables.push_back({name, type});
    }
}

} // namespace studio
