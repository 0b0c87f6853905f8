#pragma once
// A diagram document with three variables in a row, far enough apart to need several sheets, printed through a
// print service that lays pictures over sheets of 500 × 500 units and records the sheets drawn, for a project
// that holds the files scheme.dfb, b.dfb and c.dfb, on a printer of 1200 dots per inch.

#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_print/FbdPrintJob.h"
#include "studio/fbd_print/FbdPrintProject.h"
#include "studio/fbd_print/FbdPrintService.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <set>

namespace studio::testing {

class SheetsOf500 : public FbdPrintService {
public:
    static constexpr int Sheet = 500;

    bool IsAvailable() const override { return available; }
    PageCount CalcNumPages(const QPaintDevice&, const QPicture& picture) override {
        if (scripted.across > 0) {
            return scripted;
        }
        const QRect frame = picture.boundingRect();
        return {(frame.right() + Sheet) / Sheet, (frame.bottom() + Sheet) / Sheet};
    }
    void ViewPrintPage(QPainter&, const QPaintDevice&, const QPicture&, int page) override { drawn.push_back(page); }
    void SetMargins(int left, int top, int right, int bottom) override { margins = {left, top, right, bottom}; }

    bool available = true;
    // Across and down, whatever the picture, when set.
    PageCount scripted;
    std::vector<int> drawn;
    std::vector<int> margins;
};

class ScriptedPrintProject : public FbdPrintProject {
public:
    const PrintSettings& GetPrintSettings() const override { return settings; }
    PrintSettings& EditPrintSettings() override { return settings; }
    bool IsPageMarking() const override { return marking; }
    void SetPageMarking(bool on) override { marking = on; }
    bool FindFilePage(const std::string& fileName, FilePageSettings& found) const override {
        if (!files.contains(fileName))
            return false;
        found = page;
        return true;
    }
    bool GetPrinterResolution(FbdSize& dpi) const override {
        dpi = {1200, 1200};
        return true;
    }
    FbdSize GetScreenResolution() const override { return {96, 96}; }
    std::string GetActiveFileName() const override { return activeFile; }

    PrintSettings settings;
    bool marking = false;
    FilePageSettings page{150, 100, 100, 100, 1, 9};
    std::set<std::string> files{"scheme.dfb", "b.dfb", "c.dfb"};
    std::string activeFile = "scheme.dfb";
};

class PrintFixture : public DocumentFixture {
protected:
    void SetUp() override {
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        for (int32_t left : Lefts) {
            ids.push_back(writer.AddElement(fbdformat::FbdVariableKind, 0, [&](fbdformat::FbdRecord& record) {
                record.SetInt(fbdformat::FbdField::FBDValueType, 1);
                record.SetFloat(fbdformat::FbdField::FBDLeft, static_cast<float>(left));
                record.SetFloat(fbdformat::FbdField::FBDTop, 20);
                record.SetFloat(fbdformat::FbdField::FBDWidth, 60);
                record.SetFloat(fbdformat::FbdField::FBDHeight, 20);
            }));
        }
        // Each variable feeds the next; the second line crosses from the first sheet to the second.
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
            AddLine(writer, ids[i], ids[i + 1], {Lefts[i] + 60, 30}, {Lefts[i + 1], 30});
        }
        writer.Save();
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }

    static constexpr int32_t Lefts[] = {20, 600, 1200};

    // From the source's output down and across to the destination's input.
    static void AddLine(testing_peers::FbdSchemeWriter& writer, int32_t source, int32_t destination, FbdPoint from,
                        FbdPoint to) {
        const int32_t line =
            writer.AddLine(fbdformat::FbdVariableKind, source, 1, fbdformat::FbdVariableKind, destination, 1);
        const FbdPoint route[] = {from, {from.x + 40, from.y}, {from.x + 40, 100}, {to.x - 40, 100}, {to.x - 40, to.y},
                                  to};
        int32_t number = 1;
        for (const FbdPoint& point : route)
            writer.AddLinePoint(line, number++, point.x, point.y);
    }

    CFBDElement* Variable(int index) const { return document->FindElement(fbdformat::FbdVariableKind, ids[index]); }

    std::vector<int32_t> ids;
    std::unique_ptr<CFBDEditorDoc> document;
    SheetsOf500 service;
    ScriptedPrintProject project;
};

} // namespace studio::testing
