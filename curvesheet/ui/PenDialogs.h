#pragma once
// The dialogs over the pens of one plotter: the pen list ("Событийные перья") and, from it, the editor of the
// selected pens, the auto-fill that adds a pen per variable number of a range, and the eraser of a range of pen
// IDs.

#include "curvesheet/TrendDocument.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace curvesheet {

class CEditFloat;
class CEditNumber;
class CEditRegion;
class CListPen;

// Every plotter's ID, with the given one selected.
void FillPlotterBox(QComboBox& box, const TrendConfig& config, std::uint16_t selected);

class CDlg_ListPen : public QDialog {
    Q_OBJECT
public:
    CDlg_ListPen(TrendDocument& document, std::uint16_t plotterId, QWidget* parent = nullptr);

    QComboBox* plotters;
    CListPen* list;
    QPushButton* autofill;
    QPushButton* add;
    QPushButton* edit;
    QPushButton* remove;
    QPushButton* eraseRange;

private:
    void Load();
    void UpdateButtons();
    void Add();
    void Edit();
    void Delete();

    TrendDocument& document_;
};

class CDlg_EditPen : public QDialog {
    Q_OBJECT
public:
    CDlg_EditPen(TrendDocument& document, CListPen& list, QWidget* parent = nullptr);

    // The record "Применить" applies: only the fields the user changed are set.
    PenParams Update() const;

    QLineEdit* ids;
    QComboBox* kind;
    CEditNumber* number;
    CEditFloat* aperture;
    QComboBox* valueType;

private:
    void Fill();

    TrendDocument& document_;
    CListPen& list_;
};

class CDld_PenAutofill : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int32_t LargestNumber = 32767;

    CDld_PenAutofill(TrendDocument& document, CListPen& list, QWidget* parent = nullptr);

    QComboBox* kind;
    CEditRegion* range;
    QLineEdit* aperture;
    QComboBox* valueType;

private:
    void Add();

    TrendDocument& document_;
    CListPen& list_;
};

class CDlg_PenEraser : public QDialog {
    Q_OBJECT
public:
    CDlg_PenEraser(TrendDocument& document, CListPen& list, QWidget* parent = nullptr);

    QComboBox* plotters;
    CEditRegion* range;

private:
    void Erase();

    TrendDocument& document_;
    CListPen& list_;
};

} // namespace curvesheet
