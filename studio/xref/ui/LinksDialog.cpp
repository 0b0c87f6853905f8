/*
 * Builds the panes, connects them to one collector and drives them through the tool's life.
 * Initialize must run once after construction: it parses the project, fills the trees and does the
 * first refresh. The collector works on the panes' own trees through pointers, so a check set in a
 * pane is what the next search sees. While the window is open, a change of checks updates the
 * changed label, and a change of activation looks for a changed project structure.
 */
#include "studio/xref/ui/LinksDialog.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/WaitCursor.h"
#include "studio/shell/ShellTexts.h"
#include "studio/xref/CReferenceCollector.h"
#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CDoubleObjView.h"
#include "studio/xref/ui/CFindObjView.h"
#include "studio/xref/ui/CLinksView.h"
#include "studio/xref/ui/CObjTypeView_.h"
#include "studio/xref/ui/CSearchAreaView.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QSplitter>
#include <cstdio>

namespace studio {

namespace {

// Platforms from version 8 on know every numeric type.
constexpr float AllTypesVersion = 8.0f;

} // namespace

LinksDialog::LinksDialog(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), collector_(std::make_unique<CReferenceCollector>(project)) {
    Build();
}

LinksDialog::LinksDialog(XrefProject& project, com::ComPtr<IVLSeeker> server, QWidget* parent)
    : QWidget(parent), project_(project),
      collector_(std::make_unique<CReferenceCollector>(project, std::move(server))) {
    Build();
}

// Defined here because the unique_ptr needs the complete CReferenceCollector, which the header
// only declares.
LinksDialog::~LinksDialog() = default;

void LinksDialog::Build() {
    area_ = new CSearchAreaView(project_);
    kinds_ = new CObjTypeView_(project_);
    duplicates_ = new CDoubleObjView(project_);
    links_ = new CLinksView(project_);
    // Created last, since it takes references to the four other panes and dereferences their
    // pointers at once.
    found_ = new CFindObjView(project_, *collector_, {*area_, *kinds_, *duplicates_, *links_});
    kinds_->SetDuplicatePane(duplicates_);
    duplicates_->SetObjectTypePane(kinds_);

    auto* areaSplitter = new QSplitter(Qt::Horizontal);
    areaSplitter->addWidget(area_);
    areaSplitter->addWidget(kinds_);
    auto* leftSplitter = new QSplitter(Qt::Vertical);
    leftSplitter->addWidget(areaSplitter);
    leftSplitter->addWidget(duplicates_);
    auto* mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->addWidget(leftSplitter);
    mainSplitter->addWidget(found_);
    mainSplitter->addWidget(links_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainSplitter);

    // The share of each pane in the window of 1026 by 430 the tool opens with.
    constexpr int W = 1026;
    constexpr int H = 430;
    // Integer percentages of the width: 410, 266 and 348. The splitters scale such sizes to the
    // space they really get, so only the proportions matter.
    mainSplitter->setSizes({W * 40 / 100, W * 26 / 100, W * 34 / 100});
    leftSplitter->setSizes({H * 70 / 100, H * 30 / 100});
    areaSplitter->setSizes({W * 17 / 100, W * 15 / 100});
    leftSplitter->setMinimumWidth(W * 21 / 100);

    collector_->SetSearchAreaTree(&area_->Tree());
    collector_->SetObjectKindTree(&kinds_->Tree());
    collector_->SetDuplicateKindTree(&duplicates_->Tree());
    const auto showChanged = [this] { found_->ShowChanged(); };
    connect(area_, &CSearchAreaView::dataChanged, this, showChanged);
    connect(kinds_, &CObjTypeView_::dataChanged, this, showChanged);
    connect(duplicates_, &CDoubleObjView::dataChanged, this, showChanged);
    // Escape closes the tool from whichever pane has the focus, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works only while the focus is in this widget or its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

bool LinksDialog::Initialize() {
    const bool parsed = collector_->UpdateProjectInfo();
    // The search area is filled even after a failed parse. Only when both steps fail is the
    // project refused, so one with errors still opens if its search area could be filled.
    const bool filled = collector_->FillSearchArea();
    area_->View().Rebuild();
    if (!parsed && !filled) {
        ui::GetMessageService().Show(xref_texts::ProjectWithErrors, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Error);
        close();
        return false;
    }
    const std::optional<float> version = project_.PlatformVersionNumber();
    if (!version) {
        char text[64];
        std::snprintf(text, sizeof text, xref_texts::UnsupportedPlatform,
                      static_cast<int>(project_.PlatformVersionId()));
        ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
        close();
        return false;
    }
    // The kinds have to be in their tree before the first refresh, which searches by them. Version
    // 8.0 itself already gets every type.
    kinds_->Build(*version >= AllTypesVersion);
    links_->InitColumns();
    found_->InitColumns();
    found_->Refresh();
    area_->CheckAll();
    return true;
}

void LinksDialog::Refresh() {
    found_->Refresh();
}

void LinksDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        OnActivate();
}

void LinksDialog::OnActivate() {
    // ActivationChange comes on losing activation as well as on gaining it: the title is set only
    // on gaining, while the structure check runs both times.
    if (isActiveWindow())
        setWindowTitle(QString::fromUtf8(xref_texts::Caption));
    // The change is taken before the message is shown. The message box moves the activation and so
    // can bring control back here, and the nested call then finds nothing to take.
    if (project_.TakeStructureChange()) {
        ui::GetMessageService().Show(xref_texts::StructureChanged, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Exclamation);
        const ui::WaitCursor wait;
        collector_->UpdateProjectInfo();
        collector_->FillSearchArea();
        // The view holds pointers to the tree's items, so it is rebuilt after each refill.
        area_->View().Rebuild();
    }
    found_->UpdateChangedLabel();
}

} // namespace studio
