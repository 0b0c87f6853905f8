/*
 * Checks how a scheme document deals with files: opening them, converting older format versions,
 * saving, saving under another name, and closing its windows. The tests write small schemes into
 * the fixture's folder, drive a CFBDEditorDoc over them and judge the result by the message boxes
 * shown, by what the host recorded, and by the files themselves, compared as bytes or opened by a
 * second document. Most conversion tests put a recorder in place of the conversion that rewrites
 * an older file; the last of them runs the document's own.
 */
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"
#include "testing/OldFbdSchemeWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

namespace fs = std::filesystem;
using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriter;

constexpr FbdRect VariablePlace{100, 100, 160, 120};

// A current scheme of the type with two variables.
void WriteScheme(const std::string& path, int32_t schemeType = 1) {
    // Two elements let a test tell the scheme as written (2) from one edited afterwards (1) and
    // from an empty one (0).
    FbdSchemeWriter writer(path, schemeType);
    AddElement(writer, fbdformat::FbdVariableKind, VariablePlace);
    AddElement(writer, fbdformat::FbdVariableKind, {300, 100, 360, 120});
    writer.Save();
}

// A scheme file whose properties name another format version.
void WriteVersion(const std::string& path, int32_t version) {
    FbdSchemeWriter writer(path, 1);
    // Replaces the properties row before the save. Only the version number is changed and the rest
    // keeps the current layout, which is enough here because the recorder standing in for the
    // conversion never reads the file.
    FbdRecord record = fbdformat::NewSchemeProperties();
    record.SetInt(FbdField::FBDSchemeVersion, version);
    writer.Store()
        .OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
        ->SetTableRowData(fbdformat::PropertiesRecordId, record.Bytes());
    writer.Save();
}

// Read in binary so that equal strings mean equal bytes. A file that cannot be opened gives an
// empty string.
std::string Content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Names directly in the folder, with links and subfolders among them. They are sorted because
// directory_iterator promises no order.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

using DocumentOpenTest = DocumentFixture;

TEST_F(DocumentOpenTest, ACurrentSchemeOpensUnmodifiedWithNothingSelectedAndNoBox) {
    WriteScheme(Path());
    auto document = MakeDocument();
    // Set beforehand, so that the unmodified state below can only come from the opening.
    document->SetModifiedFlag(true);
    ASSERT_TRUE(document->Open(Path(), true));
    EXPECT_EQ(document->GetSchemeBuilder()->GetElementMap().size(), 2u);
    EXPECT_EQ(document->CountElements(fbdformat::FbdVariableKind, false), 2);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_TRUE(messages.shown.empty());
}

// Every document starts as a Function. Type 1 turns it into a Program, while type 0 matches no
// kind and leaves Function as it was.
TEST_F(DocumentOpenTest, TheSchemeTypeGivesTheUnitKindAndAnUnknownTypeLeavesTheOneSet) {
    const struct {
        int32_t schemeType;
        int32_t unitKind;
    } cases[] = {{1, FrameState::Program},
                 {2, FrameState::Procedure},
                 {3, FrameState::Function},
                 {4, FrameState::Algoblock},
                 {0, FrameState::Function}};
    for (const auto& c : cases) {
        WriteScheme(Path(), c.schemeType);
        auto document = MakeDocument(FrameState::Function);
        ASSERT_TRUE(document->Open(Path(), false));
        EXPECT_EQ(document->GetFrameState().unitKind, c.unitKind) << c.schemeType;
    }
}

