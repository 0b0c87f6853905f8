#pragma once
// A page of the project property sheet. A page is set up the first time it is shown; a page never shown stores
// nothing. Accepting the sheet first checks every page that was shown, then stores them all, so a refusal on any
// page leaves the project and the new-project settings as they were.

#include <QString>
#include <QWidget>

namespace studio {

class CDlgProjectProperty;
class CProjectManager;
struct ProjectSettings;

class CProjectPropertyPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int CreateMode = 1;
    static constexpr int EditMode = 2;

    CProjectPropertyPage(CDlgProjectProperty& sheet, int mode);

    // Sets the page up once, when it is first shown.
    void EnsureInitialized();
    bool IsInitialized() const { return initialized_; }
    virtual void OnSetActive() {}
    // Shows the refusal of a value, moves the focus to its control and answers false.
    virtual bool Validate() = 0;
    // Writes the accepted values: into the new-project settings in create mode, through the manager's setters in
    // edit mode.
    virtual void Store() = 0;

    // The control of the page by its resource number.
    template <typename Control> Control* GetControl(int id) const { return findChild<Control*>(QString::number(id)); }

protected:
    virtual void OnInitDialog() = 0;
    bool IsCreateMode() const { return mode_ == CreateMode; }
    bool IsDebugging() const;
    CProjectManager& Manager() const;
    ProjectSettings& Settings() const;
    // Gives a control its resource number, by which the page finds it.
    template <typename Control> Control* Named(Control* control, int id) {
        control->setObjectName(QString::number(id));
        return control;
    }
    void EnableControls(std::initializer_list<int> ids, bool enable) const;
    void ShowControls(std::initializer_list<int> ids, bool show) const;
    // Shows the text in a plain box and gives the control the focus.
    bool Refuse(const std::string& text, int control = 0) const;

    CDlgProjectProperty& sheet_;
    int mode_;

private:
    bool initialized_ = false;
};

} // namespace studio
