/*
 * Lists a project's programs by walking the numbered FILE sections of its project file. A text
 * file is read, converted to UTF-8 and split into words, and each word after a program keyword
 * becomes a name; a diagram gives its own file name. The word splitter works on views into the
 * text, and the names are copied out before the text goes away.
 */
#include "tools/ProjectProgramOrder.h"

#include "common/CPrivateProfileFile.h"
#include "common/WindowsPath.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"

namespace tools {

namespace {

constexpr std::size_t NameSize = 1024;

// Compares plain characters, so the bytes of UTF-8 letters count as parts of words.
bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n' || character == '\v' ||
           character == '\f';
}

// The words of a program text: "(* ... *)" comments and "..." texts are passed over, and a ':' comments out the
// rest of its line.
class Words {
public:
    // Keeps only a view, so the text must outlive this object and the words it returns.
    explicit Words(std::string_view text) : text_(text) {}

    std::optional<std::string_view> Next() {
        for (;;) {
            while (at_ < text_.size() && IsBlank(text_[at_])) {
                ++at_;
            }
            if (at_ >= text_.size()) {
                return std::nullopt;
            }
            // After something is skipped the loop starts over, since blanks or another comment may
            // follow.
            if (Skip("(*", "*)") || Skip("\"", "\"") || Skip(":", "\n")) {
                continue;
            }
            const std::size_t start = at_;
            // Stops at whatever Skip would open, so a name directly followed by ':' or "(*" comes
            // out without it. The word is never empty, because a blank or an opener at its first
            // character was ruled out above.
            while (at_ < text_.size() && !IsBlank(text_[at_]) && text_.substr(at_, 2) != "(*" && text_[at_] != '"' &&
                   text_[at_] != ':') {
                ++at_;
            }
            return text_.substr(start, at_ - start);
        }
    }

private:
    bool Skip(std::string_view open, std::string_view close) {
        if (text_.substr(at_, open.size()) != open) {
            return false;
        }
        // The search starts behind the opener, so that a quote does not close itself. Without a
        // closer the rest of the text is passed over.
        const std::size_t end = text_.find(close, at_ + open.size());
        at_ = end == std::string_view::npos ? text_.size() : end + close.size();
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::string ReadText(const common::CPrivateProfileFile& file, const std::string& section, const char* key) {
    std::string value;
    file.ReadString(section, key, value, NameSize, "");
    return value;
}

} // namespace

std::optional<std::filesystem::path> FindProjectFile(const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> found;
    std::error_code error;
    // A folder that cannot be opened yields no entries, and so no project file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || win::CompareNoCase(entry.path().extension().string(), ".fbp") != 0) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = entry.path();
    }
    return found;
}

std::vector<std::string> TextPrograms(std::string_view text) {
    std::vector<std::string> programs;
    Words words(text);
    while (const std::optional<std::string_view> word = words.Next()) {
        if (win::CompareNoCase(*word, "Программа") != 0) {
            continue;
        }
        // The word after the keyword is taken as the name whatever it is; a keyword at the very
        // end adds nothing.
        if (const std::optional<std::string_view> name = words.Next()) {
            programs.emplace_back(*name);
        }
    }
    return programs;
}

std::vector<std::string> ProjectPrograms(const std::filesystem::path& projectFile) {
    common::CPrivateProfileFile project;
    project.Open(projectFile.string(), 0);
    std::vector<std::string> programs;
    const std::int32_t count = project.ReadInt("PROJECT", "files", 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string section = "FILE" + std::to_string(i);
        const std::filesystem::path name = common::ToPosixSeparators(ReadText(project, section, "name"));
        if (win::CompareNoCase(name.extension().string(), ".lg") == 0) {
            // A text file that cannot be read adds no programs, and the files after it are still
            // listed.
            const std::string text =
                win::ReadRegularFile((projectFile.parent_path() / name).string()).value_or(std::string());
            for (std::string& program : TextPrograms(win::AnsiToUtf8(text))) {
                programs.push_back(std::move(program));
            }
        } else if (ReadText(project, section, "type") == "program") {
            // "Накопление.dfb" of type "program" gives "Накопление"; files of other types are left
            // out.
            programs.push_back(name.stem().string());
        }
    }
    return programs;
}

} // namespace tools