TEST_F(DocumentOpenTest, AMissingFileShowsTheOpenErrorOnceAndLeavesAnEmptyScheme) {
    auto document = MakeDocument();
    // Nothing has been written to the path, so the file does not exist.
    EXPECT_FALSE(document->Open(Path(), true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Ошибка при открытии схемы " + Path() +
                                          ".\nВозможно файл схемы повреждён или отсутствует.\nОткрытие проекта не "
                                          "возможно");
    EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    // A failed open still leaves a scheme builder, so the document can be asked for its elements
    // and answers with none.
    ASSERT_NE(document->GetSchemeBuilder(), nullptr);
    EXPECT_TRUE(document->GetSchemeBuilder()->GetElementMap().empty());
}

TEST_F(DocumentOpenTest, InDebuggingTheLoopBlocksLearnTheirDataArraysOnOpen) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t loop = AddElement(writer, fbdformat::FbdSequenceOpKind, {100, 100, 400, 400});
    const int32_t array =
        AddElement(writer, fbdformat::FbdDataArrayKind, {120, 150, 200, 170}, fbdformat::FbdSequenceOpKind, loop);
    // Three values, at positions 1 to 3, make three iterations in debugging; in edit mode the loop
    // keeps 0.
    for (int32_t position = 1; position <= 3; ++position)
        writer.AddDataArrayValue(array, position, position);
    writer.Save();
    for (const int mode : {IdeModeEdit, IdeModeDebug}) {
        // Set before the open, since the loops take their arrays while the scheme is being opened.
        host.ideMode = mode;
        auto document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
        const auto* block = static_cast<CFBDElemSequenceOp*>(document->FindElement(fbdformat::FbdSequenceOpKind, loop));
        EXPECT_EQ(block->GetIterationCount(), mode == IdeModeDebug ? 3 : 0);
    }
}

// What the conversion was asked for: the file's path, its version, the unit kind and whether to keep the old file.
struct UpgradeCall {
    // The members follow the order of the conversion's arguments, so a call is noted as one braced
    // list and whole lists of calls can be compared.
    std::string path;
    int32_t version;
    int32_t unitKind;
    bool backup;

    bool operator==(const UpgradeCall&) const = default;
};

class DocumentConversionTest : public DocumentFixture {
protected:
    // Stands for the readers of the older versions: notes the call and writes a current scheme in the file's place.
    std::unique_ptr<CFBDEditorDoc> MakeConvertingDocument(int32_t unitKind = FrameState::Program) {
        auto document = MakeDocument(unitKind);
        // Has to be set before Open, which may call it. The function holds this, so a document
        // made here must not be used after the fixture is gone.
        document->Files().SetSchemeUpgrade(
            [this](const std::string& path, int32_t version, int32_t kind, bool backup, const CFbdTypeConverter&) {
                // Noted before the failure below, so a conversion that breaks off still leaves its
                // record.
                upgrades.push_back({path, version, kind, backup});
                if (failUpgrade)
                    throw ProjectConversionBreak();
                // Type 2 is a procedure. A document that was something else before becomes one
                // only if the converted file was really read.
                WriteScheme(path, 2);
            });
        return document;
    }

    std::vector<UpgradeCall> upgrades;
    bool failUpgrade = false;
};

