/*
 * Searches a project for a text and reports each hit with a location, or collects the matching
 * places of a single scheme. FindInProject clears the find tab, sends each file to the text or
 * scheme search, goes through the project's own dictionaries and writes a closing line with the
 * total. The search functions write their hits directly and add to the shared hitCount_.
 * CollectSchemeTexts uses the same name matching but writes nothing and leaves the count alone; it
 * fills places_ instead.
 */
#include "studio/xref/CInFilesFinder.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "studio/dictionaries/IDictionaryInt.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/fbd_model/CFBDGetCaptionVisitor.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/project/ProjectOutput.h"
#include "studio/xref/FinderProject.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace studio {

namespace {

// In a hit or a place the code tells which dictionary a row id belongs to, so the four must
// differ. The project's own variables and constants reuse the first two, and there the file name
// tells them apart from a scheme's.
constexpr std::int32_t VariablesCode = 320;
constexpr std::int32_t ConstantsCode = 321;
constexpr std::int32_t ArgumentsCode = 322;
constexpr std::int32_t ReturnsCode = 323;

// Shows the lower-cased search text, not the line or name that matched, as in "main: valve(12)".
// The number is a line number, an element id or a row id, depending on the caller.
std::string HitLine(const std::string& file, const std::string& text, std::int32_t number) {
    return file + ": " + text + "(" + std::to_string(number) + ")";
}

// The four dictionaries of a scheme in the order they are searched, with their codes.
std::array<std::pair<IDictionaryInt*, std::int32_t>, 4> SchemeDictionaryList(SchemeDictionaries& dictionaries) {
    return {{{&dictionaries.GetVariableDictionary(), VariablesCode},
             {&dictionaries.GetConstantDictionary(), ConstantsCode},
             {&dictionaries.GetArgumentDictionary(), ArgumentsCode},
             {&dictionaries.GetReturnDictionary(), ReturnsCode}}};
}

std::string CaptionOf(CFBDElement& element) {
    CFBDGetCaptionVisitor visitor;
    element.Accept(visitor);
    return visitor.GetCaption();
}

// A scheme that is not open, read for the search alone; nothing of it is written back.
class ReadOnlyScheme : public IDictionaryOwner {
public:
    ReadOnlyScheme(const std::string& path, std::uint32_t platformVersionId)
        : builder_(path, true, CFbdTypeConverter(platformVersionId), [](std::string_view) {}),
          dictionaries_(builder_, *this) {}
    void SetModifiedFlag(bool) override {}

    // The order matters: dictionaries_ is constructed from builder_, and members are initialised
    // in the order they are declared.
    CFbdSchemeBuilder builder_;
    SchemeDictionaries dictionaries_;
};

} // namespace

// ansiText_ is converted from the already lower-cased text_, so text_ must stay declared before
// it. Lines and names are lower-cased before comparing, which is what makes the search ignore
// case.
CInFilesFinder::CInFilesFinder(bool wholeWord, const std::string& text)
    : wholeWord_(wholeWord), text_(win::CharLowerA(text)), ansiText_(win::Utf8ToAnsi(text_)) {}

