#pragma once
// The trend configuration the editor works on, its file and whether it differs from the file: what every
// dialog of the editor changes, and what the main dialog saves.
//
// A file that is there but does not load is never replaced unasked: the editor starts with the defaults, says
// why the file did not load, and the first save asks before it writes over the file.

#include "curvesheet/CheckXML_DTD_presence.h"
#include "curvesheet/TrendConfig.h"

#include <string>

namespace curvesheet {

class TrendDocument {
public:
    // `programFolder` holds the document type file the trend file needs.
    TrendDocument(std::string programFolder, std::string xmlPath);

    // Reads the file; a missing file leaves the defaults, one that does not load leaves them too and is
    // reported.
    void Load();
    // True when the file was written; the model then counts as unchanged. A refused or failed save keeps the
    // changes marked, so that closing still asks.
    bool Save();

    TrendConfig& Config() { return config_; }
    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Why the file did not load; empty when it loaded, was missing, or the user agreed to replace it.
    const std::string& LoadFailure() const { return loadFailure_; }

private:
    CheckXML_DTD_presence Check() const;
    // Whether the user agrees to replace a file that did not load.
    bool AgreeToReplaceDamagedFile() const;

    std::string programFolder_;
    TrendConfig config_;
    bool modified_ = false;
    std::string loadFailure_;
};

} // namespace curvesheet
