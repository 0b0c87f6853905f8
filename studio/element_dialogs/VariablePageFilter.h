#pragma once
// The filter row of a variable picker's page: the check box "Фильтрация" and one field per filtered column. A
// field that is edited or entered makes its column the filter column; with the box checked its text is that
// column's mask and the page's list is rebuilt, with the box unchecked the page searches its list for the text.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace studio {

class VariablePageFilter : public QWidget {
public:
    struct Actions {
        std::function<void()> rebuild;
        std::function<void(int column, const std::string& text)> quickSearch;
    };

    // keepMasksUnfiltered: a field's text is its column's mask even with the box unchecked.
    VariablePageFilter(int fieldCount, bool keepMasksUnfiltered, Actions actions, QWidget* parent = nullptr);

    // 0 for none, else 1 .. field count.
    int FilterColumn() const { return filterColumn_; }
    const std::string& Mask(int column) const { return masks_[static_cast<std::size_t>(column - 1)]; }
    bool IsFiltering() const;
    QCheckBox* GetCheckBox() const { return check_; }
    QLineEdit* GetField(int column) const { return fields_[static_cast<std::size_t>(column - 1)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldChanged(int column);
    void Toggled(bool on);

    bool keepMasksUnfiltered_;
    Actions actions_;
    QCheckBox* check_;
    std::vector<QLineEdit*> fields_;
    std::vector<std::string> masks_;
    int filterColumn_ = 0;
};

} // namespace studio
