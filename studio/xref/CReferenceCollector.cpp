/*
 * Turns the search server's reports into a map from object name to the places that reference it.
 * FillSearchArea must run first, since it builds the program lists that Collect walks. Collect
 * takes over the ticked names and kinds; CollectUnit then fetches a unit's reports, RunPass
 * filters and words them, and AddReference drops repeats. At the end the records move into the
 * ordered results, which are thinned of neighbouring repeats or replaced by what DuplicatesOnly
 * keeps. The unit caches hold the tick state, so they last for one collection.
 */
#include "studio/xref/CReferenceCollector.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "studio/xref/XrefProject.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_set>

namespace studio {

namespace {

// Types run on from this value, so a type's offset from it is its index in DatabasePrefixes: 290
// gives the first prefix, 300 the last. The bounds in DescribeDatabaseVariable rest on the same
// numbering and must change with it.
constexpr std::int32_t FirstDatabaseType = 290;
constexpr std::array<const char*, 11> DatabasePrefixes = {"ВА", "АВ", "РВ", "ВД", "ДВ", "ПВ",
                                                          "ПЦ", "ПЛ", "ТС", "ТМ", "ТЧ"};

// The format must hold exactly one unsigned long conversion. Only the number passes through the
// 32-character buffer, so the length of the text is not limited by it.
std::string Format(const char* format, const std::string& text, unsigned long number) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), format, number);
    return text + digits.data();
}

// Database, intermediate and timer variables: prefix and number; their kind text and category by type.
std::string DatabaseVariableName(ULONG type, ULONG number) {
    // The subtraction is unsigned, so a type below 290 wraps to a huge index and fails the same
    // bound check as one above 300; both get an empty prefix. Type 292 with number 7 has index 2
    // and gives "РВ0007". The width pads but does not cut, so 12345 keeps its five digits.
    const std::size_t index = type - FirstDatabaseType;
    const std::string prefix = index < DatabasePrefixes.size() ? DatabasePrefixes[index] : "";
    return Format("%04lu", prefix, number);
}

// Tests upper bounds only, so their order matters: up to 294, then 295 to 297, then the rest as
// timers. DuplicatesOnly counts by the category set here, which keeps timers out of the read and
// write counts.
void DescribeDatabaseVariable(ULONG type, ReferenceRecord& record) {
    if (type <= 294) {
        record.kindText = "Переменная БД";
        record.category = ReferenceCategory::Variable;
    } else if (type <= 297) {
        record.kindText = "Промежуточная переменная";
        record.category = ReferenceCategory::Variable;
    } else {
        record.kindText = "Системный таймер";
        record.category = ReferenceCategory::SystemTimer;
    }
}

// What tells two places of references apart: program, unit and positions.
std::string PlaceKey(const ReferenceRecord& record) {
    // The zero characters keep the fields apart: without them positions 1, 23 and 12, 3 would both
    // end in 123 and pass for one place. The written flag is left out, so a read and a write at
    // the same positions share a key.
    return record.programName + '\0' + record.unitName + '\0' + std::to_string(record.pos1) + '\0' +
           std::to_string(record.pos2);
}

bool HasLinkMark(const std::string& name) {
    return name.find('#') != std::string::npos;
}

} // namespace

CReferenceCollector::CReferenceCollector(XrefProject& project) : project_(project) {
    // COM must already be initialised on this thread, or the creation fails. A failure leaves the
    // pointer empty, and that is what UpdateProjectInfo, FillSearchArea and Collect test before
    // they call the server.
    if (FAILED(CoCreateInstance(CLSID_VLSeeker, nullptr, CLSCTX_ALL, IID_IVLSeeker, server_.VoidOut())))
        server_.Reset();
}

CReferenceCollector::CReferenceCollector(XrefProject& project, com::ComPtr<IVLSeeker> server)
    : project_(project), server_(std::move(server)) {}

