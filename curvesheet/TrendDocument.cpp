#include "curvesheet/TrendDocument.h"

#include "curvesheet/CXML_Trends.h"

namespace curvesheet {

TrendDocument::TrendDocument(std::string programFolder, std::string xmlPath)
    : programFolder_(std::move(programFolder)) {
    config_.xmlPath = std::move(xmlPath);
}

CheckXML_DTD_presence TrendDocument::Check() const {
    CheckXML_DTD_presence check(programFolder_);
    check.SetXmlPath(config_.xmlPath);
    return check;
}

void TrendDocument::Load() {
    CXML_Trends::Load(config_, Check());
}

bool TrendDocument::Save() {
    if (!CXML_Trends::Save(config_, Check())) {
        return false;
    }
    modified_ = false;
    return true;
}

} // namespace curvesheet
