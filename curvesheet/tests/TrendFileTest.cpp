/*
 * Covers the trend file from the XML text up to the document that loads and saves it. The first
 * part writes configurations and compares them with golden files, reads them back and feeds the
 * reader hand-made texts, good and bad. Configurations are compared through the text that Describe
 * makes of them, and XML through the text that Tree makes. The second part builds a small program
 * folder for each test and runs TrendDocument in it, with a scripted message service recording
 * what the user would be told and supplying the answers.
 */
#include "curvesheet/CXML_Trends.h"
#include "curvesheet/TrendDocument.h"
#include "platform/ui/MessageService.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <sstream>

namespace curvesheet {
namespace {

// The build defines the macro; the document type and the golden files are read from the source
// tree, not from a copy.
const std::string SourceDir = CURVESHEET_SOURCE_DIR;

// Binary mode keeps the bytes as stored, which matters for texts in code page 866. A file that
// cannot be opened gives an empty string, so it shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the test goes on. Earlier contents are replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string& DocumentType() {
    static const std::string text = ReadFile(SourceDir + "/tamo_db.dtd");
    return text;
}

// Walks the tree depth first and copies names, attributes and texts. Attributes come in document
// order, so two files that differ in that order alone compare as different. Nodes of other kinds,
// such as comments, are passed over.
void DescribeElement(const xmlNode* element, std::string& out) {
    out += "<" + std::string(reinterpret_cast<const char*>(element->name));
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        // libxml2 returns a new string that the caller owns, hence the xmlFree after it has been
        // copied.
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
        out += " " + std::string(reinterpret_cast<const char*>(attribute->name)) + "='" +
               reinterpret_cast<const char*>(value) + "'";
        xmlFree(value);
    }
    out += ">";
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            DescribeElement(child, out);
        } else if (child->type == XML_TEXT_NODE) {
            out += reinterpret_cast<const char*>(child->content);
        }
    }
    // The closing mark needs no name; it is there so that a child and a following sibling give
    // different texts.
    out += "</>";
}

// A document as XML sees it: its encoding, its document type and its elements with attributes in order and texts;
// the blanks that lay out a golden file do not count.
std::string Tree(const std::string& bytes) {
    xmlDoc* document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NOBLANKS | XML_PARSE_NONET);
    if (document == nullptr) {
        return "not XML";
    }
    // libxml2 holds texts as UTF-8 whatever the file uses, so the encoding has to be written out
    // or a change of it would go unnoticed.
    std::string out = std::string("encoding=") + reinterpret_cast<const char*>(document->encoding);
    if (const xmlDtd* type = document->intSubset) {
        out += " doctype=" + std::string(reinterpret_cast<const char*>(type->name)) + " " +
               reinterpret_cast<const char*>(type->SystemID);
    }
    DescribeElement(xmlDocGetRootElement(document), out);
    xmlFreeDoc(document);
    return out;
}

// Lists the values in a fixed order that the expected models below rely on: the archive ID is the
// eleventh number of a plotter and the number of files the twelfth. Reals are printed with six
// significant digits, so differences beyond that are not seen. The file's own path is left out,
// which lets a loaded configuration equal one built in memory.
std::string Describe(const TrendConfig& config) {
    std::ostringstream out;
    out << config.archivePath << "\n";
    for (const Plotter& plotter : config.plotters) {
        const PlotterParams& p = plotter.params;
        out << "plotter " << p.id.value << " " << p.timeUnit.value << " " << p.externalFill.value << " "
            << p.resolution.value << " " << p.operativeDepth.value << " " << p.maxOperativePoints.value << " "
            << p.archiveDepth.value << " " << p.maxArchivePoints.value << " " << p.savePeriod.value << " "
            << p.compressedArchive.value << " " << p.archiveId.value << " " << p.atFilesNumber.value << "\n";
        for (const PenParams& pen : plotter.pens) {
            // The brackets make an empty external type visible.
            out << "  pen " << pen.id.value << " " << pen.type.value << " " << pen.number.value << " "
                << pen.attribute.value << " " << pen.aperture.value << " [" << pen.externalType.value << "]\n";
        }
    }
    return out.str();
}