// Versions 3, 4 and 5 are asked about when the caller allows questions; 6, 7 and 8 are converted
// without one, and so is version 4 when asking is off.
TEST_F(DocumentConversionTest, OlderVersionsAreAskedAboutAsTheirVersionSaysAndConvertedOnYes) {
    const std::string head = "Формат файла\n" + Path() + "\nне соответствует текущему.\n";
    const struct {
        int32_t version;
        bool ask;
        // The rows without a question hold No, so their conversion shows that no answer was
        // needed.
        ui::MessageAnswer answer;
        // Compared character for character, including the double space in the texts for versions 4
        // and 5. An empty one means that no box may appear.
        std::string question;
        bool converted;
    } cases[] = {
        {3, true, ui::MessageAnswer::Yes,
         head + "Данный файл версии 3 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?", true},
        {4, true, ui::MessageAnswer::No,
         head + "Данный файл  версии 4 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?", false},
        {5, true, ui::MessageAnswer::Yes,
         head + "Данный файл  версии 5 (ФБД 2.0).\nПреобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?", true},
        {4, false, ui::MessageAnswer::No, "", true},
        {6, true, ui::MessageAnswer::No, "", true},
        {7, true, ui::MessageAnswer::No, "", true},
        {8, true, ui::MessageAnswer::No, "", true},
    };
    for (const auto& c : cases) {
        // Written anew for each row, because a converted round leaves a current scheme at this
        // path.
        WriteVersion(Path(), c.version);
        const std::string before = Content(Path());
        messages.shown.clear();
        messages.answers = {c.answer};
        upgrades.clear();
        auto document = MakeConvertingDocument(FrameState::Function);
        EXPECT_EQ(document->Open(Path(), c.ask), c.converted) << c.version;
        EXPECT_EQ(Shown(), (c.question.empty() ? std::vector<std::string>{} : std::vector{c.question})) << c.version;
        if (!c.question.empty()) {
            EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Question);
            EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        }
        if (c.converted) {
            // The converted file is opened: it says it holds a procedure.
            EXPECT_EQ(upgrades, (std::vector<UpgradeCall>{{Path(), c.version, FrameState::Function, true}}));
            // The two elements come from the recorder's scheme, so the document went on to open
            // the file put in place of the old one.
            EXPECT_EQ(document->GetSchemeBuilder()->GetElementMap().size(), 2u) << c.version;
            EXPECT_EQ(document->GetFrameState().unitKind, FrameState::Procedure) << c.version;
        } else {
            // After No the conversion is not called, the open fails and the file keeps its bytes.
            EXPECT_TRUE(upgrades.empty());
            EXPECT_EQ(Content(Path()), before);
        }
    }
}

TEST_F(DocumentConversionTest, AVersionNoReaderConvertsIsRefusedWithTheFormatMessage) {
    // One version below and one above the range 3 to 8 converted in the test before.
    for (const int32_t version : {2, 10}) {
        WriteVersion(Path(), version);
        messages.shown.clear();
        upgrades.clear();
        auto document = MakeConvertingDocument();
        EXPECT_FALSE(document->Open(Path(), true));
        EXPECT_TRUE(upgrades.empty());
        // The refusal is the only box: no question comes first, although asking is allowed.
        EXPECT_EQ(Shown(), std::vector<std::string>{"Формат файла\n" + Path() +
                                                    "\n не соответствует текущему.\nПродолжение открытия файла "
                                                    "невозможно."});
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);
    }
}

TEST_F(DocumentConversionTest, AFailedConversionFailsTheOpenWithoutABox) {
    WriteVersion(Path(), 3);
    failUpgrade = true;
    auto document = MakeConvertingDocument();
    // The exception thrown inside the conversion ends here as a false result and does not leave
    // the document.
    EXPECT_FALSE(document->Open(Path(), false));
    EXPECT_TRUE(messages.shown.empty());
    // Called directly, the conversion also returns false, and it passes on the unit kind and the
    // backup choice it was given; Open itself asks for a backup.
    EXPECT_FALSE(document->Files().ConvertOldScheme(Path(), FrameState::Procedure, false));
    EXPECT_EQ(upgrades.back(), (UpgradeCall{Path(), 3, FrameState::Procedure, false}));
}

TEST_F(DocumentConversionTest, AVersion3ConversionStartsWithTheReplaceAllChoiceCleared) {
    WriteVersion(Path(), 3);
    // The flag is static and outlives any one document, so a choice made in an earlier conversion
    // would carry over. The recorder does not touch it, so the document's own code must clear it.
    CSchemeOpener_v4::ReplaceAllConstantNames = true;
    auto document = MakeConvertingDocument();
    ASSERT_TRUE(document->Open(Path(), false));
    EXPECT_FALSE(CSchemeOpener_v4::ReplaceAllConstantNames);
}

