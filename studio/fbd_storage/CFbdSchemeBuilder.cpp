/*
 * Keeps a scheme file as a table database and builds the scheme's elements and connecting lines
 * from its rows. Open checks the format version, opens the tables, loads the properties, elements,
 * lines and the rows they own, then repairs or removes inconsistent lines, and only then starts
 * the undo histories. Create makes a new file and its tables instead. The database tables and the
 * objects in elements_ and connections_ describe the same scheme, so rows that find no owner are
 * deleted from the tables as well. A read-only builder has no undo histories and refuses to create
 * or save.
 */
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include "common/Logs.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/win/LittleEndian.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/FbdElementClasses.h"
#include "studio/fbd_storage/FbdOwnedTables.h"
#include "studio/fbd_storage/FbdRowTemplates.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace studio {

using namespace fbdformat;

namespace {

// The tables the scheme's undo history covers: the properties, every element table and the rows they own.
constexpr int32_t SchemeHistoryTables[] = {
    FbdProperties,     FbdFunctionKind,        FbdVariableKind,      FbdConstantKind,   FbdCommentKind,
    FbdExitKind,       FbdMessageKind,         FbdProcedureCallKind, FbdSequenceOpKind, FbdDataArrayKind,
    FbdVariableDAKind, FbdConditionalOpKind,   FbdBlockOrderKind,    FbdConnectionKind, FbdConnectionPointKind,
    FbdContactKind,    FbdDataArrayNumberKind, FbdBreakKind,         FbdExpressionKind,
};

// The order counts: a table's place in this list, plus one, is the slot of its undo history in
// histories_.
constexpr int32_t DictionaryTables[] = {FbdDictionaryVariableKind, FbdDictionaryConstantKind, FbdDictionaryArgumentKind,
                                        FbdDictionaryReturnKind};

// The arguments go straight to snprintf, so they must match the pattern and be plain values, not
// std::string. Text beyond 255 bytes is cut off.
template <typename... Args> std::string Format(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

// The base class is initialized first, so the message is put together before the name is moved
// into fileName_.
CFbdSchemeBuilder::FileNotFound::FileNotFound(std::string fileName)
    : Error("the scheme file cannot be opened: " + fileName), fileName_(std::move(fileName)) {}

CFbdSchemeBuilder::FileFormatError::FileFormatError() : Error("the scheme file is damaged") {}

CFbdSchemeBuilder::FileVersionError::FileVersionError(int32_t version)
    : Error("the scheme file has the format version " + std::to_string(version)), version_(version) {}

void CFbdSchemeBuilder::WriteToFbdLog(std::string_view text) {
    common::WriteFbdLog(text);
}

// The file is not opened here; its name is only kept for Create or Open. The properties start with
// default values, so they can be read before either call.
CFbdSchemeBuilder::CFbdSchemeBuilder(std::string fileName, bool readOnly, CFbdTypeConverter converter, LogSink log)
    : fileName_(std::move(fileName)), readOnly_(readOnly), database_(SchemeDefinitions()),
      properties_(NewSchemeProperties()), converter_(std::move(converter)), log_(std::move(log)) {}

// Clears explicitly so that the lines go before the elements, whatever order the members are
// declared in.
CFbdSchemeBuilder::~CFbdSchemeBuilder() {
    ClearElements();
}

bool CFbdSchemeBuilder::Create() {
    // The read-only check comes first, so a read-only builder never gets as far as making a file.
    if (readOnly_ || !CreateSchemeFile(database_, fileName_))
        return false;
    properties_ = NewSchemeProperties();
    for (const FbdTableDefinition& table : FbdTableDefinitions())
        tables_[table.instance] = database_.OpenTable(SchemeGroup, table.instance);
    // The histories attach to tables by instance, so this waits until all of them exist.
    CreateUndoHistories();
    return true;
}

// Reads only the version from the properties row, so a caller can turn a file away before its
// other tables are interpreted. A file that won't open throws FileNotFound; a missing properties
// table or a version value that is absent or not four bytes long throws FileFormatError.
int32_t CFbdSchemeBuilder::OpenVersioned(tablestore::TableStoreDb& store, const std::string& path) {
    if (!store.Open(path))
        throw FileNotFound(path);
    const tablestore::TableStoreTable* properties = store.OpenTable(SchemeGroup, FbdProperties);
    if (properties == nullptr)
        throw FileFormatError();
    const auto version =
        properties->GetValue(PropertiesRecordId, SchemeTable(FbdProperties).FindField(FbdField::FBDSchemeVersion)->id);
    if (!version || version->size() != sizeof(int32_t))
        throw FileFormatError();
    // The number is stored low byte first: the bytes 2, 0, 0, 0 give 2 on any machine.
    return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(version->data()));
}

// Failures leave as exceptions, so the result is never false.
bool CFbdSchemeBuilder::Open() {
    const int32_t version = OpenVersioned(database_, fileName_);
    // Only the exact version is accepted; older and newer files are both refused, with the number
    // found carried in the exception.
    if (version != SchemeVersion)
        throw FileVersionError(version);
    tables_[FbdProperties] = database_.OpenTable(SchemeGroup, FbdProperties);
    OpenSchemeTables();
    Load();
    // Comes after Load, which may delete orphan rows and faulty lines, so that these repairs
    // precede the start of the undo history.
    CreateUndoHistories();
    return true;
}

// The kind is a template argument, so the tables are opened one by one instead of in a loop over
// numbers. The properties table is not among them because Open has already fetched it.
void CFbdSchemeBuilder::OpenSchemeTables() {
    OpenTableHlp<FbdFunctionKind>(database_, tables_[FbdFunctionKind], readOnly_);
    OpenTableHlp<FbdVariableKind>(database_, tables_[FbdVariableKind], readOnly_);
    OpenTableHlp<FbdConstantKind>(database_, tables_[FbdConstantKind], readOnly_);
    OpenTableHlp<FbdExpressionKind>(database_, tables_[FbdExpressionKind], readOnly_);
    OpenTableHlp<FbdCommentKind>(database_, tables_[FbdCommentKind], readOnly_);
    OpenTableHlp<FbdExitKind>(database_, tables_[FbdExitKind], readOnly_);
    OpenTableHlp<FbdMessageKind>(database_, tables_[FbdMessageKind], readOnly_);
    OpenTableHlp<FbdProcedureCallKind>(database_, tables_[FbdProcedureCallKind], readOnly_);
    OpenTableHlp<FbdSequenceOpKind>(database_, tables_[FbdSequenceOpKind], readOnly_);
    OpenTableHlp<FbdDataArrayKind>(database_, tables_[FbdDataArrayKind], readOnly_);
    OpenTableHlp<FbdVariableDAKind>(database_, tables_[FbdVariableDAKind], readOnly_);
    OpenTableHlp<FbdConditionalOpKind>(database_, tables_[FbdConditionalOpKind], readOnly_);
    OpenTableHlp<FbdBlockOrderKind>(database_, tables_[FbdBlockOrderKind], readOnly_);
    OpenTableHlp<FbdConnectionKind>(database_, tables_[FbdConnectionKind], readOnly_);
    OpenTableHlp<FbdConnectionPointKind>(database_, tables_[FbdConnectionPointKind], readOnly_);
    OpenTableHlp<FbdContactKind>(database_, tables_[FbdContactKind], readOnly_);
    OpenTableHlp<FbdDataArrayNumberKind>(database_, tables_[FbdDataArrayNumberKind], readOnly_);
    OpenTableHlp<FbdBreakKind>(database_, tables_[FbdBreakKind], readOnly_);
    OpenTableHlp<FbdDictionaryVariableKind>(database_, tables_[FbdDictionaryVariableKind], readOnly_);
    OpenTableHlp<FbdDictionaryConstantKind>(database_, tables_[FbdDictionaryConstantKind], readOnly_);
    OpenTableHlp<FbdDictionaryArgumentKind>(database_, tables_[FbdDictionaryArgumentKind], readOnly_);
    OpenTableHlp<FbdDictionaryReturnKind>(database_, tables_[FbdDictionaryReturnKind], readOnly_);
}

// The order matters. The properties are handed to every element and line as it is loaded, owned
// rows need their owners in place, and the repair needs the contacts and route points those rows
// bring.
void CFbdSchemeBuilder::Load() {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(SchemeTable(FbdProperties).recordSize));
    if (!Table(FbdProperties)->ReadRow(PropertiesRecordId, bytes))
        throw FileFormatError();
    properties_ = FbdRecord(SchemeTable(FbdProperties), bytes);
    // The pointer argument only carries the class type into the lambda; its value is not used.
    ForEachElementClass([this]<typename Class>(Class*) {
        LoadDataTableHlp<Class::kind, typename Class::Type>(Table(Class::kind), elements_, properties_);
    });
    LoadDataTableHlp<FbdConnectionKind, CFBDConnection>(Table(FbdConnectionKind), connections_, properties_);
    LoadOwnedRows();
    RepairConnections();
}

