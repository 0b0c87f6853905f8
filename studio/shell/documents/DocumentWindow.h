#pragma once
// The window of a document in the frame's tabbed area: made around the document's view, its caption from the
// document's file name and frame state, its close box passed on to whoever keeps the document.

#include <QPointer>

class QMdiArea;
class QWidget;

namespace studio {

class CChildFrame;
class CProgramDoc;
class DocumentManager;

class DocumentWindow {
public:
    explicit DocumentWindow(CProgramDoc& document);
    // The window goes with the document, without asking anything.
    ~DocumentWindow();
    DocumentWindow(const DocumentWindow&) = delete;
    DocumentWindow& operator=(const DocumentWindow&) = delete;

    // Makes the window around the view and shows it; false without a tabbed area to show it in.
    bool Create(QWidget* view);
    CChildFrame* Get() const;
    // Brings the window to the front of the tabbed area.
    void Activate();
    // Closes the window for good, as the document's keeper decided.
    void Destroy();

    // The tabbed area program windows open in: the main frame's, unless another was given (tests, tools).
    static QMdiArea* GetWorkbook();
    static void SetWorkbook(QMdiArea* workbook);
    // The windows of the documents kept by `documents` show from now on whether their document has unsaved changes.
    static void MarkModifiedDocuments(DocumentManager& documents);

private:
    CProgramDoc& document_;
    QPointer<CChildFrame> frame_;
};

} // namespace studio