// Just the ID is marked as set; AddPlotter supplies the defaults for the rest.
PlotterParams PlotterRecord(std::uint16_t id) {
    PlotterParams params;
    params.id.Set(id);
    return params;
}

PenParams PenRecord(const char* type, std::uint16_t number, float aperture, const char* externalType) {
    PenParams pen;
    pen.type.Set(type);
    pen.number.Set(number);
    // Gives the pens different attributes without another parameter: number 12 gives 5, 32767
    // gives 0 and 1 gives 1.
    pen.attribute.Set(static_cast<std::uint16_t>(number % 7));
    pen.aperture.Set(aperture);
    pen.externalType.Set(externalType);
    return pen;
}

// Two plotters, one fed by a driver (whose pens keep their value types) and one by the controller.
TrendConfig TwoPlotters() {
    TrendConfig config;
    config.archivePath = "/gsw/архив";
    PlotterParams driver = PlotterRecord(3);
    driver.externalFill.Set(1);
    // Above 2147483647, so a signed conversion on the way out or in would show.
    driver.timeUnit.Set(4000000000u);
    driver.maxArchivePoints.Set(100000);
    driver.compressedArchive.Set(1);
    driver.atFilesNumber.Set(10);
    // The reference is used up before the second plotter is added, so it need not survive the list
    // growing.
    Plotter& first = config.AddPlotter(driver);
    PenParams a = PenRecord("ВА", 12, 0.125f, "VT_R4");
    // A very large real and, in the last pen, a very small one check that the text form of a real
    // comes back.
    PenParams b = PenRecord("РВ", 32767, 3.4028235e38f, "VT_UI2");
    first.AddPen(a);
    first.AddPen(b);
    PlotterParams controller = PlotterRecord(9);
    Plotter& second = config.AddPlotter(controller);
    PenParams c = PenRecord("ДВ", 1, 0.0001f, "");
    second.AddPen(c);
    return config;
}

TEST(TrendFileTest, WritesTheGoldenDocuments) {
    TrendConfig empty;
    EXPECT_EQ(Tree(CXML_Trends::Write(empty)), Tree(ReadFile(SourceDir + "/tests/golden/empty-model.xml")));

    TrendConfig seven;
    PlotterParams params = PlotterRecord(7);
    seven.AddPlotter(params);
    EXPECT_EQ(Tree(CXML_Trends::Write(seven)), Tree(ReadFile(SourceDir + "/tests/golden/plotter-without-pens.xml")));
}

TEST(TrendFileTest, WritesNoBlanksBetweenElements) {
    const std::string text = CXML_Trends::Write(TwoPlotters());
    // The search starts at the root element, because the declaration and the document type before
    // it stand on lines of their own.
    EXPECT_EQ(text.find(">\n<", text.find("<tamo_db")), std::string::npos);
    EXPECT_EQ(text.find("> <"), std::string::npos);
}

TEST(TrendFileTest, TwoPlottersAndThreePensComeBackAsWritten) {
    const TrendConfig written = TwoPlotters();
    TrendConfig read;
    // The document type is passed as text, so reading needs no file beside the XML.
    ASSERT_TRUE(CXML_Trends::Read(CXML_Trends::Write(written), DocumentType(), read));
    EXPECT_EQ(Describe(read), Describe(written));
}

TEST(TrendFileTest, TextsAreStoredInCodePage866) {
    const std::string text = CXML_Trends::Write(TwoPlotters());
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"cp866\"?>", 0), 0u);
    // The escapes are the code page 866 bytes of the letters. A hex escape runs on through every
    // hex digit that follows it; here the next character is "<", which ends it.
    EXPECT_NE(text.find("<item name=\"Type\">\x82\x80</item>"), std::string::npos); // ВА
    EXPECT_NE(text.find("<item name=\"Type\">\x90\x82</item>"), std::string::npos); // РВ
    EXPECT_NE(text.find("<item name=\"Type\">\x84\x82</item>"), std::string::npos); // ДВ
    EXPECT_NE(text.find("/gsw/\xA0\xE0\xE5\xA8\xA2"), std::string::npos);           // архив
}