void CFbdSchemeBuilder::LoadOwnedRows() {
    for (const FbdOwnedTable& owned : FbdOwnedTables) {
        tablestore::TableStoreTable* table = Table(owned.instance);
        if (table == nullptr)
            continue;
        // Orphans are gathered first and deleted in one call, so the table is not changed while
        // its rows are being gone through. A row counts as an orphan when its owner is missing and
        // also when the owner refuses it.
        std::vector<int32_t> orphans;
        for (const FbdRecord& row : ReadTableRecords<FileFormatError>(*table)) {
            if (!AttachOwnedRow(owned, row))
                orphans.push_back(row.RecordId());
        }
        DeleteRows(owned.instance, orphans);
    }
    // Sorting waits until every number row has been attached to its array.
    for (const auto& [key, element] : elements_) {
        if (key.kind == FbdDataArrayKind)
            static_cast<CFBDElemDataArray&>(*element).SortNumbers();
    }
}

// Hands a row to its owner: a route point to a line, a number to a data array, a contact to any
// other element. Lines are found by id alone, elements by kind and id together. False tells
// LoadOwnedRows to delete the row.
bool CFbdSchemeBuilder::AttachOwnedRow(const FbdOwnedTable& table, const FbdRecord& row) {
    const int32_t owner = RowOwner(table, row);
    if (table.ownerKind == FbdConnectionKind) {
        const auto line = connections_.find(owner);
        return line != connections_.end() && line->second->AddPoint(row);
    }
    const auto element = elements_.find({table.ownerKind, owner});
    if (element == elements_.end())
        return false;
    if (table.ownerKind == FbdDataArrayKind)
        return static_cast<CFBDElemDataArray&>(*element->second).AddNumberRow(row);
    // The contact is given a pointer to its element, which owns it from here on.
    element->second->AddContact(std::make_unique<CFBDContact>(element->second.get(), row));
    return true;
}

