#include "curvesheet/ui/CCurveSheetDlg.h"

#include "common/Installation.h"
#include "curvesheet/ui/CDlg_SaveConfirm.h"
#include "curvesheet/ui/PenDialogs.h"
#include "curvesheet/ui/PlotterDialogs.h"
#include "curvesheet/ui/TrendLists.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/widgets/AboutDialog.h"
#include "version/VelmorVersion.h"
#include "platform/ui/widgets/HelpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace curvesheet {
namespace {

constexpr const char* NoFreePlotterId = "Нет свободных идентификаторов самописцев.";

} // namespace

CCurveSheetDlg::CCurveSheetDlg(TrendDocument& document, QWidget* parent) : QDialog(parent), document_(document) {
    setWindowTitle(QString::fromUtf8(Title));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    global = new QPushButton(QStringLiteral("Общие настройки"), this);
    save = new QPushButton(QStringLiteral("Сохранить"), this);
    close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setDefault(true);
    about = new QPushButton(QStringLiteral("О программе"), this);
    list = new CListPlotter(document, this);
    add = new QPushButton(QStringLiteral("Добавить"), this);
    edit = new QPushButton(QStringLiteral("Изменить"), this);
    remove = new QPushButton(QStringLiteral("Удалить"), this);
    pens = new QPushButton(QStringLiteral("Событийные перья самописца"), this);
    setWindowIcon(ui::Pictogram(QStringLiteral("plotter")));
    ui::Decorate(*global, QStringLiteral("customize"), QStringLiteral("Общие параметры всех трендов"));
    ui::Decorate(*save, QStringLiteral("file-save"), QStringLiteral("Сохранить файл конфигурации трендов"));
    ui::Decorate(*close, QStringLiteral("file-close"), QStringLiteral("Закрыть редактор трендов"));
    ui::Decorate(*about, QStringLiteral("about"), QStringLiteral("Название и версия программы"));
    ui::Decorate(*add, QStringLiteral("row-add"), QStringLiteral("Добавить самописец"));
    ui::Decorate(*edit, QStringLiteral("edit"), QStringLiteral("Изменить параметры выделенных самописцев"));
    ui::Decorate(*remove, QStringLiteral("delete"), QStringLiteral("Удалить выделенные самописцы"));
    ui::Decorate(*pens, QStringLiteral("pen"), QStringLiteral("Событийные перья выделенного самописца"));
    QApplication::instance()->installEventFilter(
        new ui::HelpKey(QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string()),
                        QStringLiteral("curvesheet"), Title, this));

    auto* top = new QHBoxLayout;
    top->addWidget(global);
    top->addWidget(save);
    top->addStretch();
    top->addWidget(about);
    top->addWidget(close);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove, pens}) {
        rowButtons->addWidget(button);
    }
    rowButtons->addStretch();
    auto* group = new QGroupBox(QStringLiteral("Параметры самописцев"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list);
    groupLayout->addLayout(rowButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    resize(1000, 420);

    connect(add, &QPushButton::clicked, this, &CCurveSheetDlg::Add);
    connect(edit, &QPushButton::clicked, this, &CCurveSheetDlg::Edit);
    connect(remove, &QPushButton::clicked, this, &CCurveSheetDlg::Delete);
    connect(pens, &QPushButton::clicked, this, &CCurveSheetDlg::OpenPens);
    connect(list->editAction, &QAction::triggered, this, &CCurveSheetDlg::Edit);
    connect(list->deleteAction, &QAction::triggered, this, &CCurveSheetDlg::Delete);
    connect(list->pensAction, &QAction::triggered, this, &CCurveSheetDlg::OpenPens);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CCurveSheetDlg::Edit);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &CCurveSheetDlg::UpdateButtons);
    connect(global, &QPushButton::clicked, this, [this] { CDlg_GlobalParameters(document_, this).exec(); });
    connect(save, &QPushButton::clicked, this, [this] { document_.Save(); });
    connect(close, &QPushButton::clicked, this, &CCurveSheetDlg::accept);
    connect(about, &QPushButton::clicked, this, [this] { ui::AboutDialog(QString::fromUtf8(Title), QString::fromLatin1(version::Text), this).exec(); });

    list->Fill();
    UpdateButtons();
}

void CCurveSheetDlg::Raise() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CCurveSheetDlg::UpdateButtons() {
    const auto selected = list->selectedItems().size();
    edit->setEnabled(selected >= 1);
    remove->setEnabled(selected >= 1);
    pens->setEnabled(selected == 1);
}

void CCurveSheetDlg::Add() {
    try {
        list->AddPlotter(PlotterParams());
        document_.SetModified();
    } catch (const NoFreeIdError&) {
        ui::GetMessageService().Show(NoFreePlotterId, "", ui::MessageIcon::Exclamation);
    }
    UpdateButtons();
}

void CCurveSheetDlg::Edit() {
    if (!list->selectedItems().isEmpty()) {
        CDlg_EditPlotter(document_, *list, this).exec();
    }
}

void CCurveSheetDlg::Delete() {
    list->DeleteSelected();
    UpdateButtons();
    document_.SetModified();
}

void CCurveSheetDlg::OpenPens() {
    const std::vector<std::uint16_t> ids = list->SelectedIds();
    if (!ids.empty()) {
        CDlg_ListPen(document_, ids.front(), this).exec();
    }
}

bool CCurveSheetDlg::CloseWithPrompt() {
    if (!document_.IsModified()) {
        return true;
    }
    switch (CDlg_SaveConfirm(this).exec()) {
    case CDlg_SaveConfirm::Save:
        return document_.Save();
    case CDlg_SaveConfirm::DontSave:
        return true;
    default:
        return false;
    }
}

void CCurveSheetDlg::reject() {
    if (CloseWithPrompt()) {
        QDialog::done(QDialog::Rejected);
    }
}

void CCurveSheetDlg::accept() {
    if (CloseWithPrompt()) {
        QDialog::done(QDialog::Accepted);
    }
}

void CCurveSheetDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

} // namespace curvesheet
