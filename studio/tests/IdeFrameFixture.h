#pragma once
// A project fixture with the IDE's frame over a project window, created, shown and made the main frame as the
// program makes them. The files the project window would put on the recent-file list are kept in `remembered_`.
// Helpers write small projects and find and pick the trees' nodes and menu items as a user would.

#include "platform/ui/ApplicationProfile.h"
#include "studio/project/tests/ProjectFixture.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/CProjectView.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "studio/text_editor/TextDocumentKind.h"

#include <QAction>
#include <QMenu>
#include <QStandardItem>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class IdeFrameFixture : public ProjectFixture {
protected:
    explicit IdeFrameFixture(const char* profileKey = "Tamo\\Velmor\\FBD\\v2.0") : profile_{profileKey} {}

    void SetUp() override {
        ProjectFixture::SetUp();
        auto manager =
            std::make_unique<CIdeProjectManager>([this](const std::string& path) { remembered_.push_back(path); });
        ide_ = manager.get();
        frame_ = std::make_unique<CMainFrame>(profile_, std::move(manager));
        ASSERT_TRUE(frame_->OnCreate());
        SetMainFrame(frame_.get());
        frame_->show();
    }

    void TearDown() override {
        SetMainFrame(nullptr);
        frame_.reset();
        ProjectFixture::TearDown();
    }

    // Text programs open in the text editor, as the IDE registers it, rather than in the read-only view.
    void UseTextEditor() { frame_->GetDocuments().AddTemplate(MakeTextDocumentTemplate()); }

    // A project of version 7 with the files given as (name, type), each file made empty on disk.
    std::string MakeProject(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string text =
            "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=257\ntarget_ver=13\nfiles=" + std::to_string(files.size()) +
            "\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            text += "[FILE" + std::to_string(i + 1) + "]\nname=" + files[i].first + "\ntype=" + files[i].second + "\n";
            WriteFile(files[i].first, "");
        }
        WriteFile("p.fbp", text);
        return Path("p.fbp");
    }

    static std::vector<std::string> Children(const QStandardItem* node) {
        std::vector<std::string> labels;
        for (int row = 0; node != nullptr && row < node->rowCount(); ++row) {
            labels.push_back(node->child(row)->text().toStdString());
        }
        return labels;
    }

    static QStandardItem* Find(CProjectView& tree, const std::string& label) {
        for (QStandardItem* node : tree.AllNodes()) {
            if (node->text().toStdString() == label) {
                return node;
            }
        }
        return nullptr;
    }

    static QStandardItem* Group(CProjectView& tree, int row) { return tree.GetRoot()->child(row); }

    // The menu item of the node's context menu, picked as a click would.
    static void PickMenuItem(CProjectView& tree, QStandardItem* node, const char* text) {
        tree.SelectNode(node);
        std::unique_ptr<QMenu> menu = tree.CreateContextMenu(node);
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == QString::fromUtf8(text)) {
                ASSERT_TRUE(action->isEnabled()) << text;
                action->trigger();
                return;
            }
        }
        FAIL() << "no menu item " << text;
    }

    ui::ApplicationProfile profile_;
    std::unique_ptr<CMainFrame> frame_;
    CIdeProjectManager* ide_ = nullptr;
    std::vector<std::string> remembered_;
};

} // namespace studio
