#pragma once
// The project property sheet: the common, DB link, debug and controller pages, in create mode (values into the
// new-project settings) or edit mode (values through the project manager's setters). OK checks every page that
// was shown and stays on the first one that refuses; a platform change chosen on the common page is carried out
// only then, before any page stores its values, so Cancel leaves the project as it was.

#include "studio/project/PlatformChange.h"

#include <QDialog>
#include <array>

class QTabWidget;

namespace studio {

class CDlgProjectTabCommon;
class CProjectManager;
class CProjectPropertyPage;
class CVLTarget;
struct ProjectSettings;

class CDlgProjectProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr int CreateMode = 1;
    static constexpr int EditMode = 2;

    // `settings` receives the values in create mode; edit mode needs none.
    CDlgProjectProperty(int mode, CProjectManager& manager, ProjectSettings* settings,
                        PlatformChangeServices platformChange = {}, QWidget* parent = nullptr);
    ~CDlgProjectProperty() override;

    void SetStartPage(int index) { startPage_ = index; }
    void accept() override;

    // The common page's answer to the other pages: 1 when its selected platform has run-time kind 3, 2
    // otherwise, 0 while it has not been shown.
    int QuerySiblings() const;
    // The text of the common page's platform list; empty while it has not been shown.
    QString GetPlatformText() const;

    CProjectManager& GetManager() const { return manager_; }
    ProjectSettings& GetSettings() const { return *settings_; }
    // The platform catalogue of the IDE; empty without one.
    const CVLTarget& GetCatalogue() const;
    PlatformChange& GetPlatformChange() { return platformChange_; }
    QTabWidget* GetTabs() const { return tabs_; }
    CProjectPropertyPage* GetPage(int index) const { return pages_[static_cast<std::size_t>(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ActivatePage(int index);

    CProjectManager& manager_;
    ProjectSettings* settings_;
    PlatformChange platformChange_;
    QTabWidget* tabs_;
    CDlgProjectTabCommon* common_;
    std::array<CProjectPropertyPage*, 4> pages_{};
    int startPage_ = 0;
    bool shown_ = false;
};

} // namespace studio
