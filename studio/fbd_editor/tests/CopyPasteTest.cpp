// Copy and paste on their own, between two schemes, through a copy buffer of the test's own.

#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/FbdCopyPaste.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/FbdHitTests.h"
#include "studio/fbd_editor/FbdInsertion.h"
#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::testing {
namespace {

using fbdformat::FbdVariableKind;

// Stands in for the document's edit steps: commits reach the real scheme and their captions are
// kept for the test to compare, while branch points and resizing are answered with fixed results.
class RecordingSteps final : public FbdEditSteps {
public:
    explicit RecordingSteps(const std::unique_ptr<CFbdSchemeBuilder>& scheme) : scheme_(scheme) {}

    // The caption is stored as a string of its own, so the record does not depend on the caller's
    // pointer.
    void CommitEdit(const char* caption) override {
        scheme_->CommitUndoStep(caption);
        commits.emplace_back(caption);
    }
    void JoinEdit() override { scheme_->JoinUndoStep(); }
    bool UpdateBranchPoints() override { return true; }
    int ResizeElement(CFBDElement*, FbdPoint, bool) override { return 0; }

    std::vector<std::string> commits;

private:
    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
};

// One scheme file opened with what copy and paste stand on.
struct EditedScheme {
    EditedScheme(const std::string& path, CFBDBuffer& buffer)
        : scheme(std::make_unique<CFbdSchemeBuilder>(path, false, CFbdTypeConverter(OldNamesPlatform))),
          copyPaste(scheme, selection, hits, steps, buffer) {
        scheme->Open();
    }

    // Declared first because the members below bind to this slot, and copyPaste last because it
    // also takes the selection, the hit tests and the steps.
    std::unique_ptr<CFbdSchemeBuilder> scheme;
    FbdSelection selection{scheme};
    FbdHitTests hits{scheme};
    RecordingSteps steps{scheme};
    FbdCopyPaste copyPaste;
};

// Each test gets a folder with two scheme files: a source with two real variables and no line, and
// an empty target. The ids of the two variables are kept for finding them again after the file is
// opened.
class CopyPasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_peers::FbdSchemeWriter source(Path("source.dfb"), 1);
        a = AddElement(source, FbdVariableKind, {100, 100, 200, 140}, 0, 0, false, FbdReal32);
        b = AddElement(source, FbdVariableKind, {400, 100, 500, 140}, 0, 0, false, FbdReal32);
        source.Save();
        testing_peers::FbdSchemeWriter(Path("target.dfb"), 1).Save();
    }

    std::string Path(const char* name) const { return (folder.Path() / name).string(); }

    testing_peers::TemporaryFolder folder;
    CFBDBuffer buffer;
    int32_t a = 0, b = 0;
};

TEST_F(CopyPasteTest, APartCopiedInOneSchemeIsPastedIntoAnotherWithItsLineOnTheNewElements) {
    EditedScheme source(Path("source.dfb"), buffer);
    EditedScheme target(Path("target.dfb"), buffer);
    CFBDElement* first = source.scheme->FindElement(FbdVariableKind, a);
    CFBDElement* second = source.scheme->FindElement(FbdVariableKind, b);
    CFBDConnection* drawn = nullptr;
    FbdDocumentHost host;
    FbdDocumentWindows* const noWindows = nullptr;
    // The line is drawn through the real insertion, so both elements know it before they are
    // copied.
    ASSERT_EQ(FbdInsertion(source.scheme, noWindows, host, source.hits, source.steps)
                  .InsertConnection(drawn, {first, 1, false, second, 1, false}),
              1);
    // Captions recorded while drawing are dropped, so the check at the end sees only what copying
    // committed.
    source.steps.commits.clear();
    source.selection.Select(first, true);
    source.selection.Select(second, true);
    // Only the elements were selected; the line joined by itself once its second end was in.
    ASSERT_EQ(source.selection.GetConnections().size(), 1u);

    // Emptied beforehand, so finding it empty after the copy shows that the copy went to the
    // test's own buffer.
    CFBDBuffer::Instance().Clear();
    ASSERT_EQ(source.copyPaste.CopySelection(), 1);
    EXPECT_TRUE(CFBDBuffer::Instance().IsEmpty()) << "the buffer the documents share stays out of it";
    EXPECT_EQ(target.copyPaste.GetPasteState(), (FbdCommandState{1, 0, 0}));
    FbdElementRef ref;
    ASSERT_EQ(target.copyPaste.PasteAt(ref, {1000, 2000}), 1);

    ASSERT_EQ(target.scheme->GetElementMap().size(), 2u);
    // This must hold before the first map entry is dereferenced below.
    ASSERT_EQ(target.scheme->GetConnectionMap().size(), 1u);
    const CFBDConnection& line = *target.scheme->GetConnectionMap().begin()->second;
    const CFBDElement* from = target.scheme->FindElement(FbdVariableKind, line.GetSourceId());
    const CFBDElement* to = target.scheme->FindElement(FbdVariableKind, line.GetDestinationId());
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(line.GetSource(), from) << "the line starts on the pasted element, not on the copied one";
    EXPECT_EQ(line.GetDestination(), to);
    // The copied part's top left corner (100, 100) lands on (1000, 2000), a shift of 900 and 1900.
    // The second element moves from x 400 to 1300, so the gap of 200 between the two is kept.
    EXPECT_EQ(from->GetRect(), (FbdRect{1000, 2000, 1100, 2040}));
    EXPECT_EQ(to->GetRect(), (FbdRect{1300, 2000, 1400, 2040}));
    // The line must be known from both sides: it points at its ends, and each end lists it once.
    EXPECT_EQ(from->GetConnections().size(), 1u);
    EXPECT_EQ(to->GetConnections().size(), 1u);
    EXPECT_EQ(target.selection.GetElements().size(), 2u);
    // Two elements and a line arrive as one commit, so a single undo takes the paste back.
    EXPECT_EQ(target.steps.commits, std::vector<std::string>{FbdEditTexts::Paste});

    // Copying and pasting leave the source as it was: no commit, the same counts and the first
    // element in its old place.
    EXPECT_TRUE(source.steps.commits.empty());
    EXPECT_EQ(source.scheme->GetElementMap().size(), 2u);
    EXPECT_EQ(source.scheme->GetConnectionMap().size(), 1u);
    EXPECT_EQ(source.scheme->FindElement(FbdVariableKind, a)->GetRect(), (FbdRect{100, 100, 200, 140}));
}

} // namespace
} // namespace studio::testing
