#pragma once
// What the cross-reference tool needs of the project manager.

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

class CErrorInfo;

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
    // Opens the source file at the place.
    virtual void GoToError(const std::string& fileName, const CErrorInfo& place) = 0;
    // The version id of the project's platform, and its version number when the platform table knows it.
    virtual std::uint32_t PlatformVersionId() const = 0;
    virtual std::optional<float> PlatformVersionNumber() const = 0;
    // Whether programs were added or removed since last asked; the project's unit lists are rebuilt first.
    virtual bool TakeStructureChange() = 0;
};

} // namespace studio