CReferenceCollector::~CReferenceCollector() = default;

bool CReferenceCollector::UpdateProjectInfo() {
    if (!server_)
        return false;
    // The server is handed the path of the project file, not the open documents, so the save has
    // to come first.
    project_.SaveAll();
    server_->Init();
    LONG errorFlag = 0;
    const com::Bstr path = com::Bstr::FromUtf8(project_.ProjectFilePath());
    server_->UpdateInfo(path.Get(), &errorFlag);
    return errorFlag == 0;
}

// Needs a server, as the pointer is not tested here. The positions are fetched because the call
// demands them, and then dropped.
bool CReferenceCollector::GetUnitInfo(std::uint32_t unitId, UnitInfo& info) const {
    com::Bstr name;
    com::Bstr file;
    ULONG pos1 = 0;
    ULONG pos2 = 0;
    if (FAILED(server_->GetUnitInfo(unitId, name.Out(), file.Out(), &pos1, &pos2)))
        return false;
    // This also resets interned and checked to their defaults, so CachedUnitInfo sets them after
    // the call.
    info = {name.ToUtf8(), file.ToUtf8()};
    return true;
}

bool CReferenceCollector::FillSearchArea() {
    ULONG count = 0;
    if (!server_ || !searchArea_ || FAILED(server_->GetProgramsCount(&count)) || count == 0)
        return false;
    // Clearing waits until the tests above have passed: without a server, a tree or programs, the
    // old tree and lists stay as they were.
    searchArea_->Clear();
    programs_.clear();
    // The references to the root, program and folder items are held while more items are appended,
    // so the tree must not move its items as it grows.
    CheckTree::Item& root = searchArea_->Append(nullptr, "Весь проект", true);
    for (ULONG index = 0; index < count; ++index) {
        ULONG programId = 0;
        UnitInfo info;
        // One program that cannot be read ends the fill; those before it remain in the tree and in
        // programs_.
        if (FAILED(server_->GetProgramId(index, &programId)) || !GetUnitInfo(programId, info))
            return false;
        CheckTree::Item& program = searchArea_->Append(&root, info.name, true);
        program.unitId = programId;
        ProgramUnitLists lists;
        FillUnits(program, "Процедуры", lists, &ProgramUnitLists::procedures);
        FillUnits(program, "Функции", lists, &ProgramUnitLists::functions);
        FillUnits(program, "Алгоблоки", lists, &ProgramUnitLists::algoblocks);
        programs_[programId] = std::move(lists);
    }
    return true;
}

// The member pointer picks both the list to fill and the pair of server calls that feed it;
// procedures are the default pair.
void CReferenceCollector::FillUnits(CheckTree::Item& program, const char* folderText, ProgramUnitLists& lists,
                                    std::vector<std::uint32_t> ProgramUnitLists::*list) {
    using CountCall = HRESULT (IVLSeeker::*)(ULONG, ULONG*);
    using IdCall = HRESULT (IVLSeeker::*)(ULONG, ULONG, ULONG*);
    CountCall countCall = &IVLSeeker::GetProgramProceduresCount;
    IdCall idCall = &IVLSeeker::GetProgramProcedureId;
    if (list == &ProgramUnitLists::functions) {
        countCall = &IVLSeeker::GetProgramFunctionsCount;
        idCall = &IVLSeeker::GetProgramFunctionId;
    } else if (list == &ProgramUnitLists::algoblocks) {
        countCall = &IVLSeeker::GetProgramAlgoblocksCount;
        idCall = &IVLSeeker::GetProgramAlgoblockId;
    }
    ULONG count = 0;
    if (FAILED((server_.Get()->*countCall)(program.unitId, &count)))
        return;
    // Added only once the count is known: a failed count leaves no folder, a count of zero an
    // empty one.
    CheckTree::Item& folder = searchArea_->Append(&program, folderText, true);
    for (ULONG index = 0; index < count; ++index) {
        ULONG unitId = 0;
        UnitInfo info;
        // Units read before a failure are kept, and FillSearchArea goes on with the next folder.
        if (FAILED((server_.Get()->*idCall)(program.unitId, index, &unitId)) || !GetUnitInfo(unitId, info))
            return;
        searchArea_->Append(&folder, info.name, true).unitId = unitId;
        (lists.*list).push_back(unitId);
    }
}

