// The edits of an open scheme: each writes its rows at once, and the editor closes them as one undo step.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdRouteNormaliser.h"

#include <algorithm>

namespace studio {

using namespace fbdformat;

namespace {

// The table type under which the editor looks comments up.
constexpr int32_t CommentTableType = 326;

// Compares addresses, so another line on the same contact does not count. A null element, as of a
// line with a free end, gives false.
bool IsAttached(const CFBDElement* element, const CFBDConnection& line) {
    return element != nullptr &&
           std::any_of(element->GetConnections().begin(), element->GetConnections().end(),
                       [&](const CFBDElement::ConnectionEntry& entry) { return entry.line == &line; });
}

std::size_t ContactCount(const CFBDElement& element) {
    return element.GetInputs().size() + element.GetOutputs().size();
}

} // namespace

// Each end is checked by itself, so a line attached at one end only is detached there and the
// other element is left alone. Elements hold plain pointers to their lines, so this has to run
// before the line is destroyed.
void CFbdSchemeBuilder::Detach(CFBDConnection& line) {
    if (IsAttached(line.GetSource(), line))
        line.GetSource()->DetachConnection(&line, static_cast<uint32_t>(line.GetOutputNumber()), false);
    if (IsAttached(line.GetDestination(), line))
        line.GetDestination()->DetachConnection(&line, static_cast<uint32_t>(line.GetInputNumber()), true);
}

// The order matters: owned rows first, then the element's own row and id, then the map entry, and
// the write last, because UpdateElement finds the element through the map.
CFBDElement* CFbdSchemeBuilder::InsertElement(std::unique_ptr<CFBDElement> element) {
    const int32_t kind = element->GetKind();
    if (element->GetId() != 0) {
        // An id already in use for this kind leaves the present element in place; the new one is
        // dropped and the answer is null.
        const auto [entry, inserted] = elements_.try_emplace({kind, element->GetId()}, std::move(element));
        return inserted ? entry->second.get() : nullptr;
    }
    tablestore::TableStoreTable* table = IsElementKind(kind) ? Table(kind) : nullptr;
    if (table == nullptr)
        return nullptr;
    const int32_t ownedTable = kind == FbdFunctionKind    ? FbdContactKind
                               : kind == FbdDataArrayKind ? FbdDataArrayNumberKind
                                                          : 0;
    const std::size_t ownedCount = kind == FbdFunctionKind ? ContactCount(*element)
                                   : kind == FbdDataArrayKind
                                       ? static_cast<CFBDElemDataArray&>(*element).GetEntries().size()
                                       : 0;
    // Asked for before the element gets a row or an id, so a shortage ends the insertion with the
    // map untouched. Kinds without owned rows pass a count of 0, which returns before table 0 is
    // looked up.
    const std::vector<int32_t> ownedRows = AddOwnedRows(ownedTable, ownedCount);
    if (ownedRows.size() != ownedCount)
        return nullptr;
    const int32_t id = table->InsertRow();
    element->SetId(id);
    // Rows are dealt out to the inputs first and then to the outputs: with two inputs, one output
    // and rows 11, 12 and 13, the inputs get 11 and 12 and the output gets 13. WriteContacts then
    // finds ids in place and adds no second row for a pin.
    if (kind == FbdFunctionKind) {
        std::size_t next = 0;
        for (const auto& contact : element->GetInputs())
            contact->SetId(ownedRows[next++]);
        for (const auto& contact : element->GetOutputs())
            contact->SetId(ownedRows[next++]);
    } else if (kind == FbdDataArrayKind) {
        for (std::size_t i = 0; i < ownedCount; ++i)
            static_cast<CFBDElemDataArray&>(*element).SetEntryRow(i, ownedRows[i]);
    }
    CFBDElement* kept = elements_.emplace(FbdObjectKey{kind, id}, std::move(element)).first->second.get();
    UpdateElement(kind, id, RowAndRoute);
    return kept;
}

CFBDConnection* CFbdSchemeBuilder::InsertConnection(std::unique_ptr<CFBDConnection> line) {
    if (line->GetId() != 0) {
        // When the id is taken, try_emplace leaves its argument unmoved, so line still owns the
        // object and can be detached below before it is destroyed.
        const auto [entry, inserted] = connections_.try_emplace(line->GetId(), std::move(line));
        if (!inserted)
            Detach(*line);
        return inserted ? entry->second.get() : nullptr;
    }
    tablestore::TableStoreTable* table = Table(FbdConnectionKind);
    if (table == nullptr) {
        Detach(*line);
        return nullptr;
    }
    const int32_t id = table->InsertRow();
    line->SetId(id);
    CFBDConnection* kept = connections_.emplace(id, std::move(line)).first->second.get();
    // The line must already be in connections_ here, since UpdateElement looks it up by id. This
    // call writes both the line's row and its route points.
    UpdateElement(FbdConnectionKind, id, RowAndRoute);
    return kept;
}

// Lines and elements are kept in separate maps, lines by id alone and elements by kind and id,
// hence the two branches. A false answer means that nothing was written.
bool CFbdSchemeBuilder::UpdateElement(int32_t kind, int32_t id, int32_t mode) {
    tablestore::TableStoreTable* table = Table(kind);
    if (kind == FbdConnectionKind) {
        const auto line = connections_.find(id);
        if (line == connections_.end() || table == nullptr)
            return false;
        table->SetTableRowData(id, line->second->MakeRecord().Bytes());
        if (mode != RowOnly)
            WriteRoute(*line->second);
        return true;
    }
    const auto element = elements_.find({kind, id});
    if (element == elements_.end() || table == nullptr)
        return false;
    table->SetTableRowData(id, element->second->MakeRecord().Bytes());
    if (mode != RowOnly && kind == FbdFunctionKind)
        WriteContacts(*element->second);
    if (mode != RowOnly && kind == FbdDataArrayKind)
        WriteDataArrayNumbers(static_cast<CFBDElemDataArray&>(*element->second));
    return true;
}

// The object's own row is deleted first: if the store refuses, the owned rows and the object stay
// as they were.
bool CFbdSchemeBuilder::RemoveElement(int32_t kind, int32_t id) {
    tablestore::TableStoreTable* table = Table(kind);
    if (kind == FbdConnectionKind) {
        const auto line = connections_.find(id);
        if (line == connections_.end() || table == nullptr || !table->DeleteRow(id))
            return false;
        // The point ids are copied while the line still exists, because erasing it from the map
        // destroys the route that holds them.
        std::vector<int32_t> points;
        for (const CFBDConnection::RoutePoint& point : line->second->GetPoints())
            points.push_back(point.id);
        DeleteRows(FbdConnectionPointKind, points);
        Detach(*line->second);
        connections_.erase(line);
        return true;
    }
    const auto element = elements_.find({kind, id});
    if (element == elements_.end() || table == nullptr || !table->DeleteRow(id))
        return false;
    // For a kind that is neither function nor data array, OwnedRows gives an empty list, so the
    // table picked here does not matter.
    DeleteRows(kind == FbdFunctionKind ? FbdContactKind : FbdDataArrayNumberKind, OwnedRows(*element->second));
    elements_.erase(element);
    return true;
}

bool CFbdSchemeBuilder::SetDataArrayNumbers(int32_t id, std::span<const int32_t> variableNumbers) {
    const auto element = elements_.find({FbdDataArrayKind, id});
    if (element == elements_.end() || Table(FbdDataArrayNumberKind) == nullptr)
        return false;
    auto& array = static_cast<CFBDElemDataArray&>(*element->second);
    std::vector<int32_t> dropped;
    // Going from five positions to three deletes the rows of entries 3 and 4, counted from 0. The
    // row ids are collected before SetNumbers changes the entries. For a list that is no shorter
    // the loop does not run.
    for (std::size_t i = variableNumbers.size(); i < array.GetEntries().size(); ++i)
        dropped.push_back(array.GetEntries()[i].rowId);
    DeleteRows(FbdDataArrayNumberKind, dropped);
    array.SetNumbers(variableNumbers);
    WriteDataArrayNumbers(array);
    return true;
}

CFBDElement* CFbdSchemeBuilder::FindElement(int32_t kind, int32_t id) const {
    // A comment asked for under its own kind is refused; only 326 reaches it, and the lookup below
    // turns that into the kind used as the map key.
    if (kind == FbdCommentKind || kind == FbdConnectionKind || (kind != CommentTableType && !IsElementKind(kind)))
        return nullptr;
    const auto element = elements_.find({kind == CommentTableType ? FbdCommentKind : kind, id});
    return element == elements_.end() ? nullptr : element->second.get();
}

void CFbdSchemeBuilder::CommitUndoStep(const std::string& caption) {
    // The front history is the scheme's own; the dictionaries' histories after it are not touched.
    // A read-only builder has none, so the call does nothing.
    if (!histories_.empty())
        histories_.front()->CommitStep(caption);
}

void CFbdSchemeBuilder::JoinUndoStep() {
    if (!histories_.empty())
        histories_.front()->JoinLastStep();
}

bool CFbdSchemeBuilder::Undo() {
    if (histories_.empty() || !histories_.front()->Undo(1))
        return false;
    // The store has already gone back a step, so the objects no longer match their rows until
    // Reload has run. Pointers to elements or lines taken before this call must be looked up
    // again.
    Reload(histories_.front()->LastChanges());
    return true;
}

bool CFbdSchemeBuilder::Redo() {
    if (histories_.empty() || !histories_.front()->Redo())
        return false;
    Reload(histories_.front()->LastChanges());
    return true;
}

bool CFbdSchemeBuilder::CanRedo() const {
    return !histories_.empty() && histories_.front()->CanRedo();
}

bool CFbdSchemeBuilder::CanUndo() const {
    return !histories_.empty() && histories_.front()->CanUndo();
}

std::string CFbdSchemeBuilder::GetUndoCaption() const {
    return histories_.empty() ? std::string() : histories_.front()->UndoCaption();
}

// Pins without a row get one here, so pins added to a function after its insertion are stored by
// the next full update. The function is const, but its contacts may still receive their ids.
void CFbdSchemeBuilder::WriteContacts(const CFBDElement& function) {
    tablestore::TableStoreTable* table = Table(FbdContactKind);
    if (table == nullptr)
        return;
    FbdRecord record(SchemeTable(FbdContactKind));
    for (const CFBDElement::ContactList* side : {&function.GetInputs(), &function.GetOutputs()}) {
        for (const auto& contact : *side) {
            if (contact->GetId() == 0)
                contact->SetId(table->InsertRow());
            contact->ToRecord(record);
            table->SetTableRowData(contact->GetId(), record.Bytes());
        }
    }
}

// Stores every entry with its owner, variable number and position. One record serves all rows,
// which works because each turn sets all five fields again.
void CFbdSchemeBuilder::WriteDataArrayNumbers(CFBDElemDataArray& array) {
    tablestore::TableStoreTable* table = Table(FbdDataArrayNumberKind);
    if (table == nullptr)
        return;
    FbdRecord record(SchemeTable(FbdDataArrayNumberKind));
    for (std::size_t i = 0; i < array.GetEntries().size(); ++i) {
        if (array.GetEntries()[i].rowId == 0)
            array.SetEntryRow(i, table->InsertRow());
        // Taken only after SetEntryRow, so that rowId is the new row and not 0.
        const CFBDElemDataArray::Entry& entry = array.GetEntries()[i];
        record.SetInt(FbdField::RecordID, entry.rowId);
        record.SetInt(FbdField::FBDOwnerTable, FbdDataArrayKind);
        record.SetInt(FbdField::FBDOwnerNumber, array.GetId());
        record.SetInt(FbdField::FBDVariableNumber, entry.variableNumber);
        record.SetInt(FbdField::FBDNumber, entry.number);
        table->SetTableRowData(entry.rowId, record.Bytes());
    }
}

// Suppose the normaliser keeps points with ids 21 and 0 and reports row 22 as dropped: row 22 is
// deleted, the point with id 0 gets a new row, and the two are numbered 1 and 2. With the point
// table closed the route stays as it is.
void CFbdSchemeBuilder::WriteRoute(CFBDConnection& line) {
    tablestore::TableStoreTable* table = Table(FbdConnectionPointKind);
    if (table == nullptr)
        return;
    NormalisedRoute route = NormaliseRoute(line.GetPoints());
    DeleteRows(FbdConnectionPointKind, route.droppedRows);
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        if (route.points[i].id == 0)
            route.points[i].id = table->InsertRow();
        route.points[i].number = static_cast<uint32_t>(i + 1);
    }
    // The points go back into the line before the rows are written, because MakePointRecord builds
    // each record from the line's own points, with their new ids and numbers.
    line.SetPoints(std::move(route.points));
    for (std::size_t i = 0; i < line.GetPoints().size(); ++i)
        table->SetTableRowData(line.GetPoints()[i].id, line.MakePointRecord(i).Bytes());
}

std::vector<int32_t> CFbdSchemeBuilder::OwnedRows(const CFBDElement& element) {
    std::vector<int32_t> rows;
    if (element.GetKind() == FbdFunctionKind) {
        for (const CFBDElement::ContactList* side : {&element.GetInputs(), &element.GetOutputs()}) {
            for (const auto& contact : *side)
                rows.push_back(contact->GetId());
        }
    }
    if (element.GetKind() == FbdDataArrayKind) {
        for (const CFBDElemDataArray::Entry& entry : static_cast<const CFBDElemDataArray&>(element).GetEntries())
            rows.push_back(entry.rowId);
    }
    return rows;
}

// An empty answer is correct for a count of 0, but for a larger count it means that the table is
// closed or gave no rows. The caller tells the two apart by comparing the size with the count it
// asked for.
std::vector<int32_t> CFbdSchemeBuilder::AddOwnedRows(int32_t instance, std::size_t count) {
    if (count == 0)
        return {};
    tablestore::TableStoreTable* table = Table(instance);
    return table == nullptr ? std::vector<int32_t>() : table->InsertRows(static_cast<int32_t>(count));
}

} // namespace studio
