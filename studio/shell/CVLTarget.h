#pragma once
// The platforms a program can be translated for, as the installation's "PlatformVEZ.dat" in the shared data
// folder describes them: listed in file order, named for display, and asked about their run-time-system
// code. The frame holds one instance and fills its platform lists from it. A question about no code at all
// (a null pointer) is a question about the open project's target.

#include "common/RtsCode.h"
#include "interfaces/VLTargetCode.h"
#include "shelf/LibrarianDat.h"

#include <cstddef>
#include <functional>
#include <string>

namespace studio {

class CVLTarget {
public:
    static constexpr const char* FileName = "PlatformVEZ.dat";

    // The open project's target code; null while there is no project manager.
    using ProjectTargetSource = std::function<const VLTargetCode*()>;

    explicit CVLTarget(ProjectTargetSource projectTarget) : projectTarget_(std::move(projectTarget)) {}
    virtual ~CVLTarget() = default;

    // Reads the file of the shared data folder into an emptied catalogue; false on any failure, keeping
    // what was read before it.
    bool Load();
    // The same from a file named by the caller.
    bool LoadFrom(const std::string& path);

    std::size_t GetCount() const { return catalogue_.GetTargets().size(); }
    // OutOfRangeError at or past the count.
    VLTargetCode GetAt(std::size_t index) const;
    // "<run-time system> <version> <operating system>"; empty for no code, an incomplete code or a code one of
    // whose names the catalogue lacks.
    std::string GetDisplayName(const VLTargetCode* code) const;
    // The run-time-system code of the target, or of the open project's target without one.
    bool IsKind1(const VLTargetCode* code) const { return IsKind(code, common::OldControllerRts); }
    bool IsKind2(const VLTargetCode* code) const { return IsKind(code, common::OldStationRts); }
    bool IsKind3(const VLTargetCode* code) const { return IsKind(code, common::ControllerRts); }
    bool IsKind4(const VLTargetCode* code) const { return IsKind(code, common::StationRts); }
    bool Contains(const VLTargetCode* code) const;
    static bool Equals(const VLTargetCode* left, const VLTargetCode* right);
    const VLTargetCode* GetProjectTarget() const { return projectTarget_(); }

    static bool IsComplete(const VLTargetCode& code) { return code.m_rts != 0 && code.m_os != 0 && code.m_ver != 0; }

private:
    bool IsKind(const VLTargetCode* code, common::RtsCode kind) const;

    ProjectTargetSource projectTarget_;
    shelf::LibrarianDat catalogue_;
};

} // namespace studio
