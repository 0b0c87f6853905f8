#pragma once
// The window of a text program: the text view with the language's colouring, its context menu, the
// bookmark, bracket, find, replace and print commands, and the caret's place in the status bar.

#include "studio/text_editor/CSTTextView.h"

namespace ui {
class ApplicationProfile;
}

namespace studio {

class CSTEditorDoc;

class CSTEditorView : public CSTTextView {
    Q_OBJECT
public:
    static constexpr const char* LinePaneFormat = "Стр %1, Кол %2";

    explicit CSTEditorView(QWidget* parent = nullptr);

    void SetDocument(CSTEditorDoc* document) { document_ = document; }
    CSTEditorDoc* GetDocument() const { return document_; }
    // Shows the document's buffer.
    void OnInitialUpdate();

    void OnEditFind();
    void OnEditReplace();
    void OnMatchBrace();
    // The print command: the IDE's print dialog (none while a batch of it prints), then the text, the pages
    // chosen or the selection on the printer chosen; the number of pages printed.
    int PrintDocument();
    // The reference to an event of an event dictionary, as the event dictionary dialog gives it: typed over
    // the selection in an editable view.
    static std::string EventReferenceText(int dictionary, int event, int arguments);
    void InsertEventReference(int dictionary, int event, int arguments);
    // The status bar's text for the caret.
    QString LinePaneText() const;

    // The profile the search options live in: the application's.
    static ui::ApplicationProfile& Profile();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    std::uint32_t ShortcutCommand(const QKeyEvent& event) const override;
    void OnModelChanged() override;

private:
    // The commands as the menus, the context menu and the keys run them, beside the editing ones.
    void RegisterEditorCommands();
    // The last search again, forwards or backwards; says so when the text is not found.
    void FindAgain(bool backwards);
    void OnFilePrintPreview();

    CSTEditorDoc* document_ = nullptr;
};

} // namespace studio
