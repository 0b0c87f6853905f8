/*
 * Checks the text of edit fields against rules and reports what is wrong. In the numeric fields
 * each text change runs through OnChanged, which asks the subclass's Check for a verdict and then
 * keeps, replaces or restores the text. The accepted text, the problem and the modified mark stay
 * behind for CheckBeforeApply and the dialogs. The range field does no checking while typing: a
 * dialog calls Validate first and Ranges after it.
 */
#include "curvesheet/ui/FilteredEdits.h"

#include "platform/ui/MessageService.h"

#include <QToolTip>
#include <algorithm>

namespace curvesheet {

CorrectedEdit::CorrectedEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CorrectedEdit::OnChanged);
    // textEdited comes only from the user's input, not from setText, so filling a field from code
    // does not by itself mark it modified.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void CorrectedEdit::OnChanged() {
    // The setText calls below emit textChanged again; without this guard the correction would be
    // checked as a new change.
    if (correcting_) {
        return;
    }
    correcting_ = true;
    const FieldVerdict verdict = Check(text().toStdString(), emptyAllowed_);
    lastReason_ = verdict.reason;
    const int caret = cursorPosition();
    if (verdict.kind == FieldVerdict::Kind::Refused) {
        // The caret moves back by the surplus characters. If 123 became 12x3 and that is refused,
        // the caret at 3 goes to 3 - 1 = 2. problem_ stays, as it still describes the restored
        // text.
        const int dropped = static_cast<int>(text().size() - accepted_.size());
        setText(accepted_);
        setCursorPosition(std::clamp(caret - dropped, 0, static_cast<int>(accepted_.size())));
    } else {
        if (verdict.kind == FieldVerdict::Kind::Shown) {
            setText(QString::fromStdString(verdict.text));
            setCursorPosition(std::min(caret, static_cast<int>(text().size())));
            modified_ = true;
        }
        accepted_ = text();
        // A text that stands may still carry a reason, for instance a value below the minimum that
        // the user is still typing. It is kept here until the dialog applies.
        problem_ = verdict.kind == FieldVerdict::Kind::Stands ? verdict.reason : std::string();
    }
    correcting_ = false;
    ShowReason();
}

void CorrectedEdit::ShowReason() {
    if (lastReason_.empty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(mapToGlobal(QPoint(0, height())), QString::fromStdString(lastReason_), this);
}

bool CorrectedEdit::CheckBeforeApply() {
    // An untouched field passes even with a problem, because the dialogs do not apply such a
    // field.
    if (problem_.empty() || !modified_) {
        return true;
    }
    ui::GetMessageService().Show(problem_, "", ui::MessageIcon::Exclamation);
    setFocus();
    selectAll();
    return false;
}

void CEditNumber::SetRange(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions) {
    rule_.emplace(minimum, maximum, std::move(exceptions));
    SetEmptyAllowed(false);
    setMaxLength(static_cast<int>(rule_->MaximumLength()));
}

std::uint32_t CEditNumber::Value() const {
    return UnsignedValue(text().toStdString());
}

FieldVerdict CEditNumber::Check(const std::string& text, bool emptyAllowed) const {
    // Before SetRange there is no rule, and a default verdict is returned.
    return rule_ ? rule_->Check(text, emptyAllowed) : FieldVerdict{};
}

void CEditFloat::SetRange(double minimum, double maximum, std::vector<double> exceptions) {
    rule_.emplace(minimum, maximum, std::move(exceptions));
    SetEmptyAllowed(false);
    setMaxLength(static_cast<int>(rule_->MaximumLength()));
}

double CEditFloat::Value() const {
    return RealValue(text().toStdString());
}

FieldVerdict CEditFloat::Check(const std::string& text, bool emptyAllowed) const {
    return rule_ ? rule_->Check(text, emptyAllowed) : FieldVerdict{};
}

bool CEditRegion::Validate() {
    const std::string text = this->text().toStdString();
    // Looks at the characters only, not their order: 5--3 passes, and so does an empty text.
    if (text.find_first_not_of("0123456789,-") == std::string::npos) {
        return true;
    }
    ui::GetMessageService().Show(InvalidRange, ErrorCaption, ui::MessageIcon::None);
    return false;
}

CRegionMaker CEditRegion::Ranges(bool openEnd) const {
    CRegionMaker maker;
    maker.SetOpenEnd(openEnd);
    maker.Parse(text().toStdString());
    return maker;
}

} // namespace curvesheet