bool CReferenceCollector::Collect(bool duplicateMode) {
    // The last collection's size is the best guess of this one's: the tables are sized once, not grown.
    std::size_t lastReferences = 0;
    for (const auto& [name, records] : results_)
        lastReferences += records.size();
    // The sizes come from the old results, so this has to precede the clearing below.
    collected_.reserve(results_.size());
    references_.reserve(lastReferences);
    results_.clear();
    references_.clear();
    unitInfos_.clear();
    unitNames_.clear();
    kinds_.clear();
    duplicateKindCodes_.clear();
    checkedNames_.clear();
    if (searchArea_) {
        // Ticks are taken over as texts, not ids, so units that share a name are ticked together.
        // Without a tree the set stays empty and CollectUnit passes over every unit.
        for (std::string& text : searchArea_->CheckedTexts())
            checkedNames_.insert(std::move(text));
    }
    if (objectKinds_) {
        // An item without a kind adds nothing even when ticked, and a kind met under several items
        // is taken once.
        const auto take = [&](const CheckTree::Item& item) {
            if (item.checked && item.kind && std::find(kinds_.begin(), kinds_.end(), *item.kind) == kinds_.end())
                kinds_.push_back(*item.kind);
        };
        // Kinds are read from the second and third levels; the top items are only walked through.
        for (const auto& top : objectKinds_->TopLevel()) {
            for (const auto& child : top->children) {
                take(*child);
                for (const auto& grandchild : child->children)
                    take(*grandchild);
            }
        }
    }
    // The list doubles as the switch for the filter at the end: outside duplicate mode, or with
    // nothing ticked, it stays empty and the plain result is given.
    if (duplicateMode && duplicateKinds_) {
        for (const auto& item : duplicateKinds_->TopLevel()) {
            if (item->checked && item->kind)
                duplicateKindCodes_.push_back(item->kind->kind);
        }
    }
    // The results are already cleared, so without a server the outcome is an empty map and still
    // true.
    if (!server_)
        return true;
    for (const auto& [programId, lists] : programs_) {
        // The program's own body is collected as a unit whose program is itself.
        CollectUnit(programId, programId);
        for (const auto* list : {&lists.procedures, &lists.functions, &lists.algoblocks}) {
            for (const std::uint32_t unitId : *list)
                CollectUnit(unitId, programId);
        }
    }
    for (auto& [name, records] : collected_)
        results_.emplace(name, std::move(records));
    // The keys in references_ point at names owned by collected_, so the two are emptied together,
    // with no lookup in between.
    collected_.clear();
    references_.clear();
    if (!duplicateKindCodes_.empty()) {
        results_ = DuplicatesOnly();
        return true;
    }
    for (auto& [name, records] : results_) {
        // Compares neighbours only, in the order of collection, and keeps the first of each run;
        // equal places with another record between them both stay.
        const auto last =
            std::unique(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.SamePlace(b); });
        records.erase(last, records.end());
    }
    return true;
}