TEST(TrendFileTest, ExternalTypeIsKeptOnlyForDriverPlotters) {
    TrendConfig config = TwoPlotters();
    // The second plotter is not fed by a driver, so this value must be gone after a write and a
    // read.
    config.plotters.back().pens.front().externalType.value = "VT_I4";
    TrendConfig read;
    ASSERT_TRUE(CXML_Trends::Read(CXML_Trends::Write(config), DocumentType(), read));
    EXPECT_EQ(read.plotters.front().pens.front().externalType.value, "VT_R4");
    EXPECT_EQ(read.plotters.back().pens.front().externalType.value, "");
}

const char* const Prologue = "<?xml version='1.0' encoding='cp866'?><!DOCTYPE tamo_db SYSTEM 'tamo_db.dtd'>";

std::string Document(const std::string& tables) {
    return std::string(Prologue) + "<tamo_db><process name='Trend Module'><tables>" + tables +
           "</tables></process></tamo_db>";
}

struct ReadCase {
    const char* name;
    std::string text;
    bool result;
    // What Describe must give after the read, also when the read fails.
    std::string model;
    std::string failure = {};
};

// The string_type attribute is required by the document type; a table without it is refused as a
// whole.
std::string Global(const char* path) {
    return std::string("<table name='Global Setup' string_type='g'><record><item name='Path To Archives'>") + path +
           "</item></record></table>";
}

TEST(TrendFileTest, ReadsByItemNames) {
    // The text of an untouched configuration: the default archive path and no plotters.
    const std::string defaults = "/gsw/atrends\n";
    // Items that a record lacks are read as 0, not as the defaults of a new plotter. Pens are
    // found through the table name in the plotter's record, and 65537 keeps its low 16 bits,
    // giving ID 1. A text that is malformed, invalid or has its own declarations leaves the
    // configuration untouched, but a valid one without the plotter table fails after the path was
    // taken, hence "/d". A foreign root passes the check against the document type and fails for
    // want of that table.
    const ReadCase cases[] = {
        {"items in another order, with extra attributes and items",
         Document(Global("/a") + "<table name='Plotters' string_type='p'><record><item name='Archive ID'>4</item>"
                                 "<item name='Pen Table Name' vt='VT_STRING'>Pen List 2</item><item name='x'>9</item>"
                                 "<item name='ID'>2</item></record></table>"
                                 "<table name='Pen List 2' string_type='q'><record><item name='Aperture'>1.5</item>"
                                 "<item name='Type'>\x84\x82</item></record></table>"),
         true, "/a\nplotter 2 0 0 0 0 0 0 0 0 0 4 0\n  pen 0 ДВ 0 0 1.5 []\n"},
        {"a plotter without items is skipped; an empty pen record is a pen of zeros",
         Document(Global("/b") + "<table name='Plotters' string_type='p'><record/><record><item name='ID'>5</item>"
                                 "<item name='Pen Table Name'>P</item></record></table>"
                                 "<table name='P' string_type='q'><record/></table>"),
         true, "/b\nplotter 5 0 0 0 0 0 0 0 0 0 0 0\n  pen 0  0 0 0 []\n"},
        {"the first of two tables of one name wins; 16-bit items keep their low bits",
         Document(Global("/c") + "<table name='Plotters' string_type='p'><record><item name='ID'>65537</item>"
                                 "<item name='Time Unit'>4294967295</item></record></table>"
                                 "<table name='Plotters' string_type='p'><record><item name='ID'>8</item>"
                                 "</record></table>"),
         true, "/c\nplotter 1 4294967295 0 0 0 0 0 0 0 0 0 0\n"},
        {"without the global table the plotters are read all the same",
         Document("<table name='Plotters' string_type='p'><record><item name='ID'>3</item></record></table>"), true,
         defaults + "plotter 3 0 0 0 0 0 0 0 0 0 0 0\n"},
        {"without the plotter table", Document(Global("/d")), false, "/d\n", "нет таблицы \"Plotters\""},
        {"not XML", "<tamo_db><process", false, defaults, "строка 1: нарушена разметка XML"},
        {"an element the document type does not know",
         Document(Global("/e") + "<table name='Plotters' string_type='p'><row/></table>"), false, defaults,
         "строка 1: содержимое не соответствует описанию типа документа tamo_db.dtd"},
        {"a table without its string type", Document("<table name='Plotters'/>"), false, defaults,
         "строка 1: содержимое не соответствует описанию типа документа tamo_db.dtd"},
        {"another root", std::string(Prologue) + "<process name='Trend Module'/>", false, defaults,
         "нет таблицы \"Plotters\""},
        {"declarations of its own",
         "<?xml version='1.0'?><!DOCTYPE tamo_db SYSTEM 'tamo_db.dtd' [<!ENTITY a 'x'>]><tamo_db><process "
         "name='n'><tables>" +
             Global("&a;") + "<table name='Plotters' string_type='p'/></tables></process></tamo_db>",
         false, defaults, "файл содержит собственные объявления (сущности), которые не допускаются"},
        {"an external entity",
         "<?xml version='1.0'?><!DOCTYPE tamo_db SYSTEM 'tamo_db.dtd' [<!ENTITY e SYSTEM "
         "'file:///etc/hostname'>]><tamo_db><process name='n'/></tamo_db>",
         false, defaults, "файл содержит собственные объявления (сущности), которые не допускаются"},
    };
    for (const ReadCase& c : cases) {
        TrendConfig config;
        // Starts empty, so the rows that succeed also check that no failure is reported.
        std::string failure;
        EXPECT_EQ(CXML_Trends::Read(c.text, DocumentType(), config, &failure), c.result) << c.name;
        EXPECT_EQ(Describe(config), c.model) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name << ": " << failure;
    }
}

