#pragma once
// A dictionary as a document of the IDE: a window in the frame's tabbed area around a dictionary view bound to
// the dictionary's host. The host keeps the tables and writes them; the document checks them when it is saved and
// lets the view check itself before its window closes.

#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/documents/DocumentWindow.h"

#include <QPointer>

namespace studio {

class CDictionaryView;
class CKeyWordsStore;
class IDictionaryHost;

class CDictionaryDoc : public CProgramDoc {
public:
    // `path` is the file the dictionaries belong to, which names the window; the host and the store must outlive
    // the document.
    CDictionaryDoc(IDictionaryHost& host, CKeyWordsStore& words, const std::string& path, const FrameState& state);
    ~CDictionaryDoc() override;

    bool Show() override;
    // The dictionary is read from its host, not from the path.
    bool Open(const std::string&, bool activate) override;
    // With the flag, the whole check of the dictionary; the host writes the tables.
    bool Save(int flag) override;
    bool SaveAs(const std::string&) override { return false; }
    bool CloseWindow(const FrameState& state) override;
    CChildFrame* GetFrame() const override { return window_.Get(); }
    void ActivateFrame() override { window_.Activate(); }
    void ShowDictionaryItem(int, int recordId) override;

    CDictionaryView* GetView() const;
    // The whole check, its lines in the output window; true when every row passes.
    bool Verify();

private:
    IDictionaryHost& host_;
    CKeyWordsStore& words_;
    QPointer<CDictionaryView> view_;
    DocumentWindow window_{*this};
};

} // namespace studio
