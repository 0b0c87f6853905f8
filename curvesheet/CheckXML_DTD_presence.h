#pragma once
// The trend file names its document type file "tamo_db.dtd" by a relative reference, so the document type must
// lie beside the file: it comes with the program and is copied beside a trend file that lacks it.

#include <string>

namespace curvesheet {

class CheckXML_DTD_presence {
public:
    static constexpr const char* DtdName = "tamo_db.dtd";

    // The program's folder, where the document type is installed.
    explicit CheckXML_DTD_presence(std::string programFolder);

    void SetXmlPath(const std::string& xmlPath);
    // False, after warning the user, when the program's document type is missing. Otherwise copies it beside the
    // trend file unless one lies there already, and is true whether or not the copy succeeded.
    bool Check() const;

    std::string ProgramDtdPath() const;

private:
    std::string programFolder_;
    std::string xmlFolder_;
};

} // namespace curvesheet