// Any character outside this list counts as part of a word. In "x:=y;" the x is a whole word, but
// y is not, because ';' follows it.
bool CInFilesFinder::IsWordDelimiter(char character) {
    switch (character) {
    case '\0':
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case ',':
    case ':':
    case '=':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

bool CInFilesFinder::MatchWholeWord(std::string_view line) const {
    const std::size_t start = line.find(ansiText_);
    if (start == std::string_view::npos)
        return false;
    const std::size_t end = start + ansiText_.size();
    // The tests for the line's start and end come first, so no character outside the line is read.
    // Searching "y" in "x:=y" gives start 3 and end 4: '=' stands before it and the line ends
    // after it, so it matches.
    return (start == 0 || IsWordDelimiter(line[start - 1])) && (end == line.size() || IsWordDelimiter(line[end]));
}

// Whole-word search is stricter here than in text lines: "pump" does not match the caption "pump
// 1", though it matches a line reading "pump 1".
bool CInFilesFinder::MatchesName(const std::string& utf8) const {
    const std::string lower = win::CharLowerA(utf8);
    return wholeWord_ ? lower == text_ : lower.find(text_) != std::string::npos;
}

void CInFilesFinder::FindInProject(FinderProject& project, ProjectOutput& output) {
    output.ClearOutput(ProjectOutput::Find);
    const std::string folder = project.ProjectFolder();
    for (const FinderFile& file : project.Files()) {
        // Files of any other language are passed over without a message.
        if (file.language == FinderFile::Language::Scheme)
            SearchSchemeFile(project, file.name, output);
        else if (file.language == FinderFile::Language::Text)
            SearchTextFile(folder, file.name, output);
    }
    // A null pointer means there is no such dictionary to search.
    if (IDictionaryInt* variables = project.ProjectVariables())
        SearchDictionary(*variables, VariablesCode, project.ProjectFileName(), output);
    if (IDictionaryInt* constants = project.ProjectConstants())
        SearchDictionary(*constants, ConstantsCode, project.ProjectFileName(), output);
    output.OutputLocatedText(
        ProjectOutput::Find,
        hitCount_ < 1 ? "Ничего не найдено" : "Найдено " + std::to_string(hitCount_) + " совпадений", "", nullptr);
}

// The file as saved: an open text program's unsaved edits are not searched. Lines are searched whole, however
// long, so that the line numbers of the hits after a long line stay right.
void CInFilesFinder::SearchTextFile(const std::string& folder, const std::string& fileName, ProjectOutput& output) {
    // Binary mode keeps the bytes as they are on every platform; the '\r' of a CR LF break is
    // removed below.
    std::ifstream in(std::filesystem::path(folder) / fileName, std::ios::binary);
    if (!in)
        return;
    std::string line;
    std::int32_t number = 0;
    while (std::getline(in, line)) {
        // Counted before the match is tested, so lines without a hit count too and the first line
        // is 1.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The line is in the ANSI code page, so it is compared with ansiText_, not text_. A line
        // gives one hit however often the text occurs in it.
        win::CharLowerAnsiInPlace(line);
        const bool hit = wholeWord_ ? MatchWholeWord(line) : line.find(ansiText_) != std::string::npos;
        if (!hit)
            continue;
        output.OutputLocatedText(ProjectOutput::Find, HitLine(fileName, text_, number), fileName,
                                 std::make_unique<CErrorInfo>(number, 0));
        ++hitCount_;
    }
}

void CInFilesFinder::SearchSchemeFile(FinderProject& project, const std::string& fileName, ProjectOutput& output) {
    // An open scheme is searched through the builder and dictionaries the project already holds,
    // so its file is not read again.
    if (const std::optional<OpenScheme> open = project.FindOpenScheme(fileName)) {
        SearchScheme(open->builder, open->dictionaries, fileName, output);
        return;
    }
    try {
        ReadOnlyScheme scheme((std::filesystem::path(project.ProjectFolder()) / fileName).string(),
                              project.PlatformVersionId());
        // The try block covers the search as well as the opening, so hits written before an
        // exception stay in the output and in the count.
        if (scheme.builder_.Open())
            SearchScheme(scheme.builder_, scheme.dictionaries_, fileName, output);
    } catch (...) {
        // A scheme that cannot be read is left out of the search, as a text file that cannot be opened is.
    }
}

void CInFilesFinder::SearchScheme(const CFbdSchemeBuilder& builder, SchemeDictionaries& dictionaries,
                                  const std::string& fileName, ProjectOutput& output) {
    // Hits come in the order of the element map, not by position on the sheet as in
    // CollectCaptions.
    for (const auto& [key, element] : builder.GetElementMap()) {
        const std::string caption = CaptionOf(*element);
        // Without the test for an empty caption, an empty search text would match elements that
        // have none.
        if (caption.empty() || !MatchesName(caption))
            continue;
        output.OutputLocatedText(ProjectOutput::Find, HitLine(fileName, text_, element->GetId()), fileName,
                                 std::make_unique<CErrorInfo>(element->GetKind(), element->GetId()));
        ++hitCount_;
    }
    for (const auto& [dictionary, code] : SchemeDictionaryList(dictionaries))
        SearchDictionary(*dictionary, code, fileName, output);
}

std::vector<std::int32_t> CInFilesFinder::MatchingRows(const IDictionaryInt& dictionary) const {
    const auto& columns = dictionary.GetColumns();
    // The name column is found by its kind, since its index may differ between dictionaries. A
    // dictionary without one gives no rows.
    const auto name = std::find_if(columns.begin(), columns.end(),
                                   [](const auto& column) { return column.GetKind() == DictionaryColumnKind::Name; });
    std::vector<std::int32_t> rows;
    if (name == columns.end())
        return rows;
    const auto column = static_cast<std::uint32_t>(name - columns.begin());
    for (const std::int32_t id : dictionary.GetRowIds()) {
        DictionaryValue value;
        try {
            // A value that cannot be had, whether reported by false or by an exception, costs only
            // its own row; the search goes on with the next.
            if (!dictionary.GetValue(id, column, value))
                continue;
        } catch (const IDictionaryInt::Error&) {
            continue;
        }
        if (const auto* text = std::get_if<std::string>(&value); text && MatchesName(*text))
            rows.push_back(id);
    }
    return rows;
}

void CInFilesFinder::SearchDictionary(IDictionaryInt& dictionary, std::int32_t code, const std::string& fileName,
                                      ProjectOutput& output) {
    for (const std::int32_t id : MatchingRows(dictionary)) {
        output.OutputLocatedText(ProjectOutput::Find, "Словарь " + HitLine(fileName, text_, id), fileName,
                                 std::make_unique<CErrorInfo>(code, id));
        ++hitCount_;
    }
}

// The pointers belong to the builder's map and are good only as long as its elements are.
std::vector<const CFBDElement*> CInFilesFinder::CollectCaptions(const CFbdSchemeBuilder& builder) const {
    std::vector<const CFBDElement*> elements;
    for (const auto& [key, element] : builder.GetElementMap()) {
        const std::string caption = CaptionOf(*element);
        if (!caption.empty() && MatchesName(caption))
            elements.push_back(element.get());
    }
    // Tops are compared exactly: an element at top 10, left 50 comes before one at top 11, left 0.
    // Elements with the same corner keep their map order.
    std::stable_sort(elements.begin(), elements.end(), [](const CFBDElement* a, const CFBDElement* b) {
        const FbdRect left = a->GetRect();
        const FbdRect right = b->GetRect();
        return left.top != right.top ? left.top < right.top : left.left < right.left;
    });
    return elements;
}

// The result refers to places_, which the next call clears and refills, so a caller that needs it
// longer must copy it.
const std::vector<SearchPlace>& CInFilesFinder::CollectSchemeTexts(const CFbdSchemeBuilder& builder,
                                                                   SchemeDictionaries& dictionaries) {
    places_.clear();
    for (const CFBDElement* element : CollectCaptions(builder))
        places_.push_back({SearchPlace::Element, element->GetKind(), element->GetId()});
    // Here the code stands where an element has its marker and the row id where it has its kind,
    // so the first field must be read before the others.
    for (const auto& [dictionary, code] : SchemeDictionaryList(dictionaries)) {
        for (const std::int32_t id : MatchingRows(*dictionary))
            places_.push_back({code, id, 0});
    }
    return places_;
}

} // namespace studio