TEST_F(DocumentConversionTest, TheProjectPlatformDecidesWhetherFunctionNamesAreConverted) {
    const struct {
        // The first platform keeps the old function names, the second has them converted once, and
        // an unsupported one fails the open with a message.
        uint32_t platform;
        bool opened;
        int conversions;
        std::vector<std::string> shown;
    } cases[] = {{OldNamesPlatform, true, 0, {}},
                 {NewNamesPlatform, true, 1, {}},
                 {999, false, 0, {"платформа 999 не поддерживается"}}};
    for (const auto& c : cases) {
        // The rounds before may have replaced the file with a current scheme, so the older version
        // is written again.
        WriteVersion(Path(), 6);
        host.platform = c.platform;
        host.functionNameConversions = 0;
        messages.shown.clear();
        auto document = MakeConvertingDocument();
        EXPECT_EQ(document->Open(Path(), false), c.opened) << c.platform;
        EXPECT_EQ(host.functionNameConversions, c.conversions) << c.platform;
        EXPECT_EQ(Shown(), c.shown) << c.platform;
    }
}

TEST_F(DocumentConversionTest, AnOlderFileIsConvertedInItsPlaceWithTheOldOneKeptBesideIt) {
    {
        // The inner block ends the writer's life before the file is read.
        testing_peers::OldFbdSchemeWriter writer(Path(), 4, 1);
        AddElement(writer, fbdformat::FbdVariableKind, VariablePlace);
        AddElement(writer, fbdformat::FbdVariableKind, {300, 100, 360, 120});
        writer.Save();
    }
    const std::string before = Content(Path());
    // No recorder is set here, so the document's own conversion rewrites the file.
    auto document = MakeDocument();
    ASSERT_TRUE(document->Open(Path(), false));
    EXPECT_EQ(document->GetSchemeBuilder()->GetElementMap().size(), 2u);
    // The old file is kept byte for byte under its full name with .old added.
    EXPECT_EQ(Content(Path() + ".old"), before);
    auto reopened = MakeDocument();
    // Opened with questions allowed. No box appears, so the file on disk is already in the current
    // format.
    ASSERT_TRUE(reopened->Open(Path(), true));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(reopened->GetSchemeBuilder()->GetElementMap().size(), 2u);
}

using DocumentSaveTest = DocumentFixture;

TEST_F(DocumentSaveTest, ANewDocumentCreatesItsFileOfItsUnitKindAndASecondSaveWritesIntoIt) {
    auto document = MakeDocument(FrameState::Algoblock);
    // No scheme was opened before this save, so it has to create both the scheme and its file.
    ASSERT_TRUE(document->Save(0));
    // Starts as another kind, so Algoblock can only have come from the file.
    auto reopened = MakeDocument(FrameState::Program);
    ASSERT_TRUE(reopened->Open(Path(), false));
    EXPECT_EQ(reopened->GetFrameState().unitKind, FrameState::Algoblock);

    CFbdSchemeBuilder* builder = document->GetSchemeBuilder();
    ASSERT_NE(builder->InsertElement(CFBDElemComment::CreateNew(builder->GetSchemeProperties(), "text")), nullptr);
    ASSERT_TRUE(document->Save(0));
    // The same document opens the file a second time; it must show the comment saved since its
    // first open.
    ASSERT_TRUE(reopened->Open(Path(), false));
    EXPECT_EQ(reopened->GetSchemeBuilder()->GetElementMap().size(), 1u);
}

TEST_F(DocumentSaveTest, OnlyAModifiedDocumentMarksTheProjectModified) {
    WriteScheme(Path());
    auto document = MakeDocument();
    ASSERT_TRUE(document->Open(Path(), false));
    // Saving an unmodified document succeeds but leaves the project's state alone.
    ASSERT_TRUE(document->Save(0));
    EXPECT_EQ(host.projectModified, 0);
    document->SetModifiedFlag(true);
    ASSERT_TRUE(document->Save(0));
    EXPECT_EQ(host.projectModified, 1);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentSaveTest, ADictionaryPageThatDoesNotVerifyStopsTheSaveBeforeAnythingIsWritten) {
    // An open dictionary page whose contents fail their check.
    windows.dictionary = true;
    windows.dictionaryVerifies = false;
    auto document = MakeDocument();
    EXPECT_FALSE(document->Save(0));
    EXPECT_FALSE(fs::exists(Path()));
    // The save stops so early that not even a scheme builder has been made.
    EXPECT_EQ(document->GetSchemeBuilder(), nullptr);
}

