// Undo and redo: the objects whose rows a step changed are built anew, with every line ending at one of them, and
// the elements those lines end at are relinked in the order a load links them; the rest of the scheme stays, so
// that a step costs what it changed rather than the scheme's size, and the scheme is the one a load would build.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdElementClasses.h"
#include "studio/fbd_storage/FbdOwnedTables.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace studio {

using namespace fbdformat;

namespace {

// What a step makes build anew: elements, lines, and the owned rows to give to their owners again.
struct Rebuilt {
    std::set<FbdObjectKey> elements;
    std::set<int32_t> lines;
    std::map<int32_t, std::set<int32_t>> ownedRows;

    void AddObject(int32_t kind, int32_t id) {
        if (id == 0)
            return;
        if (kind == FbdConnectionKind)
            lines.insert(id);
        else
            elements.insert({kind, id});
    }
};

bool IsRebuiltTable(int32_t instance) {
    return IsElementKind(instance) || instance == FbdConnectionKind || FindOwnedTable(instance) != nullptr;
}

// The element's lines in the order of their ids, as a load attaches them; every input contact's mark follows.
void Relink(CFBDElement& element) {
    std::vector<CFBDElement::ConnectionEntry> entries(element.GetConnections().begin(), element.GetConnections().end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& left, const auto& right) { return left.line->GetId() < right.line->GetId(); });
    for (const CFBDElement::ConnectionEntry& entry : entries)
        element.DetachConnection(entry.line, entry.number, entry.input);
    for (const CFBDElement::ConnectionEntry& entry : entries)
        element.AttachConnection(entry.line, entry.number, entry.input);
}

} // namespace

void CFbdSchemeBuilder::Reload(const tablestore::TableStoreUndo::ChangedRows& changes) {
    if (ReloadChanged(changes)) {
        ClearMarks();
        return;
    }
    ClearElements();
    Load();
}

