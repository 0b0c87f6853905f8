#pragma once
// Find in files: a text searched, without regard to case, in every text program line by line, in every scheme's
// element captions and dictionary names, and in the project's dictionaries; each hit a located line in the output
// window's find tab. The same matching gives "Найти далее" the ordered places of one scheme.

#include "studio/xref/SearchPlace.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

class CFBDElement;
class CFbdSchemeBuilder;
class FinderProject;
class IDictionaryInt;
class ProjectOutput;
class SchemeDictionaries;

class CInFilesFinder {
public:
    CInFilesFinder(bool wholeWord, const std::string& text);
    virtual ~CInFilesFinder() = default;

    // Writes every hit and the closing line to the find tab.
    void FindInProject(FinderProject& project, ProjectOutput& output);
    // The matching elements of the scheme, top to bottom and left to right, then its matching dictionary rows.
    const std::vector<SearchPlace>& CollectSchemeTexts(const CFbdSchemeBuilder& builder,
                                                       SchemeDictionaries& dictionaries);

    // Whether the first occurrence of the text in an ANSI line is a whole word.
    bool MatchWholeWord(std::string_view lowerAnsiLine) const;
    static bool IsWordDelimiter(char character);

    int GetHitCount() const { return hitCount_; }

private:
    void SearchTextFile(const std::string& folder, const std::string& fileName, ProjectOutput& output);
    void SearchScheme(const CFbdSchemeBuilder& builder, SchemeDictionaries& dictionaries, const std::string& fileName,
                      ProjectOutput& output);
    void SearchSchemeFile(FinderProject& project, const std::string& fileName, ProjectOutput& output);
    void SearchDictionary(IDictionaryInt& dictionary, std::int32_t code, const std::string& fileName,
                          ProjectOutput& output);
    std::vector<const CFBDElement*> CollectCaptions(const CFbdSchemeBuilder& builder) const;
    std::vector<std::int32_t> MatchingRows(const IDictionaryInt& dictionary) const;
    // Captions and names: a substring, or in whole-word search the whole text.
    bool MatchesName(const std::string& utf8) const;

    bool wholeWord_;
    // Lower-cased, in UTF-8 for names and in Windows-1251 for the lines of text files.
    std::string text_;
    std::string ansiText_;
    int hitCount_ = 0;
    std::vector<SearchPlace> places_;
};

} // namespace studio
