#pragma once
// The edit fields of the trend dialogs that keep their numbers valid while the user types (CEditNumber,
// CEditFloat), and the field of an identifier range, checked when a dialog asks (CEditRegion).

#include "curvesheet/CRegionMaker.h"
#include "curvesheet/FieldRules.h"

#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

namespace curvesheet {

// A field whose every change of text goes through its rule; the caret stays where it was. A refused change is
// undone and its reason shown at the field. A field counts as modified once the user typed into it or it
// corrected itself, so that a dialog applies only such fields.
class CorrectedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CorrectedEdit(QWidget* parent = nullptr);

    // While set, an empty text stays empty (the selected rows differ in this field).
    void SetEmptyAllowed(bool allowed) { emptyAllowed_ = allowed; }
    bool IsModified() const { return modified_; }
    void ClearModified() { modified_ = false; }
    // What is wrong with the value the field holds (below its minimum); empty when nothing is.
    const std::string& Problem() const { return problem_; }
    // Why the last change was refused or corrected; empty when it stood as typed.
    const std::string& LastReason() const { return lastReason_; }
    // False, after telling the user and putting the focus here, when the user left a value that cannot be
    // applied.
    bool CheckBeforeApply();

protected:
    virtual FieldVerdict Check(const std::string& text, bool emptyAllowed) const = 0;

private:
    void OnChanged();

    void ShowReason();

    bool emptyAllowed_ = false;
    bool modified_ = false;
    bool correcting_ = false;
    QString accepted_;
    std::string problem_;
    std::string lastReason_;
};

class CEditNumber : public CorrectedEdit {
    Q_OBJECT
public:
    using CorrectedEdit::CorrectedEdit;
    // Ends any empty-allowed state and limits the text's length after the maximum.
    void SetRange(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions = {});
    std::uint32_t Value() const;

protected:
    FieldVerdict Check(const std::string& text, bool emptyAllowed) const override;

private:
    std::optional<NumberFieldRule> rule_;
};

class CEditFloat : public CorrectedEdit {
    Q_OBJECT
public:
    using CorrectedEdit::CorrectedEdit;
    void SetRange(double minimum, double maximum, std::vector<double> exceptions = {});
    double Value() const;

protected:
    FieldVerdict Check(const std::string& text, bool emptyAllowed) const override;

private:
    std::optional<FloatFieldRule> rule_;
};

class CEditRegion : public QLineEdit {
    Q_OBJECT
public:
    static constexpr const char* InvalidRange = "Указан неверный диапазон!";
    static constexpr const char* ErrorCaption = "Ошибка!";

    using QLineEdit::QLineEdit;
    // Only digits, "," and "-"; otherwise tells the user and is false.
    bool Validate();
    // The ranges of the text, merged and sorted; without the open end a piece such as 5- means 5 alone.
    CRegionMaker Ranges(bool openEnd) const;
};

} // namespace curvesheet
