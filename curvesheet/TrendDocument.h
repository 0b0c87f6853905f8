#pragma once
// The trend configuration the editor works on, its file and whether it differs from the file: what every
// dialog of the editor changes, and what the main dialog saves.

#include "curvesheet/CheckXML_DTD_presence.h"
#include "curvesheet/TrendConfig.h"

#include <string>

namespace curvesheet {

class TrendDocument {
public:
    // `programFolder` holds the document type file the trend file needs.
    TrendDocument(std::string programFolder, std::string xmlPath);

    // Reads the file; a missing or unreadable file leaves the defaults.
    void Load();
    // True when the file was written; the model then counts as unchanged. A refused or failed save keeps the
    // changes marked, so that closing still asks.
    bool Save();

    TrendConfig& Config() { return config_; }
    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }

private:
    CheckXML_DTD_presence Check() const;

    std::string programFolder_;
    TrendConfig config_;
    bool modified_ = false;
};

} // namespace curvesheet
