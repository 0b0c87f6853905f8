// The example projects' diagrams as the IDE opens them: drawn the way an engineer draws them, with nothing for
// the opening to repair, and translated to the same code whether laid out or not, and after the IDE has opened
// and saved them (which numbers the run order from the drawing anew).

#include "fbdformat/FbdSchemeFile.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using fbdformat::FbdField;

namespace {

namespace fs = std::filesystem;
using studio::CFBDElement;
using studio::CFbdSchemeBuilder;
using studio::FbdPoint;
using studio::FbdRect;

struct ExampleDiagram {
    const char* example;
    const char* project;
    const char* program;
};

constexpr ExampleDiagram Diagrams[] = {
    {"demo", "demo.fbp", "Накопление"},         {"demo", "demo.fbp", "Сигнализация"},
    {"demo", "demo.fbp", "Оповещение"},         {"messages", "server.fbp", "Оповещение"},
    {"controller", "controller.fbp", "Защита"}, {"oldtarget", "oldtarget.fbp", "Дренаж"},
};

// A platform version whose type rules the line repair knows, so that lines between unsuited contacts would go.
constexpr uint32_t KnownPlatform = 14;

// The drawing area and the grid the editor places elements on.
constexpr FbdRect DrawingArea{10, 10, 5990, 11990};
constexpr int32_t Grid = 10;

fs::path SchemeOf(const ExampleDiagram& diagram) {
    return fs::path(EXAMPLES_DIR) / diagram.example / (std::string(diagram.program) + ".dfb");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Describe(const CFBDElement& element) {
    return std::to_string(element.GetKind()) + "/" + std::to_string(element.GetId());
}

// The rectangle a segment covers, one unit thick, so that it meets what it runs over.
FbdRect SegmentRect(const FbdPoint& from, const FbdPoint& to) {
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
}

class ExampleDiagramLayoutTest : public ::testing::Test {
protected:
    // The example's scheme opened as the IDE opens it, from a copy, with the lines its repair writes to the log.
    std::unique_ptr<CFbdSchemeBuilder> Open(const ExampleDiagram& diagram) {
        const fs::path copy = folder_.Path() / (std::string(diagram.example) + "-" + diagram.program + ".dfb");
        fs::copy_file(SchemeOf(diagram), copy, fs::copy_options::overwrite_existing);
        auto scheme =
            std::make_unique<CFbdSchemeBuilder>(copy.string(), false, studio::CFbdTypeConverter(KnownPlatform),
                                                [this](std::string_view line) { log_.emplace_back(line); });
        scheme->Open();
        scheme->LinkComments();
        return scheme;
    }

    // The rows of a table of the example's file as stored.
    static std::vector<fbdformat::FbdRecord> StoredRows(const ExampleDiagram& diagram, int32_t instance) {
        tablestore::TableStoreDb store(fbdformat::SchemeDefinitions());
        EXPECT_TRUE(store.Open(SchemeOf(diagram).string()));
        const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance);
        std::vector<fbdformat::FbdRecord> rows;
        for (const int32_t id : table == nullptr ? std::vector<int32_t>{} : table->GetRowIds()) {
            std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
            EXPECT_TRUE(table->ReadRow(id, bytes));
            rows.emplace_back(fbdformat::SchemeTable(instance), bytes);
        }
        return rows;
    }

    // Each line's route as the file stores it, in the order of its points' numbers.
    static std::map<int32_t, std::vector<FbdPoint>> StoredRoutes(const ExampleDiagram& diagram) {
        std::map<int32_t, std::map<int32_t, FbdPoint>> numbered;
        for (const fbdformat::FbdRecord& point : StoredRows(diagram, fbdformat::FbdConnectionPointKind))
            numbered[point.GetInt(FbdField::FBDOwnerNumber)][point.GetInt(FbdField::FBDNumber)] = {
                static_cast<int32_t>(point.GetFloat(FbdField::FBDLeft)),
                static_cast<int32_t>(point.GetFloat(FbdField::FBDTop))};
        std::map<int32_t, std::vector<FbdPoint>> routes;
        for (const auto& [line, points] : numbered) {
            for (const auto& [number, point] : points)
                routes[line].push_back(point);
        }
        return routes;
    }

    testing_peers::TemporaryFolder folder_;
    std::vector<std::string> log_;
};

TEST_F(ExampleDiagramLayoutTest, OpeningRepairsNothing) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        log_.clear();
        const auto scheme = Open(diagram);
        EXPECT_EQ(log_, std::vector<std::string>{});
        EXPECT_EQ(scheme->GetConnectionMap().size(), StoredRows(diagram, fbdformat::FbdConnectionKind).size());
        EXPECT_GT(scheme->GetConnectionMap().size(), 0u);
    }
}

