/*
 * Runs whole print jobs on an in-memory sheet and checks the page labels, the sheets requested,
 * the margins, the page counts and the state left in the project. PrintFile takes a new job
 * through Prepare, PrintPage for each page and EndPrinting. What one print hands to the next,
 * above all the page offset of a batch, travels through project.settings, so the order of prints
 * within a test matters. The number of pages comes from the service: either scripted or worked out
 * from the picture.
 */
#include "PrintFixture.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_print/FbdPageNumbering.h"

#include <QImage>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

class FbdPrintJobTest : public PrintFixture {
protected:
    // Prints every page of the file as the framework would; the label of each page.
    std::vector<std::string> PrintFile(const std::string& fileName,
                                       FbdPrintJob::Kind kind = FbdPrintJob::Kind::Direct) {
        FbdPrintJob job(*document, fileName, project, service);
        // A failure here is only recorded: gtest's ASSERT macros need a function returning void,
        // and this one returns the labels.
        EXPECT_TRUE(job.Prepare(kind, sheet, false));
        std::vector<std::string> labels;
        QPainter painter(&sheet);
        for (int page = 1; page <= job.GetMaxPage(); ++page) {
            job.PrintPage(painter, sheet, page, sheet.rect());
            // The label has to be read before the next page is printed, because the same call then
            // gives that page's text.
            labels.push_back(CFbdPageMarginMarker::GetInstance(project).GetLabelText());
        }
        job.EndPrinting();
        return labels;
    }

    // The size of this image has no effect on page counts, as the fixture's service ignores the
    // device it is given.
    QImage sheet{200, 300, QImage::Format_RGB32};
};

