#include "curvesheet/ui/FilteredEdits.h"

#include "platform/ui/MessageService.h"

namespace curvesheet {

CorrectedEdit::CorrectedEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CorrectedEdit::OnChanged);
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void CorrectedEdit::Recheck() {
    OnChanged();
}

void CorrectedEdit::OnChanged() {
    if (correcting_) {
        return;
    }
    correcting_ = true;
    if (const auto shown = Correct(text().toStdString(), emptyAllowed_)) {
        const int caret = cursorPosition();
        setText(QString::fromStdString(*shown));
        setCursorPosition(std::min(caret, static_cast<int>(text().size())));
        modified_ = true;
    }
    correcting_ = false;
}

void CEditNumber::SetRange(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions) {
    rule_.emplace(minimum, maximum, std::move(exceptions));
    SetEmptyAllowed(false);
    setMaxLength(static_cast<int>(rule_->MaximumLength()));
}

std::uint32_t CEditNumber::Value() const {
    return UnsignedValue(text().toStdString());
}

std::optional<std::string> CEditNumber::Correct(const std::string& text, bool emptyAllowed) const {
    return rule_ ? rule_->Correct(text, emptyAllowed) : std::nullopt;
}

void CEditFloat::SetRange(double minimum, double maximum, std::vector<double> exceptions) {
    rule_.emplace(minimum, maximum, std::move(exceptions));
    SetEmptyAllowed(false);
    setMaxLength(static_cast<int>(rule_->MaximumLength()));
}

double CEditFloat::Value() const {
    return RealValue(text().toStdString());
}

std::optional<std::string> CEditFloat::Correct(const std::string& text, bool emptyAllowed) const {
    return rule_ ? rule_->Correct(text, emptyAllowed) : std::nullopt;
}

bool CEditRegion::Validate() {
    const std::string text = this->text().toStdString();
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