void CFbdSchemeBuilder::RepairConnections() {
    // The ids are copied first because RemoveElement may change connections_, which would upset a
    // loop running over it directly.
    std::vector<int32_t> ids;
    for (const auto& entry : connections_)
        ids.push_back(entry.first);
    for (const int32_t id : ids) {
        if (!RepairConnection(*connections_.at(id)))
            RemoveElement(FbdConnectionKind, id);
    }
}

// False means the line must be removed: an end is missing, the contact types do not go together,
// or there are fewer than two points. Points out of order and slanted runs are only logged, and
// the line is kept.
bool CFbdSchemeBuilder::RepairConnection(CFBDConnection& line) {
    const int32_t id = line.GetId();
    CFBDElement* source = FindElement(line.GetSourceKind(), line.GetSourceId());
    CFBDElement* destination = FindElement(line.GetDestinationKind(), line.GetDestinationId());
    if (source == nullptr || destination == nullptr) {
        log_(Format("Линия %d соединяет несуществующие элементы - удалена.", id));
        return false;
    }
    // The flag tells the side: false asks for the source's output contact, true for the
    // destination's input contact.
    if (converter_.RefusesLoadedLine(source->GetContactType(line.GetOutputNumber(), false),
                                     destination->GetContactType(line.GetInputNumber(), true))) {
        log_(Format("Линия %d соединяет контакты с различными типами - удалена.", id));
        return false;
    }
    line.SetSource(source);
    line.SetDestination(destination);
    const std::vector<CFBDConnection::RoutePoint>& points = line.GetPoints();
    if (points.empty()) {
        log_(Format("Линия %d не имеет точек - удалена", id));
        return false;
    }
    if (points.size() == 1) {
        log_(Format("Линия %d имеет одну точеку - удалена", id));
        return false;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CFBDConnection::RoutePoint& earlier = points[i - 1];
        const CFBDConnection::RoutePoint& later = points[i];
        // The numbers must rise strictly, so two points with the same number are reported too.
        if (earlier.number >= later.number)
            log_(Format("Линия %d неправильный порядок точек %d[%d] и %d[%d].", id, earlier.id, earlier.number,
                        later.id, later.number));
        // A straight run keeps x or y: (10,5) to (10,40) passes, while (10,5) to (30,40) changes
        // both and is logged.
        if (earlier.x != later.x && earlier.y != later.y)
            log_(Format("Линия %d кривая %d[%d](%d,%d)-%d[%d](%d,%d).", id, earlier.id, earlier.number, earlier.x,
                        earlier.y, later.id, later.number, later.x, later.y));
    }
    // The line is attached only after every check that can reject it, so neither element is left
    // pointing to a line about to be removed.
    source->AttachConnection(&line, static_cast<uint32_t>(line.GetOutputNumber()), false);
    destination->AttachConnection(&line, static_cast<uint32_t>(line.GetInputNumber()), true);
    // The ends are then moved onto the contacts, so stored coordinates that do not match the
    // elements' positions are corrected.
    const FbdPoint start = source->GetContactPoint(line.GetOutputNumber(), false);
    const FbdPoint end = destination->GetContactPoint(line.GetInputNumber(), true);
    line.MoveStartTo(start.x, start.y, line.IsOutputInverted());
    line.MoveEndTo(end.x, end.y, line.IsInputInverted());
    return true;
}