// Each family of a unit's references is fetched once, however many kinds read it.
void CReferenceCollector::CollectUnit(std::uint32_t unitId, std::uint32_t programId) {
    // The name is tested before anything else is fetched, so an unticked unit costs no reference
    // queries.
    const UnitInfo* unit = CachedUnitInfo(unitId);
    if (!unit || !checkedNames_.contains(unit->name))
        return;
    // The unit pointer survives this second lookup, because a std::map does not move its entries
    // on insertion.
    const UnitInfo* program = CachedUnitInfo(programId);
    std::array<std::optional<std::vector<PassItem>>, PassCount> fetched;
    const auto run = [&](Pass pass, const KindRecord& kind) {
        // The optional tells a family not yet fetched from one that came back empty, so an empty
        // one is not asked for again.
        auto& items = fetched[static_cast<std::size_t>(pass)];
        if (!items)
            items = FetchItems(pass, unitId);
        if (program)
            RunPass(pass, kind, *items, *program, *unit);
    };
    for (const KindRecord& kind : kinds_) {
        // Scopes 1 and 2 lead to the program's own variables, arrays and constants, 3 and 4 to
        // database variables. Function and algoblock kinds go by their kind code, whatever their
        // scope.
        const bool programScope = kind.scope == 1 || kind.scope == 2;
        if (kind.scope == 3 || kind.scope == 4)
            run(Pass::DatabaseVariables, kind);
        if (programScope && kind.isArray == 0 && kind.kind == ObjectKind::Variables)
            run(Pass::Variables, kind);
        if (programScope && kind.isArray == 1 && kind.kind == ObjectKind::Variables)
            run(Pass::ArrayElements, kind);
        if (programScope && kind.isArray == 0 && kind.kind == ObjectKind::Constants)
            run(Pass::Constants, kind);
        if (kind.kind == ObjectKind::Functions)
            run(Pass::FunctionCalls, kind);
        if (kind.kind == ObjectKind::Algoblocks)
            run(Pass::AlgoblockCalls, kind);
    }
}

