/*
 * Reads a catalogue of target codes from disk and answers questions about them: names, kinds,
 * membership and equality. Both ways of loading replace the catalogue first, so entries of an
 * earlier load never survive a failed one. After a failure the questions are answered from
 * whatever was read, perhaps nothing.
 */
#include "studio/shell/CVLTarget.h"

#include "common/ProgramDataPath.h"

#include <exception>

namespace studio {

bool CVLTarget::Load() {
    common::ProgramDataPath folder;
    if (!folder.Refresh() || folder.GetPath().empty()) {
        catalogue_ = shelf::LibrarianDat();
        return false;
    }
    return LoadFrom(folder.GetPath() + FileName);
}

bool CVLTarget::LoadFrom(const std::string& path) {
    catalogue_ = shelf::LibrarianDat();
    try {
        catalogue_.Load(path);
        return true;
    } catch (const std::exception&) {
        // A missing or damaged catalogue only leaves the platform lists short; the user sees them so.
        return false;
    }
}

VLTargetCode CVLTarget::GetAt(std::size_t index) const {
    const auto& targets = catalogue_.GetTargets();
    if (index >= targets.size()) {
        throw shelf::DefaultLibrarianDatErrorHandler::OutOfRangeError(static_cast<std::uint32_t>(index));
    }
    return targets[index];
}

std::string CVLTarget::GetDisplayName(const VLTargetCode* code) const {
    // Unlike in the kind questions, a null pointer here does not stand for the project's target.
    if (code == nullptr || !IsComplete(*code)) {
        return {};
    }
    const shelf::CTargetCode target(*code);
    try {
        return catalogue_.GetRtsName(target.Rts()) + " " + catalogue_.GetVersionName(target.m_ver) + " " +
               catalogue_.GetOsName(target.Os());
    } catch (const shelf::DefaultLibrarianDatErrorHandler::Error&) {
        return {};
    }
}

bool CVLTarget::IsKind(const VLTargetCode* code, common::RtsCode kind) const {
    // The project's target may be null as well, so the pointer is tested again below.
    if (code == nullptr) {
        code = GetProjectTarget();
    }
    return code != nullptr && common::RtsCodeOf(code->m_rts) == kind;
}

bool CVLTarget::Contains(const VLTargetCode* code) const {
    for (const shelf::CTargetCode& target : catalogue_.GetTargets()) {
        if (Equals(&target, code)) {
            return true;
        }
    }
    return false;
}

bool CVLTarget::Equals(const VLTargetCode* left, const VLTargetCode* right) {
    // Null pointers are never equal, and a code with a zero field is not equal even to itself.
    return left != nullptr && right != nullptr && IsComplete(*left) && IsComplete(*right) &&
           left->m_rts == right->m_rts && left->m_os == right->m_os && left->m_ver == right->m_ver;
}

} // namespace studio
