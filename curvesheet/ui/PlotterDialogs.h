#pragma once
// The dialogs of the main window: the parameters of the selected plotters, edited together ("Настройка
// самописца"), and the archive folder ("Общие настройки").

#include "curvesheet/TrendDocument.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace curvesheet {

class CEditNumber;
class CListPlotter;

class CDlg_EditPlotter : public QDialog {
    Q_OBJECT
public:
    CDlg_EditPlotter(TrendDocument& document, CListPlotter& list, QWidget* parent = nullptr);

    // The record "Применить" applies: only the fields the user changed are set.
    PlotterParams Update() const;

    // The number fields in the order of the list's columns 1, 3 to 8 and 10.
    std::array<CEditNumber*, 8> numbers;
    QComboBox* source;
    QCheckBox* compression;
    QLineEdit* ids;

private:
    void Fill();
    void Apply();

    TrendDocument& document_;
    CListPlotter& list_;
    bool compressionClicked_ = false;
};

class CDlg_GlobalParameters : public QDialog {
    Q_OBJECT
public:
    static constexpr int PathLength = 200;

    CDlg_GlobalParameters(TrendDocument& document, QWidget* parent = nullptr);

    QLineEdit* path;

private:
    TrendDocument& document_;
};

} // namespace curvesheet