// Gives each test its own program folder, with the document type in bin and an empty db where the
// trend file goes. Messages are recorded from before the first document exists.
class TrendDocumentTest : public testing::Test {
protected:
    TrendDocumentTest() {
        std::filesystem::create_directory(program_ / "bin");
        std::filesystem::create_directory(program_ / "db");
        std::filesystem::copy_file(SourceDir + "/tamo_db.dtd", program_ / "bin" / CheckXML_DTD_presence::DtdName);
        ui::SetMessageService(&messages_);
    }
    // The service is a member and dies with the fixture, so the global pointer is cleared first.
    ~TrendDocumentTest() override { ui::SetMessageService(nullptr); }

    // Each call makes a new document on the same paths, so a test can load what an earlier
    // document saved as a new start of the program would.
    TrendDocument Document() const { return TrendDocument(Bin(), Xml()); }
    std::string Bin() const { return (program_ / "bin").string(); }
    std::string Xml() const { return program_.File("db/trendcfg.xml"); }

    testing_peers::TemporaryFolder program_;
    ui::ScriptedMessageService messages_;
};

TEST_F(TrendDocumentTest, SavesBesideItsDocumentTypeAndLoadsBack) {
    TrendDocument document = Document();
    document.Config() = TwoPlotters();
    // The assignment above replaced the whole configuration, its path included, so the path is put
    // back before saving.
    document.Config().xmlPath = Xml();
    document.SetModified();
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(document.IsModified());
    // Nothing had put a document type into db; Save brought it there from bin.
    EXPECT_EQ(ReadFile(program_ / "db" / "tamo_db.dtd"), DocumentType());

    TrendDocument again = Document();
    again.Load();
    EXPECT_EQ(Describe(again.Config()), Describe(TwoPlotters()));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TrendDocumentTest, ADocumentTypeBesideTheFileStaysAsItIs) {
    // The added comment tells this file apart from the one in bin, so an overwrite would be
    // noticed.
    WriteFile(program_ / "db" / "tamo_db.dtd", DocumentType() + "<!-- the site's own -->\n");
    TrendDocument document = Document();
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(ReadFile(program_ / "db" / "tamo_db.dtd"), DocumentType() + "<!-- the site's own -->\n");
}

