/*
 * Hosts four pages that are initialised when they first come forward, through ActivatePage; pages
 * not yet initialised are skipped when validating and storing. Requests for the common page's data
 * pass through the dialog, in QuerySiblings and GetPlatformText. accept works in three stages,
 * validating the pages, changing the platform and storing the pages, and a failure in either of
 * the first two keeps the dialog open before any page is stored.
 */
#include "studio/project/dialogs/CDlgProjectProperty.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/dialogs/CDlgProjectTabCommon.h"
#include "studio/project/dialogs/CDlgProjectTabController.h"
#include "studio/project/dialogs/CDlgProjectTabDB.h"
#include "studio/project/dialogs/CDlgProjectTabDebug.h"
#include "studio/shell/CVLTarget.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

namespace {

// Lets callers hold a reference when the environment has no catalogue. Being static, the object
// outlives the dialog that keeps the reference.
const CVLTarget& EmptyCatalogue() {
    static const CVLTarget empty([] { return nullptr; });
    return empty;
}

} // namespace

CDlgProjectProperty::CDlgProjectProperty(int mode, CProjectManager& manager, ProjectSettings* settings,
                                         PlatformChangeServices platformChange, QWidget* parent)
    : QDialog(parent), manager_(manager), settings_(settings),
      platformChange_(manager,
                      manager.GetEnvironment().catalogue ? *manager.GetEnvironment().catalogue : EmptyCatalogue(),
                      std::move(platformChange)),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(mode == CreateMode ? "Создание проекта" : "Свойства проекта");
    common_ = new CDlgProjectTabCommon(*this, mode);
    pages_ = {common_, new CDlgProjectTabDB(*this, mode), new CDlgProjectTabDebug(*this, mode),
              new CDlgProjectTabController(*this, mode)};
    // Titles pair with pages_ by index, so both need the same order and length. accept also relies
    // on the common page being at 0.
    const char* titles[] = {"Общие", "Связь с БД", "Отладка", "Контроллер"};
    for (std::size_t index = 0; index < pages_.size(); ++index)
        tabs_->addTab(pages_[index], titles[index]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (shown_)
            ActivatePage(index);
    });
}

CDlgProjectProperty::~CDlgProjectProperty() = default;

const CVLTarget& CDlgProjectProperty::GetCatalogue() const {
    const CVLTarget* catalogue = manager_.GetEnvironment().catalogue;
    return catalogue ? *catalogue : EmptyCatalogue();
}

void CDlgProjectProperty::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_)
        return;
    // Set before the tab is switched, because the currentChanged handler does nothing while it is
    // false.
    shown_ = true;
    const int start = startPage_ >= 0 && startPage_ < static_cast<int>(pages_.size()) ? startPage_ : 0;
    // setCurrentIndex emits currentChanged only when the index differs, so a start page that is
    // already current has to be activated directly.
    if (tabs_->currentIndex() == start)
        ActivatePage(start);
    else
        tabs_->setCurrentIndex(start);
}

void CDlgProjectProperty::ActivatePage(int index) {
    CProjectPropertyPage* page = pages_[static_cast<std::size_t>(index)];
    page->EnsureInitialized();
    page->OnSetActive();
}

int CDlgProjectProperty::QuerySiblings() const {
    return common_->IsInitialized() ? common_->OnQuerySiblings() : 0;
}

QString CDlgProjectProperty::GetPlatformText() const {
    return common_->IsInitialized() ? common_->GetPlatformText() : QString();
}

void CDlgProjectProperty::accept() {
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        CProjectPropertyPage* page = pages_[index];
        if (page->IsInitialized() && !page->Validate()) {
            // Brings the first failing page forward; the pages after it are not validated in this
            // attempt.
            tabs_->setCurrentIndex(static_cast<int>(index));
            return;
        }
    }
    if (!platformChange_.Execute()) {
        tabs_->setCurrentIndex(0);
        return;
    }
    for (CProjectPropertyPage* page : pages_) {
        if (page->IsInitialized())
            page->Store();
    }
    QDialog::accept();
}

} // namespace studio