TEST_F(ExampleDiagramLayoutTest, EveryElementLiesOnTheGridInTheDrawingAreaAndInItsContainerSection) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        const auto scheme = Open(diagram);
        for (const auto& [key, element] : scheme->GetElementMap()) {
            SCOPED_TRACE(Describe(*element));
            const FbdRect rect = element->GetRect();
            EXPECT_EQ(rect.left % Grid, 0);
            EXPECT_EQ(rect.top % Grid, 0);
            EXPECT_FALSE(rect.IsEmpty());
            EXPECT_GE(rect.left, DrawingArea.left);
            EXPECT_GE(rect.top, DrawingArea.top);
            EXPECT_LE(rect.right, DrawingArea.right);
            EXPECT_LE(rect.bottom, DrawingArea.bottom);
            if (element->GetOwnerKind() == 0) {
                EXPECT_EQ(element->GetLevel(), 1);
                continue;
            }
            const CFBDElement* owner = scheme->FindElement(element->GetOwnerKind(), element->GetOwnerId());
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(studio::IsContainerKind(owner->GetKind()));
            EXPECT_EQ(element->GetLevel(), owner->GetLevel() + 1);
            EXPECT_TRUE(element->IsInRect(owner->GetSectionDividerRect(element->GetOwnerSection())));
        }
    }
}

TEST_F(ExampleDiagramLayoutTest, NoElementLiesOverAnotherOfItsOwner) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        const auto scheme = Open(diagram);
        const auto& elements = scheme->GetElementMap();
        for (auto first = elements.begin(); first != elements.end(); ++first) {
            for (auto second = std::next(first); second != elements.end(); ++second) {
                const CFBDElement& a = *first->second;
                const CFBDElement& b = *second->second;
                const bool sameOwner = a.GetOwnerKind() == b.GetOwnerKind() && a.GetOwnerId() == b.GetOwnerId() &&
                                       a.GetOwnerSection() == b.GetOwnerSection();
                EXPECT_FALSE(sameOwner && a.IntersectsRect(b.GetRect())) << Describe(a) << " over " << Describe(b);
            }
        }
    }
}