bool CFbdSchemeBuilder::ReloadChanged(const tablestore::TableStoreUndo::ChangedRows& changes) {
    std::size_t changed = 0;
    for (const auto& [table, rows] : changes) {
        if (table.first != SchemeGroup || !IsRebuiltTable(table.second) || Table(table.second) == nullptr)
            return false;
        changed += rows.size();
    }
    // Rebuilding most of a scheme piece by piece costs more than building it whole.
    if (changed > elements_.size() + connections_.size())
        return false;
    // Every element takes its look from the properties record, which an edit may have changed without a row.
    std::vector<uint8_t> row(static_cast<std::size_t>(SchemeTable(FbdProperties).recordSize));
    if (Table(FbdProperties) == nullptr || !Table(FbdProperties)->ReadRow(PropertiesRecordId, row) ||
        row != properties_.Bytes())
        return false;

    Rebuilt rebuilt;
    for (const auto& [table, rows] : changes) {
        const FbdOwnedTable* owned = FindOwnedTable(table.second);
        const FbdTableDefinition& definition = SchemeTable(table.second);
        row.resize(static_cast<std::size_t>(definition.recordSize));
        for (const auto& [id, before] : rows) {
            if (owned == nullptr) {
                rebuilt.AddObject(table.second, id);
                continue;
            }
            rebuilt.ownedRows[owned->instance].insert(id);
            if (before)
                rebuilt.AddObject(owned->ownerKind, RowOwner(*owned, FbdRecord(definition, *before)));
            if (Table(owned->instance)->ReadRow(id, row))
                rebuilt.AddObject(owned->ownerKind, RowOwner(*owned, FbdRecord(definition, row)));
        }
    }
    std::unordered_set<const CFBDElement*> dropped;
    for (const FbdObjectKey& key : rebuilt.elements) {
        const auto element = elements_.find(key);
        if (element == elements_.end())
            continue;
        dropped.insert(element->second.get());
        const std::vector<int32_t> owned = OwnedRows(*element->second);
        const int32_t instance = key.kind == FbdFunctionKind ? FbdContactKind : FbdDataArrayNumberKind;
        rebuilt.ownedRows[instance].insert(owned.begin(), owned.end());
    }
    for (const auto& [id, line] : connections_) {
        if (dropped.contains(line->GetSource()) || dropped.contains(line->GetDestination()))
            rebuilt.lines.insert(id);
    }

    // The elements the old lines ended at, by key: some of them are built anew.
    std::vector<std::pair<int32_t, int32_t>> ends;
    for (const int32_t id : rebuilt.lines) {
        const auto line = connections_.find(id);
        if (line == connections_.end())
            continue;
        for (const CFBDConnection::RoutePoint& point : line->second->GetPoints())
            rebuilt.ownedRows[FbdConnectionPointKind].insert(point.id);
        ends.emplace_back(line->second->GetSourceKind(), line->second->GetSourceId());
        ends.emplace_back(line->second->GetDestinationKind(), line->second->GetDestinationId());
        Detach(*line->second);
        connections_.erase(line);
    }
    for (const FbdObjectKey& key : rebuilt.elements)
        elements_.erase(key);

    for (const FbdObjectKey& key : rebuilt.elements) {
        row.resize(static_cast<std::size_t>(SchemeTable(key.kind).recordSize));
        if (Table(key.kind)->ReadRow(key.id, row))
            elements_.emplace(key, MakeElement(key.kind, properties_, FbdRecord(SchemeTable(key.kind), row)));
    }
    row.resize(static_cast<std::size_t>(SchemeTable(FbdConnectionKind).recordSize));
    for (const int32_t id : rebuilt.lines) {
        if (Table(FbdConnectionKind)->ReadRow(id, row))
            connections_.emplace(
                id, std::make_unique<CFBDConnection>(properties_, FbdRecord(SchemeTable(FbdConnectionKind), row)));
    }
    // In the order of the tables and of the rows' ids, as a load gives them.
    for (const FbdOwnedTable& owned : FbdOwnedTables) {
        const auto ids = rebuilt.ownedRows.find(owned.instance);
        if (ids == rebuilt.ownedRows.end())
            continue;
        const FbdTableDefinition& definition = SchemeTable(owned.instance);
        row.resize(static_cast<std::size_t>(definition.recordSize));
        std::vector<int32_t> orphans;
        for (const int32_t id : ids->second) {
            if (Table(owned.instance)->ReadRow(id, row) && !AttachOwnedRow(owned, FbdRecord(definition, row)))
                orphans.push_back(id);
        }
        DeleteRows(owned.instance, orphans);
    }
    for (const FbdObjectKey& key : rebuilt.elements) {
        const auto element = elements_.find(key);
        if (key.kind == FbdDataArrayKind && element != elements_.end())
            static_cast<CFBDElemDataArray&>(*element->second).SortNumbers();
    }

    std::set<CFBDElement*> relinked;
    for (const auto& [kind, id] : ends) {
        if (CFBDElement* element = FindElement(kind, id))
            relinked.insert(element);
    }
    for (const int32_t id : rebuilt.lines) {
        const auto line = connections_.find(id);
        if (line == connections_.end())
            continue;
        if (!RepairConnection(*line->second)) {
            RemoveElement(FbdConnectionKind, id);
            continue;
        }
        relinked.insert(line->second->GetSource());
        relinked.insert(line->second->GetDestination());
    }
    for (CFBDElement* element : relinked)
        Relink(*element);
    return true;
}

void CFbdSchemeBuilder::ClearMarks() {
    for (const auto& [key, element] : elements_) {
        element->SetSelected(false);
        element->SetMoving(false);
        element->SetLastMove({});
        element->SetCurrentPosition(false);
        element->SetValueColor(0);
    }
    for (const auto& [id, line] : connections_) {
        line->SetSelected(false);
        line->SetInSelection(false);
        line->SetSourceFollowing(false);
        line->SetDestinationFollowing(false);
    }
}

} // namespace studio