// Ties a comment to the container block its position falls in. The blocks' own levels must be
// settled beforehand, since the comment's level is taken from them.
void CFbdSchemeBuilder::LinkComments() {
    for (const auto& [commentKey, comment] : elements_) {
        if (commentKey.kind != FbdCommentKind)
            continue;
        const int32_t x = comment->GetX();
        const int32_t y = comment->GetY();
        for (const auto& [blockKey, block] : elements_) {
            if (!IsContainerKind(blockKey.kind) || !block->HitTest(x, y))
                continue;
            comment->SetLevel(block->GetLevel() + 1);
            // Only a conditional block has a second section, which includes the divider itself:
            // with the divider at 100, y = 99 gives section 0 and y = 100 gives 1. Other
            // containers give 0.
            const int32_t section =
                blockKey.kind == FbdConditionalOpKind && y >= static_cast<CFBDElemConditionalOp&>(*block).GetDividerY()
                    ? 1
                    : 0;
            comment->SetContainer(blockKey.kind, blockKey.id, section);
            // Writes the new level and container back to the comment's row, so that the table
            // agrees with the object.
            UpdateElement(FbdCommentKind, commentKey.id, RowOnly);
        }
    }
}

void CFbdSchemeBuilder::ClearElements() {
    // Lines hold plain pointers to their source and destination elements, so they are destroyed
    // while those still exist.
    connections_.clear();
    elements_.clear();
}

bool CFbdSchemeBuilder::Save() {
    return !readOnly_ && database_.Save();
}

bool CFbdSchemeBuilder::SaveAs(const std::string& path) {
    return !readOnly_ && database_.SaveAs(path);
}

// Changes to properties_ reach the database only through this call, and the file only with a later
// Save. Without an open properties table nothing happens.
void CFbdSchemeBuilder::SaveSchemeProperties() {
    if (tablestore::TableStoreTable* table = Table(FbdProperties))
        table->SetTableRowData(PropertiesRecordId, properties_.Bytes());
}

void CFbdSchemeBuilder::CreateUndoHistories() {
    if (readOnly_)
        return;
    // Drops earlier histories, so a repeated call does not push the new ones into the wrong slots.
    histories_.clear();
    // One history covers all these tables, so that an element and the rows it owns can be undone
    // together.
    auto scheme = database_.GetUndoManager();
    for (const int32_t instance : SchemeHistoryTables)
        scheme->AttachTable(SchemeGroup, instance);
    scheme->Reset();
    histories_.push_back(std::move(scheme));
    // Each dictionary table gets a history of its own, so undoing a change in one leaves the
    // scheme and the other dictionaries alone.
    for (const int32_t instance : DictionaryTables) {
        auto dictionary = database_.GetUndoManager();
        dictionary->AttachTable(SchemeGroup, instance);
        dictionary->Reset();
        histories_.push_back(std::move(dictionary));
    }
}

// Any other instance gives null, even when its table is open.
tablestore::TableStoreTable* CFbdSchemeBuilder::GetDictionaryTable(int32_t instance) const {
    const auto* end = std::end(DictionaryTables);
    return std::find(std::begin(DictionaryTables), end, instance) == end ? nullptr : Table(instance);
}

tablestore::TableStoreUndo* CFbdSchemeBuilder::GetDictionaryUndo(int32_t instance) const {
    const auto* end = std::end(DictionaryTables);
    const auto* found = std::find(std::begin(DictionaryTables), end, instance);
    // The scheme's own history comes first.
    const std::size_t slot = 1 + static_cast<std::size_t>(found - std::begin(DictionaryTables));
    // The third dictionary table has index 2 and so slot 3. The size check covers a read-only
    // builder, whose list of histories is empty.
    return found == end || slot >= histories_.size() ? nullptr : histories_[slot].get();
}

tablestore::TableStoreTable* CFbdSchemeBuilder::Table(int32_t instance) const {
    // Looks up without inserting, so asking for an unknown table adds no empty entry.
    const auto table = tables_.find(instance);
    return table == tables_.end() ? nullptr : table->second;
}

// An unopened table or an empty list is quietly skipped, so callers can pass on whatever they have
// gathered.
void CFbdSchemeBuilder::DeleteRows(int32_t instance, std::span<const int32_t> ids) {
    tablestore::TableStoreTable* table = Table(instance);
    if (table != nullptr && !ids.empty())
        table->DeleteRows(ids);
}

} // namespace studio