TEST_F(ExampleDiagramLayoutTest, EveryLineRunsSquareFromItsOutputToItsInputPastTheElements) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        const auto scheme = Open(diagram);
        const std::map<int32_t, std::vector<FbdPoint>> stored = StoredRoutes(diagram);
        for (const auto& [id, line] : scheme->GetConnectionMap()) {
            SCOPED_TRACE("line " + std::to_string(id));
            const auto& route = line->GetPoints();
            ASSERT_GE(route.size(), 2u);
            // The opening puts the ends of a line on its contacts; a stored route that needs it is not drawn right.
            std::vector<FbdPoint> opened;
            for (const auto& point : route)
                opened.push_back({point.x, point.y});
            ASSERT_TRUE(stored.contains(id));
            EXPECT_EQ(opened, stored.at(id));
            ASSERT_NE(line->GetSource(), nullptr);
            ASSERT_NE(line->GetDestination(), nullptr);
            EXPECT_EQ((FbdPoint{route.front().x, route.front().y}),
                      line->GetSource()->GetContactPoint(line->GetOutputNumber(), false));
            EXPECT_EQ((FbdPoint{route.back().x, route.back().y}),
                      line->GetDestination()->GetContactPoint(line->GetInputNumber(), true));
            for (std::size_t i = 0; i < route.size(); ++i) {
                EXPECT_TRUE(route[i].x >= DrawingArea.left && route[i].x <= DrawingArea.right &&
                            route[i].y >= DrawingArea.top && route[i].y <= DrawingArea.bottom)
                    << "point " << i;
                if (i == 0)
                    continue;
                const FbdPoint from{route[i - 1].x, route[i - 1].y};
                const FbdPoint to{route[i].x, route[i].y};
                EXPECT_NE(from, to) << "point " << i;
                EXPECT_TRUE(from.x == to.x || from.y == to.y) << "segment " << i;
                for (const auto& [key, element] : scheme->GetElementMap()) {
                    // A line may run inside a block or outside it, but not through its frame.
                    if (studio::IsContainerKind(element->GetKind())) {
                        EXPECT_EQ(element->GetRect().Contains(from.x, from.y), element->GetRect().Contains(to.x, to.y))
                            << "segment " << i << " crosses " << Describe(*element);
                    } else {
                        EXPECT_FALSE(element->IntersectsRect(SegmentRect(from, to)))
                            << "segment " << i << " through " << Describe(*element);
                    }
                }
            }
        }
    }
}

// What the IDE draws by default: the kind's frame and fill from the scheme's style, and a variable's name.
TEST_F(ExampleDiagramLayoutTest, EveryElementAndLineLooksAsItsKindAndEveryVariableShowsItsName) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        const auto scheme = Open(diagram);
        fbdformat::FbdRecord& style = scheme->GetSchemeProperties();
        const auto pen = [&style](const std::string& block) {
            return studio::FbdPen{style.GetInt(studio::StyleField(style, block, "LineColor")),
                                  style.GetInt(studio::StyleField(style, block, "LineWidth")),
                                  style.GetInt(studio::StyleField(style, block, "LineStyle"))};
        };
        for (const auto& [key, element] : scheme->GetElementMap()) {
            SCOPED_TRACE(Describe(*element));
            const std::string block = "FBD" + std::string(studio::StyleBlockName(element->GetKind()));
            EXPECT_EQ(element->GetLinePen(), pen(block));
            EXPECT_EQ(element->GetFill(),
                      (studio::FbdBrush{style.GetInt(studio::StyleField(style, block, "FillColor")),
                                        style.GetInt(studio::StyleField(style, block, "FillStyle"))}));
            std::string name;
            bool named = true;
            if (key.kind == fbdformat::FbdVariableKind)
                named = static_cast<const studio::CFBDElemVariable&>(*element).GetShortDbName(name);
            else if (key.kind == fbdformat::FbdVariableDAKind)
                named = static_cast<const studio::CFBDElemVariableDA&>(*element).GetText(name);
            else
                continue;
            EXPECT_TRUE(named);
            EXPECT_NE(name, "");
        }
        for (const auto& [id, line] : scheme->GetConnectionMap())
            EXPECT_EQ(line->GetPen(), pen("FBDConnection")) << "line " << id;
    }
}

class ExampleDiagramTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home_.Path());
        for (const char* module : {"VLShelf.so", "VLCompiler.so"}) {
            const auto [status, output] = testing_peers::RunCommand(Bin("velmorreg") + " '" + Bin(module) + "' 2>&1");
            ASSERT_EQ(status, 0) << output;
        }
    }

    static std::string Bin(const std::string& name) {
        const char* bin = std::getenv("VELMOR_BIN");
        return std::string(bin ? bin : "") + "/" + name;
    }

    // A copy of the example's folder in the home; its path.
    fs::path CopyExample(const ExampleDiagram& diagram) const {
        const fs::path copy = home_.Path() / diagram.example;
        fs::remove_all(copy);
        fs::copy(fs::path(EXAMPLES_DIR) / diagram.example, copy, fs::copy_options::recursive);
        return copy;
    }

    // Translates the program of the copied project with velmorc; every file it writes for the program, by name.
    static std::map<std::string, std::string> Translate(const fs::path& folder, const ExampleDiagram& diagram) {
        const auto isOutput = [&diagram](const fs::path& file) {
            const std::string name = file.filename().string();
            const std::string scheme = std::string(diagram.program) + ".dfb";
            return name.starts_with(std::string(diagram.program) + ".") && name != scheme && name != scheme + ".txt";
        };
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (isOutput(entry.path()))
                fs::remove(entry.path());
        }
        const auto [status, output] =
            testing_peers::RunCommand("cd '" + folder.string() + "' && '" + Bin("velmorc") + "' '" + diagram.project +
                                      "' '" + diagram.program + "' 2>&1");
        EXPECT_EQ(status, 0) << output;
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (isOutput(entry.path()))
                files[entry.path().filename().string()] = ReadFile(entry.path());
        }
        EXPECT_FALSE(files.empty()) << output;
        return files;
    }

    // The example's description without what laying it out added: positions, sizes, the IF's divider, the lines'
    // routes and the elements' look.
    static std::string WithoutLayout(const ExampleDiagram& diagram) {
        const std::string description = ReadFile(SchemeOf(diagram).string() + ".txt");
        static const std::regex Drawn(
            R"(^(FbdConnectionPoint .*|styled)\n|\s+FBD(Left|Top|Width|Height|SeparatorPos)=\S+)",
            std::regex::multiline);
        return std::regex_replace(description, Drawn, "");
    }

    // A variable that only feeds a line makes no statement, only an empty line in the regenerated source, whose place
    // follows the variable's run order. The IDE numbers such a variable after the elements that the one before it
    // let run (the messages example's "Насос" after the first message): the code stays, the empty line moves.
    static std::map<std::string, std::string> WithoutEmptySourceLines(std::map<std::string, std::string> files) {
        static const std::regex EmptyLine(R"(^[ \t]*\r?\n)", std::regex::multiline);
        for (auto& [name, content] : files) {
            if (name.ends_with(".out.lg"))
                content = std::regex_replace(content, EmptyLine, "");
        }
        return files;
    }

    testing_peers::TemporaryHome home_;
};

TEST_F(ExampleDiagramTranslationTest, LayingOutChangesNoCodeAndNeitherDoesOpeningAndSavingInTheIde) {
    for (const ExampleDiagram& diagram : Diagrams) {
        SCOPED_TRACE(SchemeOf(diagram).string());
        const fs::path folder = CopyExample(diagram);
        const fs::path scheme = folder / (std::string(diagram.program) + ".dfb");
        const std::map<std::string, std::string> laidOut = Translate(folder, diagram);

        const std::string bare = WithoutLayout(diagram);
        ASSERT_EQ(bare.find("FBDLeft"), std::string::npos) << bare;
        testing_peers::FbdSchemeDescription::Write(bare, scheme.string());
        EXPECT_EQ(Translate(folder, diagram), laidOut) << "without the layout";

        fs::copy_file(SchemeOf(diagram), scheme, fs::copy_options::overwrite_existing);
        {
            // As the IDE saves a scheme: the run order numbered from the drawing, every row written again.
            CFbdSchemeBuilder saved(scheme.string(), false, studio::CFbdTypeConverter(KnownPlatform),
                                    [](std::string_view line) { ADD_FAILURE() << line; });
            saved.Open();
            const studio::CFBDRunOrderGraph order(saved);
            for (const auto& [key, element] : saved.GetElementMap())
                saved.UpdateElement(key.kind, key.id, studio::FbdScheme::RowAndRoute);
            ASSERT_TRUE(saved.Save());
        }
        EXPECT_EQ(WithoutEmptySourceLines(Translate(folder, diagram)), WithoutEmptySourceLines(laidOut))
            << "saved by the IDE";
    }
}

} // namespace
