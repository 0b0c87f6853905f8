/*
 * Converts a trend configuration to and from its XML file, and reports what went wrong on the way.
 * Save asks the document type check first, has Write build the whole text in memory and then hands
 * it to the file writer. Load reads the file and a document type, and Read validates the one
 * against the other before it fills the configuration. Plotters are records of one table, while
 * the pens of each plotter sit in a table of their own, tied to the plotter by the name in its
 * "Pen Table Name" item. ReadWholeFile leaves its reason in errno, which Load must look at before
 * other calls change it.
 */
#include "curvesheet/CXML_Trends.h"

#include "curvesheet/CXML_Maker.h"
#include "curvesheet/FieldRules.h"
#include "platform/ui/MessageService.h"
#include "platform/win/SafeFileWrite.h"
#include "platform/win/SystemErrorText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>

namespace curvesheet {
namespace {

constexpr const char* SaveFailed = "Не удалось сохранить файл '%1'.";

// The space at the end belongs to the table name: plotter 3 gets "Pen List 3".
constexpr const char* PenTableFormat = "Pen List ";

// One field as the file describes it to its readers. A null size leaves the size attribute out, as
// for the numeric types.
struct Declared {
    const char* name;
    const char* type;
    const char* size;
};

constexpr std::array<Declared, 1> GlobalDeclarations{{{"Path To Archives", "VT_STRING", "200"}}};
// The names here, in AppendPlotter and in ReadPlotter have to agree letter for letter: an item
// whose name differs is read as absent, so its field becomes 0 or empty without an error.
constexpr std::array<Declared, 13> PlotterDeclarations{{{"ID", "VT_UI2", nullptr},
                                                        {"Time Unit", "VT_UI4", nullptr},
                                                        {"Pen Table Name", "VT_STRING", "20"},
                                                        {"External Fill", "VT_BOOL", nullptr},
                                                        {"Resolution", "VT_UI4", nullptr},
                                                        {"Operative Depth", "VT_UI4", nullptr},
                                                        {"Max Operative Points", "VT_UI4", nullptr},
                                                        {"Archive Depth", "VT_UI4", nullptr},
                                                        {"Max Archive Points", "VT_UI4", nullptr},
                                                        {"Save Period", "VT_UI4", nullptr},
                                                        {"Compressed Archive", "VT_BOOL", nullptr},
                                                        {"Archive ID", "VT_UI4", nullptr},
                                                        {"AT Files Number", "VT_UI2", nullptr}}};
constexpr std::array<Declared, 7> PenDeclarations{{{"ID", "VT_UI2", nullptr},
                                                   {"Type", "VT_STRING", "3"},
                                                   {"Number", "VT_UI2", nullptr},
                                                   {"Attribute", "VT_UI2", nullptr},
                                                   {"Aperture", "VT_R4", nullptr},
                                                   {"External Type", "VT_STRING", "20"},
                                                   {"External String Size", "VT_UI2", nullptr}}};

// The name is unique only as long as the plotter ids are, because FindTableByName returns the
// first table with a matching name.
std::string PenTableName(std::uint16_t plotterId) {
    return PenTableFormat + std::to_string(plotterId);
}

// std::to_chars gives the shortest text that reads back as the same float and ignores the locale,
// so 0.1f is written as 0.1 with a point. It adds no terminating zero, hence the string is built
// up to result.ptr.
std::string RealText(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The array length is a template parameter so that the global, plotter and pen lists, all of
// different sizes, share this one function.
template <std::size_t N>
void AppendStringType(CXML_Maker& maker, xmlNode* types, const char* name, const std::array<Declared, N>& elements) {
    xmlNode* type = maker.AppendElement(types, "string_type", {{"name", name}});
    for (const Declared& element : elements) {
        CXML_Maker::Attributes attributes{{"name", element.name}, {"type", element.type}};
        if (element.size != nullptr) {
            attributes.emplace_back("size", element.size);
        }
        maker.AppendElement(type, "element", attributes);
    }
}

// stringType has to be one of the names Write passes to AppendStringType, as it is the link from a
// table to the description of its fields.
xmlNode* AppendTable(CXML_Maker& maker, xmlNode* tables, const std::string& name, const char* stringType) {
    return maker.AppendElement(tables, "table", {{"name", name}, {"string_type", stringType}});
}

void AppendItem(CXML_Maker& maker, xmlNode* record, const char* name, const std::string& value) {
    CXML_Maker::SetText(maker.AppendElement(record, "item", {{"name", name}}), value);
}

// Writes a plotter in two places: its parameters as a record of the "Plotters" table, and its pens
// as a new table beside it. The same penTable string goes into the record and names the table,
// which is what lets ReadPlotter join them again.
void AppendPlotter(CXML_Maker& maker, xmlNode* plotters, xmlNode* tables, const Plotter& plotter) {
    const PlotterParams& p = plotter.params;
    const std::string penTable = PenTableName(p.id.value);
    xmlNode* record = maker.AppendElement(plotters, "record");
    AppendItem(maker, record, "ID", std::to_string(p.id.value));
    AppendItem(maker, record, "Time Unit", std::to_string(p.timeUnit.value));
    AppendItem(maker, record, "External Fill", std::to_string(p.externalFill.value));
    AppendItem(maker, record, "Pen Table Name", penTable);
    AppendItem(maker, record, "Resolution", std::to_string(p.resolution.value));
    AppendItem(maker, record, "Operative Depth", std::to_string(p.operativeDepth.value));
    AppendItem(maker, record, "Max Operative Points", std::to_string(p.maxOperativePoints.value));
    AppendItem(maker, record, "Archive Depth", std::to_string(p.archiveDepth.value));
    AppendItem(maker, record, "Max Archive Points", std::to_string(p.maxArchivePoints.value));
    AppendItem(maker, record, "Save Period", std::to_string(p.savePeriod.value));
    AppendItem(maker, record, "Compressed Archive", std::to_string(p.compressedArchive.value));
    AppendItem(maker, record, "AT Files Number", std::to_string(p.atFilesNumber.value));
    AppendItem(maker, record, "Archive ID", std::to_string(p.archiveId.value));

    // The table is created even for a plotter without pens, so the name in the record always leads
    // somewhere.
    xmlNode* pens = AppendTable(maker, tables, penTable, "Pen Parameters");
    for (const PenParams& pen : plotter.pens) {
        xmlNode* penRecord = maker.AppendElement(pens, "record");
        AppendItem(maker, penRecord, "ID", std::to_string(pen.id.value));
        AppendItem(maker, penRecord, "Type", pen.type.value);
        AppendItem(maker, penRecord, "Number", std::to_string(pen.number.value));
        AppendItem(maker, penRecord, "Attribute", std::to_string(pen.attribute.value));
        AppendItem(maker, penRecord, "Aperture", RealText(pen.aperture.value));
        // The external type is kept only for an externally filled plotter. In other cases the item
        // is left out, and after the next load the field is empty.
        if (p.externalFill.value == 1 && !pen.externalType.value.empty()) {
            AppendItem(maker, penRecord, "External Type", pen.externalType.value);
        }
    }
}

// The value of the first item of that name; an absent item reads as empty, which every number reads as 0.
class ItemReader {
public:
    // The items are gathered once and then searched for each field. They point into the maker's
    // tree, so a reader must not outlive the maker or its next Parse.
    explicit ItemReader(xmlNode* record) : items_(CXML_Maker::Descendants(record, "item")) {}

    bool Empty() const { return items_.empty(); }
    // When a name occurs twice in a record, the first item wins.
    std::string Text(const char* name) const {
        const xmlNode* item = CXML_Maker::FindNodeByName(items_, name);
        return item == nullptr ? std::string() : CXML_Maker::Text(item);
    }
    // Integers keep the low bits of a larger number, as a 16-bit field keeps the low 16 of 65537.
    template <typename Integer>
    requires std::is_integral_v<Integer>
    void Read(const char* name, Integer& value) const { value = static_cast<Integer>(IntegerValue(Text(name))); }
    void Read(const char* name, float& value) const { value = static_cast<float>(RealValue(Text(name))); }
    void Read(const char* name, std::string& value) const { value = Text(name); }

private:
    std::vector<xmlNode*> items_;
};

// A pen saved without "External Type" comes back with that field empty, as any absent item does.
PenParams ReadPen(xmlNode* record) {
    const ItemReader items(record);
    PenParams pen;
    items.Read("ID", pen.id.value);
    items.Read("Type", pen.type.value);
    items.Read("Number", pen.number.value);
    items.Read("Attribute", pen.attribute.value);
    items.Read("Aperture", pen.aperture.value);
    items.Read("External Type", pen.externalType.value);
    return pen;
}

// Gives nothing for a record without items, which Read then skips, so an empty record does not
// become a plotter full of zeros.
std::optional<Plotter> ReadPlotter(const CXML_Maker& maker, xmlNode* record) {
    const ItemReader items(record);
    if (items.Empty()) {
        return std::nullopt;
    }
    Plotter plotter;
    PlotterParams& p = plotter.params;
    items.Read("ID", p.id.value);
    items.Read("Time Unit", p.timeUnit.value);
    items.Read("External Fill", p.externalFill.value);
    items.Read("Resolution", p.resolution.value);
    items.Read("Operative Depth", p.operativeDepth.value);
    items.Read("Max Operative Points", p.maxOperativePoints.value);
    items.Read("Archive Depth", p.archiveDepth.value);
    items.Read("Max Archive Points", p.maxArchivePoints.value);
    items.Read("Save Period", p.savePeriod.value);
    items.Read("Compressed Archive", p.compressedArchive.value);
    items.Read("AT Files Number", p.atFilesNumber.value);
    items.Read("Archive ID", p.archiveId.value);
    const std::string penTable = items.Text("Pen Table Name");
    // The pen table is looked up by the name stored in the record, not by one worked out from the
    // id, so a file may name its tables freely. An empty name or a missing table gives a plotter
    // without pens.
    if (xmlNode* pens = penTable.empty() ? nullptr : maker.FindTableByName(penTable)) {
        for (xmlNode* penRecord : CXML_Maker::Descendants(pens, "record")) {
            plotter.pens.push_back(ReadPen(penRecord));
        }
    }
    return plotter;
}

// Returns the bytes unchanged, or nothing with the reason in errno.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    // The C library's open, so that errno says why a file cannot be read.
    std::error_code error;
    // Some systems let a directory be opened as a file and fail only at the first read, so it is
    // detected here and given its own errno.
    if (std::filesystem::is_directory(path, error)) {
        errno = EISDIR;
        return std::nullopt;
    }
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // For an empty file this sets the fail bit of bytes and not of file, so the result is an empty
    // string and not a failure; the XML parser then refuses it.
    bytes << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

} // namespace

// The order of the calls is the order in the file: field descriptions first, then the tables, with
// "Global Setup" and "Plotters" ahead of the pen tables.
std::string CXML_Trends::Write(const TrendConfig& config) {
    CXML_Maker maker("tamo_db", CheckXML_DTD_presence::DtdName);
    xmlNode* process =
        maker.AppendElement(xmlDocGetRootElement(maker.Document()), "process", {{"name", "Trend Module"}});
    xmlNode* types = maker.AppendElement(process, "string_types");
    AppendStringType(maker, types, "Global Parameters", GlobalDeclarations);
    AppendStringType(maker, types, "Plotter Parameters", PlotterDeclarations);
    AppendStringType(maker, types, "Pen Parameters", PenDeclarations);

    xmlNode* tables = maker.AppendElement(process, "tables");
    xmlNode* global = maker.AppendElement(AppendTable(maker, tables, "Global Setup", "Global Parameters"), "record");
    AppendItem(maker, global, "Path To Archives", config.archivePath);
    xmlNode* plotters = AppendTable(maker, tables, "Plotters", "Plotter Parameters");
    for (const Plotter& plotter : config.plotters) {
        // Each call adds a record to plotters and a table to tables, so the pen tables follow
        // "Plotters" in the order of the configuration.
        AppendPlotter(maker, plotters, tables, plotter);
    }
    return maker.Serialize(Encoding);
}

// Plotters are added to those config already holds, so the caller passes a configuration whose
// list is empty if it wants just the file's. The global table may be absent, but without
// "Plotters" the read fails. failure may be null when the caller needs no reason.
bool CXML_Trends::Read(std::string_view text, std::string_view documentType, TrendConfig& config,
                       std::string* failure) {
    CXML_Maker maker("tamo_db", CheckXML_DTD_presence::DtdName);
    if (!maker.Parse(text, documentType)) {
        if (failure != nullptr) {
            *failure = maker.Failure();
        }
        return false;
    }
    if (xmlNode* global = maker.FindTableByName("Global Setup")) {
        const auto records = CXML_Maker::Descendants(global, "record");
        if (!records.empty()) {
            const ItemReader items(records.front());
            // A missing table, record or item list leaves the archive path as the caller set it.
            if (!items.Empty()) {
                items.Read("Path To Archives", config.archivePath);
            }
        }
    }
    xmlNode* plotters = maker.FindTableByName("Plotters");
    if (plotters == nullptr) {
        if (failure != nullptr) {
            *failure = "нет таблицы \"Plotters\"";
        }
        return false;
    }
    for (xmlNode* record : CXML_Maker::Descendants(plotters, "record")) {
        if (auto plotter = ReadPlotter(maker, record)) {
            config.plotters.push_back(std::move(*plotter));
        }
    }
    return true;
}

// Returns true only when the file has been written. A failed write is shown to the user here, so
// the caller need not report it again.
bool CXML_Trends::Save(const TrendConfig& config, const CheckXML_DTD_presence& check) {
    if (!check.Check()) {
        return false;
    }
    if (!win::WriteFileSafely(config.xmlPath, Write(config))) {
        // Taken at once, because building the message and showing it may change errno.
        const int error = errno;
        std::string text = SaveFailed;
        text.replace(text.find("%1"), 2, config.xmlPath);
        ui::GetMessageService().Show(text + "\n" + win::SystemErrorText(error), "", ui::MessageIcon::Error);
        return false;
    }
    return true;
}

// Tells a file that does not exist from one that cannot be used, and gives a reason only for the
// second.
CXML_Trends::LoadResult CXML_Trends::Load(TrendConfig& config, const CheckXML_DTD_presence& check) {
    // Unlike in Save, the answer does not stop the work: the lookup below decides for itself
    // whether a document type can be found.
    check.Check();
    const auto text = ReadWholeFile(config.xmlPath);
    if (!text) {
        // errno still holds what ReadWholeFile left. ENOENT means there is no file yet; a
        // directory, a refused access or another error counts as damaged.
        if (errno == ENOENT) {
            return {LoadOutcome::Missing, {}};
        }
        return {LoadOutcome::Damaged, win::SystemErrorText(errno)};
    }
    // The document type beside the file is the one it names; the program's own stands in when that one is
    // missing or unreadable.
    const std::filesystem::path beside =
        std::filesystem::path(config.xmlPath).parent_path() / CheckXML_DTD_presence::DtdName;
    // For ./trendcfg.xml this is the document type file in the current directory.
    auto documentType = ReadWholeFile(beside.string());
    if (!documentType) {
        documentType = ReadWholeFile(check.ProgramDtdPath());
    }
    if (!documentType) {
        return {LoadOutcome::Damaged,
                std::string("не найдено описание типа документа ") + CheckXML_DTD_presence::DtdName};
    }
    std::string failure;
    // Bad markup, a mismatch with the document type and a missing "Plotters" table all end here,
    // told apart by the text in failure.
    if (!Read(*text, *documentType, config, &failure)) {
        return {LoadOutcome::Damaged, failure};
    }
    return {LoadOutcome::Loaded, {}};
}

} // namespace curvesheet
