// The one list of open documents, with documents that record what is asked of them instead of showing windows.

#include "studio/shell/documents/DocumentManager.h"

#include "platform/ui/MessageService.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace studio {

namespace {

using Answer = ui::MessageAnswer;

// What the documents were asked, in order.
using Journal = std::vector<std::string>;

// A document without a real window: it logs the calls in the shared journal and keeps only a flag
// for whether its window would be open. The public switches let a test make saving or closing
// fail.
class RecordingDoc : public CProgramDoc {
public:
    // The journal is held by reference and has to outlive the document.
    explicit RecordingDoc(Journal& journal) : journal_(journal) {}

    bool Show() override { return true; }
    bool Open(const std::string& path, bool) override {
        journal_.push_back("open " + path);
        // Any path containing "missing" fails to open, which stands for a file that cannot be
        // read.
        windowOpen_ = path.find("missing") == std::string::npos;
        return windowOpen_;
    }
    bool Save(int) override {
        // The attempt is logged before its outcome is decided, so a failed save appears in the
        // journal too.
        journal_.push_back("save " + GetFileName());
        // A failed save leaves the modified flag set and sends no event, so the document still
        // counts as changed.
        if (!saves) {
            return false;
        }
        // Clearing the flag sends no event of its own; listeners hear only of the save.
        SetModifiedFlag(false);
        Tell(DocumentEvent::Saved);
        return true;
    }
    bool SaveAs(const std::string&) override { return true; }
    bool CloseWindow(const FrameState&) override {
        journal_.push_back("close " + GetFileName());
        // A window that was never opened stays closed whatever keepsWindow says. The result is
        // true when the window gave way, and the manager drops the document only then.
        windowOpen_ = windowOpen_ && keepsWindow;
        return !keepsWindow;
    }
    bool HasNoWindow() const override { return !windowOpen_; }
    void ActivateFrame() override { journal_.push_back("activate " + GetFileName()); }

    bool saves = true;
    bool keepsWindow = false;

private:
    Journal& journal_;
    bool windowOpen_ = false;
};

class DocumentManagerTest : public testing::Test {
protected:
    DocumentManagerTest() {
        // The message service is set globally while messages belongs to the fixture, so the
        // destructor has to take it back before the member is gone.
        ui::SetMessageService(&messages);
        documents.AddTemplate({TextDocument, ".lg", "Текстовые программы (*.lg)", [this] {
                                   ++made;
                                   return std::make_unique<RecordingDoc>(journal);
                               }});
        // This kind has no filter text, so its files are not opened by extension and it adds
        // nothing to GetFilters.
        documents.AddTemplate({FbdDocument, ".dfb", {}, [this] {
                                   ++made;
                                   return std::make_unique<RecordingDoc>(journal);
                               }});
        documents.AddListener([this](DocumentEvent event, CProgramDoc& document) {
            // Indexed by the event's numeric value, so the order has to match DocumentEvent.
            static const char* const names[] = {"opened", "closed", "modified", "saved", "close requested"};
            events.push_back(std::string(names[static_cast<int>(event)]) + " " + document.GetFileName());
        });
    }
    ~DocumentManagerTest() override { ui::SetMessageService(nullptr); }

    RecordingDoc* Open(const std::string& path) {
        // The cast holds because the fixture's templates make nothing but RecordingDoc; a failed
        // open passes through as null.
        return static_cast<RecordingDoc*>(documents.OpenDocument(path, {TextDocument, FrameState::Program, 0}, true));
    }

