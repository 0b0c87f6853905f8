#pragma once
// The platform binding page: one row per function bound to platforms, one column per platform of the target
// catalogue, a check mark where the function supports the platform. Activating a cell of an editable library
// toggles its flag in the library's bind table.

#include "interfaces/VLTargetCode.h"
#include "platform/ui/grid/CGridCtrl.h"

#include <functional>
#include <vector>

namespace shelf {
class LibrarianDat;
}

namespace shelfdesk {

class FunctionDoc;
class LibraryDoc;

class TargetBindList : public ui::CGridCtrl {
    Q_OBJECT

public:
    explicit TargetBindList(QWidget* parent = nullptr);

    // Shows the library's bound functions; the platforms come from the catalogue.
    void Reload(LibraryDoc* library, const shelf::LibrarianDat& catalogue);
    // Called after a flag was toggled.
    std::function<void()> changed = [] {};

    static constexpr const char* Checked = "✔";

protected:
    void OnEditCell(int row, int col, ui::GridPoint point, unsigned character) override;

private:
    LibraryDoc* library_ = nullptr;
    std::vector<const FunctionDoc*> rows_;
    std::vector<VLTargetCode> columns_;
};

} // namespace shelfdesk