TEST_F(DocumentSaveTest, AFileThatCannotBeWrittenIsReportedAndTheDocumentStaysModified) {
    auto document = MakeDocument();
    // The folder does not exist, so the file cannot be created in it.
    document->SetPathName((folder.Path() / "missing" / "scheme.dfb").string());
    document->SetModifiedFlag(true);
    EXPECT_FALSE(document->Save(0));
    EXPECT_EQ(messages.shown.size(), 1u);
    // The flag stays set, because the change has not reached any file.
    EXPECT_TRUE(document->IsModified());
}

class DocumentSaveAsTest : public DocumentFixture {
protected:
    // An opened document whose scheme has lost one of its two variables since it was saved.
    std::unique_ptr<CFBDEditorDoc> EditedDocument() {
        WriteScheme(Path());
        auto document = MakeDocument();
        EXPECT_TRUE(document->Open(Path(), false));
        // A copy of the key, not a reference: removing the element takes away the map entry it was
        // read from.
        const FbdObjectKey first = document->GetSchemeBuilder()->GetElementMap().begin()->first;
        EXPECT_TRUE(document->GetSchemeBuilder()->RemoveElement(first.kind, first.id));
        // The element was removed through the builder, not by an editing command, so the flag is
        // set by hand. Memory now holds one element and the file two, and a count tells which of
        // them was written.
        document->SetModifiedFlag(true);
        return document;
    }
    size_t ElementsIn(const std::string& path) {
        // A separate document, so the count comes from the file alone.
        auto reader = MakeDocument();
        EXPECT_TRUE(reader->Open(path, false));
        return reader->GetSchemeBuilder()->GetElementMap().size();
    }
};

TEST_F(DocumentSaveAsTest, TheDocumentsOwnFileHoweverSpeltIsAPlainSave) {
    fs::create_directory(folder.Path() / "sub");
    // The link is made before its target exists, which a symbolic link allows; EditedDocument
    // writes the target in each round.
    fs::create_symlink(Path(), folder.Path() / "link.dfb");
    const std::string spellings[] = {Path(), (folder.Path() / "sub" / ".." / "scheme.dfb").string(),
                                     (folder.Path() / "." / "scheme.dfb").string(),
                                     (folder.Path() / "link.dfb").string()};
    for (const std::string& spelling : spellings) {
        auto document = EditedDocument();
        ASSERT_TRUE(document->SaveAs(spelling)) << spelling;
        EXPECT_EQ(ElementsIn(Path()), 1u) << spelling;
        // A plain save clears the flag, which saving to another file does not.
        EXPECT_FALSE(document->IsModified());
        // Nothing has been added to the folder: no second copy and no leftover temporary file, and
        // the link is still there.
        EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"link.dfb", "scheme.dfb", "sub"}));
    }
}

TEST_F(DocumentSaveAsTest, AnotherFileGetsTheCurrentSchemeWhileTheOwnFileKeepsItsSavedContent) {
    auto document = EditedDocument();
    const std::string saved = Content(Path());
    const std::string other = (folder.Path() / "Copy.dfb").string();
    ASSERT_TRUE(document->SaveAs(other));
    EXPECT_EQ(Content(Path()), saved);
    EXPECT_EQ(ElementsIn(other), 1u);
    // The host is told to close the target by its file name, without the folder.
    EXPECT_EQ(host.closedFiles, std::vector<std::string>{"Copy.dfb"});
    // The own file still lacks the edit, so the document stays modified and keeps its path.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), Path());
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Copy.dfb", "scheme.dfb"}));
}

