/*
 * Carries a project over to another target platform in two steps that share target_ as the pending
 * change. Prepare asks the questions and sets target_ only when they are accepted; Execute does
 * the work and clears it, and Forget drops it unused. Execute depends on its order: backup, new
 * target, reload, save, closing of windows, then conversion file by file. Windows and converters
 * are reached only through the optional service callbacks.
 */
#include "studio/project/PlatformChange.h"

#include "studio/project/CPlatformChanger.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/shell/WindowsFormat.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace studio {

namespace {

bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // The overload with an error code reports failure through it instead of throwing, so callers
    // can stop on false.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

std::string BackUpFolderOf(const CProjectManager& manager) {
    return manager.GetProjectFolder() + "/" + project_texts::BackUpFolder;
}

} // namespace

// Manager and catalogue are held by reference and must outlive this object.
PlatformChange::PlatformChange(CProjectManager& manager, const CVLTarget& catalogue, PlatformChangeServices services)
    : manager_(manager), catalogue_(catalogue), services_(std::move(services)) {}

bool PlatformChange::Differs(const VLTargetCode& target) const {
    const VLTargetCode& current = manager_.GetTargetCode();
    return target.m_rts != current.m_rts || target.m_os != current.m_os || target.m_ver != current.m_ver;
}

bool PlatformChange::Prepare(const VLTargetCode& target) {
    // Cleared first, so that a cancelled question does not leave an earlier accepted change
    // pending.
    target_.reset();
    const bool dictionariesOpen = services_.dictionariesOpen && services_.dictionariesOpen();
    CPlatformChanger changer(manager_.GetTargetCode().m_ver, target.m_ver, dictionariesOpen, catalogue_);
    if (changer.Check() == 0)
        return false;
    target_ = target;
    // The changer ends with this call, so its answer is kept for Execute.
    convertSchemes_ = changer.GetConvertSchemes() != 0;
    return true;
}

bool PlatformChange::BackUpProjectFiles(const CProjectManager& manager) {
    const std::filesystem::path folder = manager.GetProjectFolder();
    const std::filesystem::path backUp = BackUpFolderOf(manager);
    std::error_code error;
    // An existing folder is not an error here, so a second backup goes into the same one.
    std::filesystem::create_directories(backUp, error);
    if (error)
        return false;
    const std::string& title = manager.GetProjectTitle();
    if (!CopyInto(manager.GetProjectFilePath(), backUp / (title + ".fbp")))
        return false;
    // A project that has never been closed has no profile yet.
    if (std::filesystem::exists(folder / (title + ".kpf"), error) &&
        !CopyInto(folder / (title + ".kpf"), backUp / (title + ".kpf")))
        return false;
    for (const std::string& name : manager.GetModel().GetFileNames()) {
        if (!CopyInto(folder / name, backUp / name))
            return false;
    }
    return true;
}

bool PlatformChange::Execute() {
    // With nothing prepared there is nothing to do, which counts as success.
    if (!target_)
        return true;
    // Needed only when files will be rewritten. On failure target_ stays set, so the change is
    // still pending until Execute is repeated or Forget is called.
    if (convertSchemes_ && !BackUpProjectFiles(manager_)) {
        property_checks::ShowRefusal(FormatWindowsText(project_texts::PlatformBackupFailed, BackUpFolderOf(manager_)));
        return false;
    }
    if (services_.closeCrossReferences)
        services_.closeCrossReferences();
    // Any difference is the engineer's choice of platform, a new run-time or OS code of the same version too.
    manager_.SetTargetCode(target_->m_rts | (static_cast<std::uint32_t>(target_->m_os) << 16), target_->m_ver);
    // Must follow SetTargetCode, since the reload works for the project's new target; the save
    // after it then stores that target.
    if (services_.reloadForTarget)
        services_.reloadForTarget();
    if (services_.saveAll)
        services_.saveAll();
    else
        manager_.WriteProjectFile(0);
    if (services_.closeDictionaryWindows)
        services_.closeDictionaryWindows();

    // Entries are copied, so the loops below do not depend on the model's list while services
    // close and open documents.
    std::vector<ProjectFileEntry> files;
    for (const auto& file : manager_.GetModel().GetFiles())
        files.push_back(*file);
    // All documents are closed before the first conversion, so no window holds the old text of a
    // file being rewritten on disk.
    if (services_.closeDocument) {
        for (const ProjectFileEntry& file : files)
            services_.closeDocument(file);
    }
    for (const ProjectFileEntry& file : files) {
        const bool scheme = file.frameState.documentKind == FbdDocument;
        if (scheme) {
            // A scheme is converted while open, so one that does not open is skipped and the rest
            // go on.
            if (services_.openDocument && !services_.openDocument(file))
                continue;
            const auto& convert = convertSchemes_ ? services_.convertFunctionNames : services_.convertLibraryNames;
            if (convert)
                convert(file);
        } else if (convertSchemes_ && file.frameState.documentKind == TextDocument) {
            if (services_.convertTextFile)
                services_.convertTextFile(manager_.GetProjectFolder() + "/" + file.name);
            if (services_.openDocument)
                services_.openDocument(file);
        }
    }
    target_.reset();
    return true;
}

} // namespace studio
