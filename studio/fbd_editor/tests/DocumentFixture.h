#pragma once
// A diagram document over a scheme file in a folder of its own, with a scripted project, scripted windows and
// scripted message boxes.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace studio::testing {

// Platforms of the platform table: one that keeps the old function names, one that renames them.
constexpr uint32_t OldNamesPlatform = 12;
constexpr uint32_t NewNamesPlatform = 14;

// An element of the kind at the place, optionally in a block, commented and of a value type; its id.
inline int32_t AddElement(testing_peers::FbdSchemeWriter& writer, int32_t kind, FbdRect place, int32_t ownerKind = 0,
                          int32_t ownerId = 0, bool commented = false, int32_t valueType = 0) {
    return writer.AddElement(
        kind, 0,
        [&](fbdformat::FbdRecord& record) {
            record.SetFloat(fbdformat::FbdField::FBDLeft, static_cast<float>(place.left));
            record.SetFloat(fbdformat::FbdField::FBDTop, static_cast<float>(place.top));
            record.SetFloat(fbdformat::FbdField::FBDWidth, static_cast<float>(place.right - place.left));
            record.SetFloat(fbdformat::FbdField::FBDHeight, static_cast<float>(place.bottom - place.top));
            if (commented)
                record.SetBool(fbdformat::FbdField::FBDComment, true);
            if (valueType != 0)
                record.SetInt(fbdformat::FbdField::FBDValueType, valueType);
        },
        ownerKind, ownerId);
}

class ScriptedHost : public FbdDocumentHost {
public:
    int GetIdeMode() const override { return ideMode; }
    std::uint32_t GetPlatformVersionId() const override { return platform; }
    bool ConvertFunctionNames(CFbdSchemeBuilder&) override {
        ++functionNameConversions;
        return true;
    }
    void SetProjectModified() override { ++projectModified; }
    bool IsDebugRunning() const override { return debugRunning; }
    // The values written are kept and the names asked for are noted, the updater holding a value of the names in
    // `valued`; nobody answers the other requests.
    bool SendToValueUpdater(std::uint32_t code, void* data) override {
        if (code == VariableUpdaterRequests::WriteValue)
            written.push_back(*static_cast<const WatchValueWrite*>(data));
        if (code != VariableUpdaterRequests::QueryWatch)
            return false;
        auto& query = *static_cast<WatchValueQuery*>(data);
        queried.push_back(query.name);
        query.found = valued.contains(query.name) ? 1 : 0;
        return true;
    }
    void RefreshDebugViews() override { ++debugViewRefreshes; }
    void CloseProjectFile(const std::string& fileName) override { closedFiles.push_back(fileName); }
    void FollowDeclarations(CFBDEditorDoc& document) override {
        if (follow)
            follow(document);
    }
    void MarkTypesChanged() override { ++typesMarked; }
    bool GetAttachToGrid() const override { return attachToGrid; }
    int GetHorisontalGridStep() const override { return gridStep; }
    int GetVerticalGridStep() const override { return gridStep; }

    int ideMode = IdeModeEdit;
    bool debugRunning = false;
    std::vector<WatchValueWrite> written;
    std::set<std::string> valued;
    std::vector<std::string> queried;
    int debugViewRefreshes = 0;
    uint32_t platform = OldNamesPlatform;
    int functionNameConversions = 0;
    int projectModified = 0;
    std::vector<std::string> closedFiles;
    // What an undo or a redo runs to bring the scheme in line with the declarations; nothing by default.
    std::function<void(CFBDEditorDoc&)> follow;
    int typesMarked = 0;
    bool attachToGrid = false;
    int gridStep = 10;
};

class ScriptedWindows : public FbdDocumentWindows {
public:
    bool ShowPage(const FrameState& state) override {
        shownPages.push_back(state);
        (state.category == 0 ? scheme : dictionary) = true;
        return true;
    }
    CChildFrame* GetSchemeFrame() const override { return nullptr; }
    CChildFrame* GetDictionaryFrame() const override { return nullptr; }
    bool HasSchemeFrame() const override { return scheme; }
    bool HasDictionaryFrame() const override { return dictionary; }
    void DestroySchemeFrame() override { scheme = false; }
    void DestroyDictionaryFrame() override { dictionary = false; }
    bool CheckDictionaryBeforeClose() override { return dictionaryMayClose; }
    bool VerifyDictionary() override { return dictionaryVerifies; }
    void ActivateScheme() override {}
    void RedrawScheme() override {}
    void EnsureElementVisible(const CFBDElement&) override {}
    FbdRect GetVisibleArea() const override { return {}; }
    std::int32_t GetDisplayOptions() const override { return 0; }
    void CenterSchemeOn(FbdPoint point) override { centres.push_back(point); }
    bool SelectDictionaryRow(int table, int record) override {
        selectedRows.push_back({table, record});
        return true;
    }
    void ReloadDictionary() override { ++dictionaryReloads; }
    void ShowTypeConversion(int outputType, int inputType) override { typeNotices.push_back({outputType, inputType}); }

    bool scheme = false;
    bool dictionary = false;
    bool dictionaryMayClose = true;
    bool dictionaryVerifies = true;
    std::vector<FbdPoint> centres;
    std::vector<std::pair<int, int>> selectedRows;
    std::vector<FrameState> shownPages;
    std::vector<std::pair<int, int>> typeNotices;
    int dictionaryReloads = 0;
};

class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture() { ui::SetMessageService(&messages); }
    ~DocumentFixture() override { ui::SetMessageService(nullptr); }

    std::string Path() const { return (folder.Path() / "scheme.dfb").string(); }

    // A new document of the file, set up as the project manager sets it up.
    std::unique_ptr<CFBDEditorDoc> MakeDocument(int32_t unitKind = FrameState::Program) {
        auto document = std::make_unique<CFBDEditorDoc>(&host, &windows);
        document->SetPathName(Path());
        document->SetFrameState(FbdDocument, unitKind, 0);
        return document;
    }

    // Every box shown so far, as its text.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.shown)
            texts.push_back(box.text);
        return texts;
    }

    testing_peers::TemporaryFolder folder;
    ui::ScriptedMessageService messages;
    ScriptedHost host;
    ScriptedWindows windows;
};

} // namespace studio::testing