// A refused save must not pass for a done one: the file stays as it was and the changes stay marked, so that
// closing still asks.
TEST_F(TrendDocumentTest, ASaveWithoutTheDocumentTypeFailsAndLeavesTheFile) {
    WriteFile(Xml(), "previous contents");
    // db has no document type either, so Save has nowhere to take one from and must stop before it
    // touches the trend file.
    std::filesystem::remove(program_ / "bin" / CheckXML_DTD_presence::DtdName);
    TrendDocument document = Document();
    document.SetModified();
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadFile(Xml()), "previous contents");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "\"Ошибка инсталляции!\nНе найден файл 'tamo_db.dtd'!\nПереустановите программу!\"");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Exclamation);
}

// The temporary file beside a file of the longest name the system takes cannot be made, whoever runs the test.
TEST_F(TrendDocumentTest, AFailedWriteIsReportedAndLeavesTheFile) {
    // The name comes to 254 characters, just within the usual limit of 255, so a longer temporary
    // name beside it is not possible.
    const std::string xml = program_.File("db/" + std::string(250, 'x') + ".xml");
    WriteFile(xml, "previous contents");
    TrendDocument document(Bin(), xml);
    document.SetModified();
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadFile(xml), "previous contents");
    ASSERT_EQ(messages_.shown.size(), 1u);
    // Compares the beginning alone; what follows it is left open.
    EXPECT_EQ(messages_.shown[0].text.rfind("Не удалось сохранить файл '" + xml + "'.", 0), 0u);
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Error);
}

// A file damaged by one byte does not load: the user is told why, the defaults stand, and a save never writes
// over the file unless the user agrees.
TEST_F(TrendDocumentTest, AFileThatDoesNotLoadIsReportedAndReplacedOnlyWhenTheUserAgrees) {
    std::string damaged = CXML_Trends::Write(TwoPlotters());
    damaged[damaged.find("<tables>") + 1] = 'x';
    WriteFile(Xml(), damaged);
    TrendDocument document = Document();
    document.Load();
    EXPECT_EQ(Describe(document.Config()), "/gsw/atrends\n");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Файл '" + Xml() +
                                           "' не прочитан: строка 3: нарушена разметка XML.\nОткрыта пустая "
                                           "конфигурация; файл не будет перезаписан без вашего согласия.");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(document.LoadFailure(), "строка 3: нарушена разметка XML");

    document.SetModified();
    // Answers the question that Save asks because the load failed. With No, the file keeps its
    // damaged bytes and the changes stay marked.
    messages_.answers = {ui::MessageAnswer::No};
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadFile(Xml()), damaged);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1].text.rfind("Файл '" + Xml() +
                                                "' не был прочитан: строка 3: нарушена разметка "
                                                "XML.\nЗаменить его текущей конфигурацией?",
                                            0),
              0u);

    messages_.answers = {ui::MessageAnswer::Yes};
    EXPECT_TRUE(document.Save());
    EXPECT_FALSE(document.IsModified());
    // Once the file is replaced the failure is forgotten, since the file now holds what the
    // document holds.
    EXPECT_TRUE(document.LoadFailure().empty());
    EXPECT_EQ(ReadFile(Xml()), CXML_Trends::Write(document.Config()));
}

TEST_F(TrendDocumentTest, AFileThatCannotBeReadIsReportedInRussian) {
    // A folder in the file's place cannot be read as a file by any user, so the result does not
    // depend on the rights of whoever runs the test.
    std::filesystem::create_directories(Xml());
    TrendDocument document = Document();
    document.Load();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(document.LoadFailure(), "это папка, а не файл");
}

TEST_F(TrendDocumentTest, AMissingFileLeavesTheDefaults) {
    TrendDocument document = Document();
    document.Load();
    EXPECT_EQ(Describe(document.Config()), "/gsw/atrends\n");
    EXPECT_FALSE(document.IsModified());
    // A missing file is no failure, unlike one that cannot be read: nothing is reported and no
    // reason is kept.
    EXPECT_TRUE(document.LoadFailure().empty());
    EXPECT_TRUE(messages_.shown.empty());
}

} // namespace
} // namespace curvesheet
