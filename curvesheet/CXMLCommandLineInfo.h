#pragma once
// The command line of the trend editor: "-xml_path FILE" (or "/xml_path", in any case) names the trend file;
// every other word is ignored.

#include <string>
#include <vector>

namespace curvesheet {

class CXMLCommandLineInfo {
public:
    static constexpr const char* DefaultXmlPath = "./trendcfg.xml";

    // The words after the program's name.
    void Parse(const std::vector<std::string>& words);
    // One word. A word that follows the path flag is the path whatever it begins with, since a path on this
    // system begins with "/" as a flag does.
    void ParseParam(const std::string& word);

    // The path given, or the default when none was.
    std::string XmlPathOrDefault() const { return xmlPath_.empty() ? DefaultXmlPath : xmlPath_; }
    const std::string& XmlPath() const { return xmlPath_; }

private:
    std::string xmlPath_;
    std::string lastParameter_;
};

} // namespace curvesheet