const CReferenceCollector::UnitInfo* CReferenceCollector::CachedUnitInfo(std::uint32_t unitId) {
    auto found = unitInfos_.find(unitId);
    if (found == unitInfos_.end()) {
        UnitInfo info;
        // A unit the server cannot describe is cached as an empty optional, so the failed query is
        // not repeated in this collection.
        const bool known = GetUnitInfo(unitId, info);
        if (known) {
            // Elements of a std::set stay in place as it grows, so equal names share one address
            // and ReferenceKey can compare addresses instead of texts.
            info.interned = &*unitNames_.insert(info.name).first;
            info.checked = checkedNames_.contains(info.name);
        }
        found = unitInfos_.emplace(unitId, known ? std::optional(info) : std::nullopt).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The family's items up to the first the server cannot give.
std::vector<CReferenceCollector::PassItem> CReferenceCollector::FetchItems(Pass pass, std::uint32_t unitId) const {
    IVLSeeker& server = *server_;
    ULONG count = 0;
    HRESULT hr = E_FAIL;
    switch (pass) {
    case Pass::DatabaseVariables:
        hr = server.GetUnitAcessedVelmorVariablesCount(unitId, &count);
        break;
    case Pass::Variables:
        hr = server.GetUnitAcessedVariablesCount(unitId, &count);
        break;
    case Pass::ArrayElements:
        hr = server.GetUnitAcessedArrayElementsCount(unitId, &count);
        break;
    case Pass::Constants:
        hr = server.GetUnitAcessedConstantsCount(unitId, &count);
        break;
    case Pass::FunctionCalls:
        hr = server.GetUnitFunctionCallsCount(unitId, &count);
        break;
    case Pass::AlgoblockCalls:
        hr = server.GetUnitAlgoblockCallsCount(unitId, &count);
        break;
    }
    std::vector<PassItem> items;
    if (FAILED(hr))
        return items;
    items.reserve(count);
    for (ULONG index = 0; index < count; ++index) {
        // Made anew each round, so what a family does not report keeps its default: written stays
        // 0 for constants, name stays empty for database variables.
        PassItem item;
        com::Bstr name;
        com::Bstr file;
        switch (pass) {
        case Pass::DatabaseVariables:
            hr = server.GetUnitAcessedVelmorVariableInfo(unitId, index, &item.type, &item.number, &item.written,
                                                         &item.execNum, file.Out(), &item.pos1, &item.pos2);
            break;
        case Pass::Variables:
            hr = server.GetUnitAcessedVariableInfo(unitId, index, &item.scope, &item.type, name.Out(), &item.written,
                                                   &item.execNum, file.Out(), &item.pos1, &item.pos2);
            break;
        case Pass::ArrayElements:
            hr =
                server.GetUnitAcessedArrayElementInfo(unitId, index, &item.scope, &item.type, name.Out(), &item.number,
                                                      &item.written, &item.execNum, file.Out(), &item.pos1, &item.pos2);
            break;
        case Pass::Constants:
            hr = server.GetUnitAcessedConstantInfo(unitId, index, &item.scope, &item.type, name.Out(), &item.execNum,
                                                   file.Out(), &item.pos1, &item.pos2);
            break;
        case Pass::FunctionCalls:
            hr = server.GetUnitFunctionCallInfo(unitId, index, name.Out(), &item.execNum, file.Out(), &item.pos1,
                                                &item.pos2);
            break;
        case Pass::AlgoblockCalls:
            hr = server.GetUnitAlgoblockCallInfo(unitId, index, name.Out(), &item.number, &item.execNum, file.Out(),
                                                 &item.pos1, &item.pos2);
            break;
        }
        // Placed after the switch, so that this break leaves the loop.
        if (FAILED(hr))
            break;
        item.name = name.ToUtf8();
        item.file = file.ToUtf8();
        items.push_back(std::move(item));
    }
    return items;
}

void CReferenceCollector::RunPass(Pass pass, const KindRecord& kind, const std::vector<PassItem>& items,
                                  const UnitInfo& program, const UnitInfo& unit) {
    // References are kept only under a checked unit or program.
    if (!unit.checked && !program.checked)
        return;
    for (const PassItem& item : items) {
        bool taken = true;
        // Database variables are matched by type alone, as their report carries no scope; calls
        // are not filtered by either.
        if (pass == Pass::DatabaseVariables)
            taken = static_cast<std::int32_t>(item.type) == kind.typeCode;
        else if (pass == Pass::Variables || pass == Pass::ArrayElements || pass == Pass::Constants)
            taken = static_cast<std::int32_t>(item.type) == kind.typeCode &&
                    static_cast<std::int32_t>(item.scope) == kind.scope;
        if (!taken || HasLinkMark(item.name))
            continue;

        ReferenceRecord record;
        record.programName = program.name;
        record.programFile = program.file;
        record.unitName = unit.name;
        record.file = item.file;
        record.number = std::to_string(static_cast<int>(item.execNum));
        record.pos1 = static_cast<int>(item.pos1);
        record.pos2 = static_cast<int>(item.pos2);
        const bool global = item.scope == 1;
        std::string objectName = item.name;
        switch (pass) {
        case Pass::DatabaseVariables:
            objectName = DatabaseVariableName(item.type, item.number);
            // Any nonzero value becomes 1, because the flag is part of ReferenceKey and differing
            // nonzero values would make two references out of one.
            record.written = item.written ? 1 : 0;
            DescribeDatabaseVariable(item.type, record);
            break;
        case Pass::Variables:
            record.written = item.written ? 1 : 0;
            record.kindText = global ? "Глобальная переменная" : "Локальная переменная";
            record.category = ReferenceCategory::Variable;
            break;
        case Pass::ArrayElements:
            // Each element is an object of its own: element 5 of arr is filed under arr[00005].
            objectName = Format("[%05lu]", item.name, item.number);
            record.written = item.written ? 1 : 0;
            record.kindText = global ? "Глобальный массив" : "Локальный массив";
            record.category = ReferenceCategory::Variable;
            break;
        case Pass::Constants:
            record.kindText = global ? "Глобальная константа" : "Локальная константа";
            record.category = ReferenceCategory::Constant;
            break;
        case Pass::FunctionCalls:
            record.kindText = "Функция";
            record.category = ReferenceCategory::FunctionCall;
            break;
        case Pass::AlgoblockCalls:
            // Number 0 gives name(), number 3 gives name (00003). DuplicatesOnly recognises the
            // first form by its empty brackets, so the two must stay distinct.
            objectName = item.number == 0 ? item.name + "()" : Format(" (%05lu)", item.name, item.number);
            record.kindText = "Алгоблок";
            record.category = ReferenceCategory::AlgoblockCall;
            break;
        }
        AddReference(objectName, std::move(record), program, unit);
    }
}

std::size_t CReferenceCollector::ReferenceKeyHash::operator()(const ReferenceKey& key) const {
    // Hashes the addresses of the names, in step with the defaulted comparison. Multiplying before
    // each addition makes the order count, so swapped positions do not fall together as they would
    // in a plain sum.
    std::size_t hash = std::hash<const void*>()(key.object);
    for (const std::size_t part :
         {std::hash<const void*>()(key.program), std::hash<const void*>()(key.unit), std::hash<int>()(key.pos1),
          std::hash<int>()(key.pos2), std::hash<int>()(key.written)})
        hash = hash * 31 + part;
    return hash;
}

void CReferenceCollector::AddReference(const std::string& name, ReferenceRecord&& record, const UnitInfo& program,
                                       const UnitInfo& unit) {
    if (!unit.checked && !program.checked)
        return;
    // A name may be referenced many thousand times; its references are told apart by a key, not by a walk.
    const auto entry = collected_.try_emplace(name).first;
    // An unordered_map keeps its entries in place when it rehashes, so the address of the stored
    // name goes on identifying the object. The key is built before the record is moved away.
    const ReferenceKey key{&entry->first, program.interned, unit.interned, record.pos1, record.pos2, record.written};
    // Two ticked function kinds read the same calls; the second round brings equal keys and adds
    // nothing.
    if (references_.insert(key).second)
        entry->second.push_back(std::move(record));
}

CReferenceCollector::Results CReferenceCollector::DuplicatesOnly() const {
    Results filtered;
    for (const auto& [name, records] : results_) {
        // Each test below needs a count above one, so a single record cannot qualify.
        if (records.size() < 2)
            continue;
        int reads = 0;
        int writes = 0;
        int algoblockCalls = 0;
        int timers = 0;
        for (const ReferenceRecord& record : records) {
            if (record.category == ReferenceCategory::Variable)
                ++(record.written ? writes : reads);
            algoblockCalls += record.category == ReferenceCategory::AlgoblockCall ? 1 : 0;
            timers += record.category == ReferenceCategory::SystemTimer ? 1 : 0;
        }
        std::vector<ReferenceRecord> kept;
        std::unordered_set<std::string> places;
        for (const ReferenceRecord& record : records) {
            for (const std::int32_t kind : duplicateKindCodes_) {
                const bool variable = record.category == ReferenceCategory::Variable;
                // Reads and writes are judged apart: with both variable kinds ticked, an object
                // with three reads and one write keeps the reads and loses the write.
                const bool keep =
                    (kind == ObjectKind::SourceVariables && variable && !record.written && reads > 1) ||
                    (kind == ObjectKind::ReceiverVariables && variable && record.written && writes > 1) ||
                    (kind == ObjectKind::Algoblocks && algoblockCalls > 1 && name.find("()") == std::string::npos) ||
                    (kind == ObjectKind::SystemTimers && timers > 1);
                // Several ticked kinds may accept one record, so its place is remembered and
                // listed once per object. The insertion is tried only for accepted records; a
                // rejected one must not use up the place.
                if (keep && places.insert(PlaceKey(record)).second)
                    kept.push_back(record);
            }
        }
        if (!kept.empty())
            filtered.emplace(name, std::move(kept));
    }
    return filtered;
}

} // namespace studio
