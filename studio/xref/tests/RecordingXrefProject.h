/*
 * Answers the tool from public fields, which a test sets beforehand and reads afterwards. Calls
 * that change something leave their trace in the same fields, so state carries over from one call
 * to the next. Saving clears both modified flags, while setting or clearing the project's mark
 * touches only one of them.
 */
#pragma once
// A project for the cross-reference tool that records what the tool asks of it.

#include "studio/shell/CErrorInfo.h"
#include "studio/xref/XrefProject.h"

#include <string>
#include <utility>
#include <vector>

namespace studio::testing {

class RecordingXrefProject : public XrefProject {
public:
    struct Jump {
        std::string file;
        std::int32_t first;
        std::int32_t second;
        bool operator==(const Jump&) const = default;
    };

    std::string ProjectFilePath() const override { return path; }
    void SaveAll() override {
        ++saves;
        documentModified = false;
        modified = false;
    }
    bool AnyDocumentModified() const override { return documentModified; }
    void SetModified() override { modified = true; }
    bool IsMarkedModified() const override { return modified; }
    void ClearMarkedModified() override { modified = false; }
    // Keeps the file name and the two numbers of the place, in call order.
    void GoToError(const std::string& fileName, const CErrorInfo& place) override {
        jumps.push_back({fileName, place.first, place.second});
    }
    std::uint32_t PlatformVersionId() const override { return versionId; }
    std::optional<float> PlatformVersionNumber() const override { return versionNumber; }
    // Reading uses the flag up: after a test sets it, one call gives true and the next gives
    // false.
    bool TakeStructureChange() override { return std::exchange(structureChanged, false); }

    std::string path = "/проекты/demo.fbp";
    int saves = 0;
    bool documentModified = false;
    bool modified = false;
    std::vector<Jump> jumps;
    std::uint32_t versionId = 13;
    std::optional<float> versionNumber = 8.0f;
    bool structureChanged = false;
};

} // namespace studio::testing
