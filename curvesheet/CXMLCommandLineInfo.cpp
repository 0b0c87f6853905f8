/*
 * Takes the command line one word at a time, keeping the previous word in lastParameter_ so that a
 * path flag decides how the next word is read.
 */
#include "curvesheet/CXMLCommandLineInfo.h"

#include "platform/win/AnsiCompare.h"

namespace curvesheet {
namespace {

constexpr const char* XmlPathFlag = "xml_path";

} // namespace

void CXMLCommandLineInfo::Parse(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        ParseParam(word);
    }
}

void CXMLCommandLineInfo::ParseParam(const std::string& word) {
    const bool afterFlag = win::lstrcmpiA(lastParameter_, XmlPathFlag) == 0;
    const bool flag = !afterFlag && !word.empty() && (word.front() == '-' || word.front() == '/');
    if (flag) {
        // Kept without its dash or slash, so both spellings match the one constant.
        lastParameter_ = word.substr(1);
        return;
    }
    if (afterFlag) {
        xmlPath_ = word;
    }
    lastParameter_ = word;
}

} // namespace curvesheet