TEST_F(DocumentSaveAsTest, AFileThatCannotBeWrittenIsReportedAndLeavesNoTemporaryFile) {
    auto document = EditedDocument();
    const std::string saved = Content(Path());
    EXPECT_FALSE(document->SaveAs((folder.Path() / "missing" / "Copy.dfb").string()));
    // One failure gives one box.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Content(Path()), saved);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"scheme.dfb"});
}

// The new file is written as every other save writes: a link stays a link and its file takes the scheme, a file
// replaced keeps its permissions, and nothing is left beside it.
TEST_F(DocumentSaveAsTest, ALinkedTargetStaysALinkAndAReplacedFileKeepsItsPermissions) {
    // Kept in a folder of its own, so that files left beside the target and files left beside the
    // link can be told apart.
    fs::create_directory(folder.Path() / "real");
    const fs::path real = folder.Path() / "real" / "Copy.dfb";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // its permissions are set.
    std::ofstream(real) << "old";
    // This is mode 0640. A file made anew under the common mask 022 would get 0644, so a
    // replacement that lost the permissions would show.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder.Path() / "Copy.dfb";
    fs::create_symlink(real, link);
    auto document = EditedDocument();
    ASSERT_TRUE(document->SaveAs(link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ElementsIn(real.string()), 1u);
    // status follows links and reports the file itself; the mask drops the special bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(folder.Path() / "real"), std::vector<std::string>{"Copy.dfb"});
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Copy.dfb", "real", "scheme.dfb"}));
}

TEST_F(DocumentSaveAsTest, AFileOfTheSameNameElsewhereLeavesTheDocumentsOwnEntryOpen) {
    fs::create_directory(folder.Path() / "elsewhere");
    auto document = EditedDocument();
    // A different file whose name matches the document's own when letter case is ignored. Since
    // the host closes files by name alone, closing this one would close the document's own entry.
    ASSERT_TRUE(document->SaveAs((folder.Path() / "elsewhere" / "SCHEME.dfb").string()));
    EXPECT_TRUE(host.closedFiles.empty());
}

using DocumentWindowsTest = DocumentFixture;

// The last number of the state picks the page: 0 closes the scheme and 1024 the dictionary.
// CloseWindow returns true only when no window is left. A dictionary that may not close stays
// open, except under CloseAllWindows, which closes both windows regardless.
TEST_F(DocumentWindowsTest, ClosingAPageClosesItsWindowAndTheDocumentIsClosedWithItsLastWindow) {
    const struct {
        FrameState state;
        bool dictionaryMayClose;
        bool scheme;
        bool dictionary;
        bool closed;
    } cases[] = {
        {{FbdDocument, FrameState::Program, 0}, true, false, true, false},
        {{FbdDocument, FrameState::Program, 1024}, true, true, false, false},
        {{FbdDocument, FrameState::Program, 1024}, false, true, true, false},
        {{FrameState::CloseAllWindows, FrameState::Program, 1024}, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Both windows are opened again for each row, because the rows share the fixture's
        // windows.
        windows.scheme = true;
        windows.dictionary = true;
        windows.dictionaryMayClose = c.dictionaryMayClose;
        auto document = MakeDocument();
        EXPECT_EQ(document->CloseWindow(c.state), c.closed);
        EXPECT_EQ(windows.scheme, c.scheme);
        EXPECT_EQ(windows.dictionary, c.dictionary);
    }
    // With the dictionary already closed, the scheme is the last window, so closing its page
    // closes the document.
    windows.dictionary = false;
    windows.scheme = true;
    EXPECT_TRUE(MakeDocument()->CloseWindow({FbdDocument, FrameState::Program, 0}));
    // Another document sees the same state, because the windows belong to the fixture.
    EXPECT_TRUE(MakeDocument()->HasNoWindow());
}

} // namespace
} // namespace studio::testing