    ui::ScriptedMessageService messages;
    Journal journal;
    Journal events;
    int made = 0;
    // Declared last and so destroyed first: the documents and the callbacks refer to the journals
    // and the counter above.
    DocumentManager documents;
};

TEST_F(DocumentManagerTest, EachFileOpensOnceHoweverItIsNamed) {
    RecordingDoc* first = Open("/p/a.lg");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFrameState(), (FrameState{TextDocument, FrameState::Program, 0}));
    // Three spellings of one path: "." and ".." are resolved before the comparison, so each finds
    // the open document and activates it instead of making another.
    const std::vector<std::string> sameFile = {"/p/a.lg", "/p/./a.lg", "/p/q/../a.lg"};
    for (const std::string& path : sameFile) {
        EXPECT_EQ(documents.OpenDocumentFile(path), first) << path;
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(documents.GetDocuments().size(), 1u);
    EXPECT_EQ(journal, (Journal{"open /p/a.lg", "activate a.lg", "activate a.lg", "activate a.lg"}));
    EXPECT_EQ(events, Journal{"opened a.lg"});
}

TEST_F(DocumentManagerTest, FilesOpenByTheKindOfTheirExtension) {
    struct Case {
        const char* path;
        bool opens;
    };
    // The extension is matched without regard to case, as "C.LG" shows. For "missing.lg" a
    // template is found, but the open fails, so the document neither enters the list nor sends an
    // event.
    const Case cases[] = {
        {"/p/b.lg", true},
        {"/p/C.LG", true},
        // Schemes are registered without a filter: only whoever names their kind opens them.
        {"/p/s.dfb", false},
        {"/p/demo.fbp", false},
        {"/p/noextension", false},
        {"/p/missing.lg", false},
    };
    for (const Case& fixture : cases) {
        EXPECT_EQ(documents.OpenDocumentFile(fixture.path) != nullptr, fixture.opens) << fixture.path;
    }
    EXPECT_EQ(documents.GetDocuments().size(), 2u);
    EXPECT_EQ(events, (Journal{"opened b.lg", "opened C.LG"}));
    // Naming the kind opens the scheme that its extension alone did not. Kind 7 has no template
    // and gives null.
    EXPECT_NE(documents.OpenDocument("/p/s.dfb", {FbdDocument, FrameState::Program, 0}, false), nullptr);
    EXPECT_EQ(documents.OpenDocument("/p/x.dfb", {7, 0, 0}, false), nullptr);
    EXPECT_EQ(documents.GetFilters(), std::vector<std::string>{"Текстовые программы (*.lg)"});
}

TEST_F(DocumentManagerTest, ALaterTemplateOfAKindTakesThePlaceOfTheEarlier) {
    int replaced = 0;
    documents.AddTemplate({TextDocument, ".txt", "Тексты (*.txt)", [this, &replaced] {
                               ++replaced;
                               return std::make_unique<RecordingDoc>(journal);
                           }});
    EXPECT_EQ(documents.GetFilters(), std::vector<std::string>{"Тексты (*.txt)"});
    // The new template brings its own extension, so ".lg" no longer finds a template. Naming the
    // kind still opens the file, since the extension is not checked there, and the new factory is
    // the one that runs.
    EXPECT_FALSE(documents.CanOpenFile("/p/a.lg"));
    EXPECT_NE(Open("/p/a.lg"), nullptr);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(made, 0);
}

TEST_F(DocumentManagerTest, DocumentsAreFoundByPathAndByFileNameIgnoringCase) {
    RecordingDoc* lower = Open("/p/pump.lg");
    RecordingDoc* other = Open("/q/Насосная.lg");
    EXPECT_EQ(documents.FindDocument("/p/pump.lg"), lower);
    EXPECT_EQ(documents.FindDocument("/p/../p/pump.lg"), lower);
    // Paths are the file system's and keep their case.
    EXPECT_EQ(documents.FindDocument("/p/PUMP.lg"), nullptr);
    // File names are compared whole, extension included, so "pump" finds nothing. Ignoring case
    // covers Cyrillic letters as well.
    const std::pair<const char*, CProgramDoc*> names[] = {
        {"pump.lg", lower}, {"PUMP.LG", lower}, {"насосная.lg", other}, {"НАСОСНАЯ.LG", other}, {"pump", nullptr},
    };
    for (const auto& [name, document] : names) {
        EXPECT_EQ(documents.FindDocumentByFileName(name), document) << name;
    }
}

TEST_F(DocumentManagerTest, ClosingAChangedDocumentAsksAndMayBeRefused) {
    struct Case {
        Answer answer;
        bool saves;
        bool closed;
        Journal journal;
    };
    // Cancel keeps the document and touches nothing. No closes without saving, Yes saves first,
    // and a failed save stops the closing before the window is asked.
    const Case cases[] = {
        {Answer::Cancel, true, false, {}},
        {Answer::No, true, true, {"close a.lg"}},
        {Answer::Yes, true, true, {"save a.lg", "close a.lg"}},
        {Answer::Yes, false, false, {"save a.lg"}},
    };
    for (const Case& fixture : cases) {
        RecordingDoc* document = Open("/p/a.lg");
        ASSERT_NE(document, nullptr);
        document->saves = fixture.saves;
        document->SetModifiedFlag(true);
        // Setting the flag has just sent a "modified" event, so the logs are emptied only after
        // it.
        journal.clear();
        events.clear();
        messages.shown.clear();
        messages.answers = {fixture.answer};
        EXPECT_EQ(documents.CloseDocument(*document), fixture.closed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().text, "Сохранить изменения в a.lg?");
        EXPECT_EQ(journal, fixture.journal);
        EXPECT_EQ(documents.FindDocument("/p/a.lg") == nullptr, fixture.closed);
        EXPECT_EQ(!events.empty() && events.back() == "closed a.lg", fixture.closed);
        // A kept document would be returned by the next round's Open, still marked as changed.
        // With the flag cleared it closes without a question, which matters because the scripted
        // answer is used up.
        if (!fixture.closed) {
            document->saves = true;
            document->SetModifiedFlag(false);
            ASSERT_TRUE(documents.CloseDocument(*document));
        }
    }
}

TEST_F(DocumentManagerTest, TheCloseBoxAsksTheManagerWhichClosesTheDocument) {
    RecordingDoc* unchanged = Open("/p/a.lg");
    RecordingDoc* changed = Open("/p/b.lg");
    changed->SetModifiedFlag(true);
    messages.answers = {Answer::Cancel};
    // The request goes to the manager, which asks because of the change, gets Cancel and keeps the
    // document. The unchanged one below closes without a question, so one message is shown in all.
    changed->RequestClose();
    EXPECT_EQ(documents.GetDocuments().size(), 2u);
    unchanged->RequestClose();
    EXPECT_EQ(documents.GetDocuments().size(), 1u);
    EXPECT_EQ(messages.shown.size(), 1u);
    // The close requests themselves do not reach the listeners; only the closing that follows
    // does.
    EXPECT_EQ(events, (Journal{"opened a.lg", "opened b.lg", "modified b.lg", "closed a.lg"}));
}

TEST_F(DocumentManagerTest, ADocumentWhoseWindowStaysOpenStaysInTheList) {
    RecordingDoc* document = Open("/p/a.lg");
    document->keepsWindow = true;
    // The document is unchanged, so no question is asked; the refusal comes from CloseWindow.
    EXPECT_FALSE(documents.CloseDocument(*document));
    EXPECT_EQ(documents.FindDocument("/p/a.lg"), document);
    EXPECT_FALSE(documents.CloseAllDocuments());
    EXPECT_EQ(documents.GetDocuments().size(), 1u);
}

TEST_F(DocumentManagerTest, ListenersLearnWhatHappensToTheDocumentsUntilTheyLeave) {
    Journal second;
    const int id = documents.AddListener(
        [&second](DocumentEvent event, CProgramDoc&) { second.push_back(std::to_string(static_cast<int>(event))); });
    RecordingDoc* document = Open("/p/a.lg");
    document->SetModifiedFlag(true);
    // Setting the flag again is reported again, although the document was already changed.
    document->SetModifiedFlag(true);
    // Saving clears the flag, so the close below needs no scripted answer.
    ASSERT_TRUE(document->Save(0));
    documents.RemoveListener(id);
    ASSERT_TRUE(documents.CloseDocument(*document));
    EXPECT_EQ(events, (Journal{"opened a.lg", "modified a.lg", "modified a.lg", "saved a.lg", "closed a.lg"}));
    // The second listener got the opening, two changes and the save, and had left before the
    // closing.
    EXPECT_EQ(second.size(), 4u);
}

TEST_F(DocumentManagerTest, ClosingAllAsksFirstAndClosesNothingWhenOneIsKept) {
    RecordingDoc* a = Open("/p/a.lg");
    RecordingDoc* b = Open("/p/b.lg");
    a->SetModifiedFlag(true);
    b->SetModifiedFlag(true);
    // No for the first document, Cancel for the second. All questions come before any window is
    // closed, so the first stays open too and the journal stays empty.
    messages.answers = {Answer::No, Answer::Cancel};
    journal.clear();
    EXPECT_FALSE(documents.CloseAllDocuments());
    EXPECT_EQ(documents.GetDocuments().size(), 2u);
    EXPECT_TRUE(journal.empty());
    // Both documents are still marked as changed, because No did not clear the first one's flag,
    // so both are asked about again.
    messages.answers = {Answer::No, Answer::No};
    EXPECT_TRUE(documents.CloseAllDocuments());
    EXPECT_TRUE(documents.GetDocuments().empty());
    EXPECT_EQ(journal, (Journal{"close a.lg", "close b.lg"}));
}

TEST_F(DocumentManagerTest, TheActiveProgramDocumentIsTheActiveWindowsWhenItIsOne) {
    EXPECT_EQ(documents.GetActiveProgramDoc(), nullptr);
    CDocAbstract notAProgram;
    CDocAbstract* active = nullptr;
    // The query captures the variable by reference, so each assignment below changes the active
    // document. Null and a document that is no CProgramDoc both give null, just as having no query
    // did above.
    documents.SetActiveDocumentQuery([&active] { return active; });
    EXPECT_EQ(documents.GetActiveProgramDoc(), nullptr);
    active = &notAProgram;
    EXPECT_EQ(documents.GetActiveProgramDoc(), nullptr);
    RecordingDoc* document = Open("/p/a.lg");
    active = document;
    EXPECT_EQ(documents.GetActiveProgramDoc(), document);
}

} // namespace

} // namespace studio
