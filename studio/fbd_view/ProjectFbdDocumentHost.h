#pragma once
// What a diagram document needs of the IDE's project: the IDE's mode, the target platform, the shared keyword
// store, the project's modified flag and the closing of a project file.

#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/shell/mediator/MAbonent.h"

#include <functional>

namespace studio {

class CProjectManager;

class ProjectFbdDocumentHost : public FbdDocumentHost {
public:
    // Closes the project's document of the file name, asking to save it first.
    using FileCloser = std::function<void(const std::string& fileName)>;

    // The project and the store must outlive this. Made on the user-interface thread, which sends through it.
    ProjectFbdDocumentHost(CProjectManager& project, CKeyWordsStore& words, FileCloser closer);

    int GetIdeMode() const override;
    bool IsDebugRunning() const override;
    bool IsRemoteDebug() const override;
    std::int32_t GetRunTimeSystem() const override;
    bool SendToValueUpdater(std::uint32_t code, void* data) override;
    std::uint32_t GetPlatformVersionId() const override;
    const CKeyWordsStore& GetKeyWords() const override { return words_; }
    void SetProjectModified() override;
    void CloseProjectFile(const std::string& fileName) override;
    void CheckTypes(CFBDEditorDoc& document, FbdTypeCheckState& view) override;
    void MarkTypesChanged() override;

private:
    CProjectManager& project_;
    CKeyWordsStore& words_;
    FileCloser closer_;
    mediator::MAbonent sender_;
};

} // namespace studio
