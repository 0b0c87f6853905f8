#pragma once
// One watch grid: a row per watched name with its index, type and value, one empty row last for typing a new
// name, and the value column editable while the program stands. The grid asks its document for the values and
// writes the values typed into it through the document.

#include "platform/ui/CommandRouter.h"
#include "platform/ui/grid/CGridCtrl.h"

#include <functional>
#include <string>
#include <vector>

namespace studio {

class CVariableComponent;
class CVariableDoc;
class WatchPaneHost;

class CVariableView : public ui::CGridCtrl, public ui::CommandTarget {
    Q_OBJECT
public:
    static constexpr int NumberColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int IndexColumn = 2;
    static constexpr int TypeColumn = 3;
    static constexpr int ValueColumn = 4;

    CVariableView(CVariableComponent& owner, CVariableDoc& document, WatchPaneHost& host, QWidget* parent = nullptr);

    CVariableDoc& GetDocument() { return document_; }

    // Lays the grid out from the document's names.
    virtual void Load();
    // The non-empty names of the grid, top to bottom, become the document's.
    void StoreNames();
    void UpdateRow(int row);
    // Writes the value typed in a row; false, nothing sent, when the type or the text is no value.
    bool WriteValue(int row);
    // A hidden grid refreshes only when forced; without all rows, only the rows in view.
    void RefreshValues(bool force, bool allRows);
    // Keeps one empty name row last; the number of a row appended, else 0.
    int EnsureEmptyLastRow(bool selectPrevious);
    void DeleteRowIfNameEmpty(int row, int col);
    void RemoveEmptyRows();
    void NumberRows();
    // The value column editable (while the program stands) or read-only.
    void EnableValueEditing(bool enable);
    // Why the last typed value was refused; empty after a value written.
    const std::string& GetLastError() const { return lastError_; }

    // A name dragged over the grid: an editable cell under the pointer takes it (a move), remembered as the drop
    // cell; anything else refuses it and forgets the drop cell.
    ui::DropEffect OnDragOver(ui::CCellID cell, bool offersText);
    // The dropped text, without leading blanks and cut at the first blank, becomes the name of a new row before
    // the drop cell's. A drop is never taken as a move: nothing is removed from where it came from.
    void OnDrop(const std::string& text);

protected:
    // The columns that stay read-only in a name row; the empty last row gets them too.
    virtual void MarkNameRow(int row);
    // Applies the grid's own edit command, then tidies the rows.
    virtual void OnDeleteSelection();
    virtual void OnFocusReceived();
    // Pauses a running program for the refresh, shows changed values in red, and lets it run on.
    void RefreshPausing(bool allRows);
    virtual bool RefreshesAfterScrolling() const;
    virtual void ShowContextMenu(const QPoint& globalPosition);
    virtual bool AcceptsDroppedNames() const { return true; }
    // The drags over the grid's window come here before the grid kit's own handling, which pastes into cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

    CVariableComponent& owner_;
    WatchPaneHost& host_;

private:
    void OnGridNotify(int code, int row, int col);
    void OnEndEditCell(int row, int col);
    // Reads the rows' values at one crossing to the debugger thread and shows them.
    void ShowValues(const std::vector<int>& rows);
    void AfterRowsChanged();
    // Empties several cells, then tidies the rows.
    void EditTogether(const std::function<void()>& edit);
    void SortColumn(int col);
    void OnEditPaste();
    void OnEditCut();
    // The focus and the selection on a cell above the empty last row.
    void FocusCellAboveLastRow(ui::CCellID cell);
    void ClearDropHighlight();
    bool CanPaste() const;

    CVariableDoc& document_;
    std::string textBeforeEdit_;
    std::string lastError_;
    bool bulkEditing_ = false;
    bool timerFired_ = false;
    ui::CCellID dropCell_;
    QBasicTimer refreshTimer_;
};

} // namespace studio
