#pragma once
// What the cross-reference tool needs of the project manager.

#include <string>

namespace studio {

class XrefProject {
public:
    virtual ~XrefProject() = default;

    virtual std::string ProjectFilePath() const = 0;
    // Saves every modified open document and the project file.
    virtual void SaveAll() = 0;
    virtual bool AnyDocumentModified() const = 0;
    virtual void SetModified() = 0;
    virtual bool IsMarkedModified() const = 0;
    virtual void ClearMarkedModified() = 0;
};

} // namespace studio