TEST_F(FbdPrintJobTest, PageLabelsOfABatchNumberedThroughOrEachFileByItself) {
    using S = PrintSettings;
    struct Case {
        const char* what;
        int mode;
        int format;
        int first;
        std::vector<std::string> batch;
        // Sheets across and down; their product is the number of pages, so {2, 2} prints four and
        // {20, 15} prints 300.
        PageCount firstFile;
        std::vector<std::string> secondFileLabels;
        int offsetAfter;
    };
    // Only two of these three files are printed in a case, so the offset is looked at while the
    // batch is still under way.
    const std::vector<std::string> three{"scheme.dfb", "b.dfb", "c.dfb"};
    // With four pages in the first file, through numbering starts the second at 1 + 4 = 5, or at
    // 10 + 4 = 14 when the first number is 10. In "5 из 3" the number runs through the batch while
    // the total is that of the file alone.
    const Case cases[] = {
        {"through, a first file of 4 pages", S::Through, S::PageOnly, 1, three, {2, 2}, {"-5-", "-6-", "-7-"}, 7},
        {"through from 10", S::Through, S::PageOnly, 10, three, {2, 2}, {"-14-", "-15-", "-16-"}, 7},
        // The batch's offset counts every page, however many: no wrap after 255.
        {"through, a first file of 300 pages",
         S::Through,
         S::PageOnly,
         1,
         three,
         {20, 15},
         {"-301-", "-302-", "-303-"},
         303},
        {"through, of the total", S::Through, S::PageOfTotal, 1, three, {4, 1}, {"5 из 3", "6 из 3", "7 из 3"}, 7},
        {"per file, section and page", S::PerFile, S::SectionAndPage, 1, three, {2, 2}, {"2-1", "2-2", "2-3"}, 7},
        {"per file, file and page",
         S::PerFile,
         S::FileAndPage,
         1,
         three,
         {2, 2},
         {"b.dfb(1 из 3)", "b.dfb(2 из 3)", "b.dfb(3 из 3)"},
         7},
        {"no number", S::NoNumber, S::PageOnly, 1, three, {2, 2}, {"", "", ""}, 7},
        // Out of a batch every print starts afresh.
        {"a single file", S::Through, S::PageOnly, 1, {}, {2, 2}, {"-1-", "-2-", "-3-"}, 0},
        // A first number of 0 counts as 1: the first two pages are not both labelled 1.
        {"a single file from 0", S::Through, S::PageOnly, 0, {}, {2, 2}, {"-1-", "-2-", "-3-"}, 0},
        {"through a batch from 0", S::Through, S::PageOnly, 0, three, {2, 2}, {"-5-", "-6-", "-7-"}, 7},
        {"per file from 0",
         S::PerFile,
         S::FileAndPage,
         0,
         three,
         {2, 2},
         {"b.dfb(1 из 3)", "b.dfb(2 из 3)", "b.dfb(3 из 3)"},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the offset the previous case left behind, which would otherwise shift every label
        // of this one.
        project.settings = {};
        project.settings.numberingMode = c.mode;
        project.settings.numberFormat = c.format;
        project.settings.firstNumber = c.first;
        project.settings.printList = c.batch;
        // A scripted count overrides the picture, so the small scheme of the fixture can stand for
        // a file of 300 pages.
        service.scripted = c.firstFile;
        project.activeFile = "scheme.dfb";
        const std::vector<std::string> first = PrintFile("scheme.dfb");
        ASSERT_EQ(first.size(), static_cast<std::size_t>(c.firstFile.across * c.firstFile.down));
        // The offset is carried on only for a list of two files or more; with an empty list it
        // stays 0.
        EXPECT_EQ(project.settings.pageOffset, c.batch.size() >= 2 ? static_cast<int>(first.size()) : 0);
        // The second file takes three sheets.
        service.scripted = {3, 1};
        project.activeFile = "b.dfb";
        EXPECT_EQ(PrintFile("b.dfb"), c.secondFileLabels);
        // The offset adds up over the files: 4 + 3 = 7, or 300 + 3 = 303 after the long first
        // file.
        EXPECT_EQ(project.settings.pageOffset, c.batch.size() >= 2 ? static_cast<int>(first.size()) + 3 : 0);
    }
}

TEST_F(FbdPrintJobTest, AFileOutsideThePrintListIsNumberedByItselfAndAPreviewNeverMovesTheBatchOn) {
    project.settings.printList = {"b.dfb", "c.dfb"};
    project.settings.pageOffset = 40;
    service.scripted = {2, 1};
    // The offset of 40 is left out of these labels, yet the two pages printed are still added to
    // it, giving 42.
    EXPECT_EQ(PrintFile("scheme.dfb"), (std::vector<std::string>{"-1-", "-2-"}));
    EXPECT_EQ(project.settings.pageOffset, 42);

    project.settings.printDirect = true;
    // A preview of a listed file shows the numbers a print would give, 42 + 1 and 42 + 2, but
    // afterwards the offset is cleared instead of becoming 44.
    EXPECT_EQ(PrintFile("b.dfb", FbdPrintJob::Kind::Preview), (std::vector<std::string>{"-43-", "-44-"}));
    EXPECT_EQ(project.settings.pageOffset, 0);
    EXPECT_FALSE(project.settings.printDirect) << "a preview is never part of a batch";
}

TEST_F(FbdPrintJobTest, EveryPageDrawsItsSheetOfThePictureWithTheFilesMarginsAndTheMarkingComesBack) {
    project.marking = false;
    // No count is scripted, so the service divides the picture: its right edge lies near 1260, and
    // (1260 + 500) / 500 gives 3.
    const std::vector<std::string> labels = PrintFile("scheme.dfb");
    EXPECT_EQ(labels.size(), 3u) << "three variables 600 units apart take three sheets across";
    // The job counts pages from 1 and the service from 0, so pages 1, 2 and 3 ask for sheets 0, 1
    // and 2.
    EXPECT_EQ(service.drawn, (std::vector<int>{0, 1, 2}));
    // The order is left, top, right, bottom; the left margin differs from the rest so that a swap
    // with it would show.
    EXPECT_EQ(service.margins, (std::vector<int>{150, 100, 100, 100}));
    EXPECT_FALSE(project.marking);

    // A file outside the project prints empty pages.
    service.drawn.clear();
    // The pages are still counted from the picture, but the project has no page settings for this
    // name and no sheet reaches the service.
    EXPECT_EQ(PrintFile("other.dfb").size(), 3u);
    EXPECT_TRUE(service.drawn.empty());
}

TEST_F(FbdPrintJobTest, OnlyARealPrintOfTheChosenSelectionPrintsTheSelectionAlone) {
    // This variable spans 20 to 80, inside the first sheet of 500, so one page means the selection
    // alone and three mean the whole scheme.
    document->Selection().Select(Variable(0), true);
    struct Case {
        FbdPrintJob::Kind kind;
        bool selectionChosen;
        int pages;
    };
    const Case cases[] = {
        {FbdPrintJob::Kind::Print, true, 1},
        {FbdPrintJob::Kind::Print, false, 3},
        {FbdPrintJob::Kind::Direct, true, 3},
        {FbdPrintJob::Kind::Preview, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        FbdPrintJob job(*document, "scheme.dfb", project, service);
        ASSERT_TRUE(job.Prepare(c.kind, sheet, c.selectionChosen));
        EXPECT_EQ(job.GetMaxPage(), c.pages);
        // Each prepared job is ended, even with no page printed, before the next case prepares its
        // own on the same project.
        job.EndPrinting();
    }
    // Counting needs no prepared job, only a picture, and the variable still selected must not
    // reduce the result to 1.
    EXPECT_EQ(FbdPrintJob::CountPages(FbdSchemePicture(*document, "scheme.dfb", project, {}), service, sheet), 3)
        << "the count of a batch is of the whole scheme";
}

TEST_F(FbdPrintJobTest, WithoutThePrintingLibraryNothingIsPreparedOrCounted) {
    service.available = false;
    FbdPrintJob job(*document, "scheme.dfb", project, service);
    EXPECT_FALSE(job.Prepare(FbdPrintJob::Kind::Print, sheet, false));
    EXPECT_FALSE(project.marking);
    QPainter painter(&sheet);
    // Printing after a failed Prepare has to do nothing, so the call is made on purpose.
    job.PrintPage(painter, sheet, 1, sheet.rect());
    EXPECT_TRUE(service.drawn.empty());
    EXPECT_EQ(FbdPrintJob::CountPages(FbdSchemePicture(*document, "scheme.dfb", project, {}), service, sheet), 0);
}

TEST(FbdPageNumberingTest, TheBatchOffsetIsNotCutToEightBits) {
    PrintSettings settings;
    settings.printList = {"a.dfb", "b.dfb"};
    // Kept in eight bits, 300 would turn into 44 and the next file would start at 45 instead of
    // 301.
    settings.pageOffset = PageOffsetAfterPrint(settings, false, 300);
    EXPECT_EQ(settings.pageOffset, 300);
    EXPECT_EQ(PageLabelNumber(settings, "B.DFB", 1), 301) << "the print list ignores case";
}

} // namespace
} // namespace studio::testing
