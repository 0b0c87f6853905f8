#pragma once
// A kind of document the IDE opens by its file name (the command line, File > Open): the editors register
// one with the application.

#include <string>

namespace studio {

class DocumentTemplate {
public:
    virtual ~DocumentTemplate() = default;
    // Whether the file is of this kind (by its extension).
    virtual bool Matches(const std::string& path) const = 0;
    // The file dialog's filter, as "Name (*.ext)".
    virtual std::string GetFilter() const = 0;
    // Opens the file in a window; false when it cannot be read.
    virtual bool OpenDocumentFile(const std::string& path) = 0;
};

} // namespace studio
