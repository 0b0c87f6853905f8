/*
 * Keeps the project's files and the units found in them as two ordered lists, and brings the unit
 * list in line with the files on request. RebuildUnits takes a diagram as one unit and reads the
 * units of a text file from its headers, then matches them with the units already listed, so that
 * known ones keep their place and load flag. The seenMark of a unit tells during a rebuild whether
 * it was found; those left unmarked are removed. SetSource must have supplied a header reader
 * first, or RebuildUnits returns without doing anything. Lookups by file or unit name ignore
 * letter case.
 */
#include "studio/project/CProjectModel.h"

#include "common/WindowsPath.h"
#include "platform/win/AnsiCase.h"
#include "studio/project/UnitHeaderReader.h"
#include "studio/shell/NameFunctions.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

namespace studio {

namespace {

bool SameName(const std::string& left, const std::string& right) {
    return CompareNoCase(left, right) == 0;
}

// Names as SameName weighs them: two names are the same exactly when their folded forms are equal.
std::string Folded(const std::string& name) {
    return win::CharLowerA(name);
}

// What SameUnit compares of a unit but its line, and the same with the line.
std::string NameKey(const UnitKey& key) {
    // The zero characters keep the names apart: without them the pairs "ab", "c" and "a", "bc"
    // would give the same key.
    return Folded(key.name) + '\0' + Folded(key.fileName) + '\0' + std::to_string(key.frameState.unitKind) + ',' +
           std::to_string(key.frameState.documentKind);
}

std::string ExactKey(const UnitKey& key) {
    return NameKey(key) + ',' + std::to_string(key.line);
}

// The places of the units in the unit list, found by their key as FindUnit finds them (the first place of a key)
// and by their key without the line, so that a rebuild finds each header's unit without walking the list. Places
// stay valid while units are only added at the end and changed in their line.
class UnitPlaces {
public:
    explicit UnitPlaces(const CProjectModel::UnitList& units) {
        for (std::size_t place = 0; place < units.size(); ++place) {
            Add(units[place]->Key(), place);
        }
    }

    void Add(const UnitKey& key, std::size_t place) {
        // The set is ordered, so its first element is the lowest place, which is the unit FindUnit
        // would return. This holds even when MoveLine adds a lower place after a higher one.
        exact_[ExactKey(key)].insert(place);
        byName_[NameKey(key)].push_back(place);
    }

    std::optional<std::size_t> Find(const UnitKey& key) const {
        const auto found = exact_.find(ExactKey(key));
        // MoveLine can leave an empty set under a key, so finding the key does not yet mean there
        // is a unit.
        if (found == exact_.end() || found->second.empty()) {
            return std::nullopt;
        }
        return *found->second.begin();
    }

    // The places of the units that differ from the key at most in their line, in list order.
    const std::vector<std::size_t>& WithName(const UnitKey& key) const {
        // The function returns a reference, so the empty result must outlive the call.
        static const std::vector<std::size_t> none;
        const auto found = byName_.find(NameKey(key));
        return found == byName_.end() ? none : found->second;
    }

    // The key must be the unit's key from before the move. The index by name needs no change,
    // because its keys do not contain the line.
    void MoveLine(const UnitKey& key, std::size_t place, std::int32_t line) {
        exact_[ExactKey(key)].erase(place);
        UnitKey moved = key;
        moved.line = line;
        exact_[ExactKey(moved)].insert(place);
    }

private:
    std::unordered_map<std::string, std::set<std::size_t>> exact_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
};

void MarkOrAdd(CProjectModel& model, UnitPlaces& places, const UnitKey& key) {
    CProjectModel::UnitList& units = model.GetUnits();
    if (const std::optional<std::size_t> place = places.Find(key)) {
        units[*place]->seenMark = 1;
        return;
    }
    // A header that moved to another line is still the same unit: it keeps its place and its load flag.
    if (key.frameState.documentKind == TextDocument) {
        for (const std::size_t place : places.WithName(key)) {
            ProjectUnitEntry& unit = *units[place];
            if (unit.seenMark == 0) {
                // The index must be updated while unit still has its old line, since Key() is what
                // finds the old entry.
                places.MoveLine(unit.Key(), place, key.line);
                unit.line = key.line;
                unit.seenMark = 1;
                return;
            }
        }
    }
    // A new unit counts as seen at once, or the cleanup at the end of RebuildUnits would remove
    // it. Its load flag starts at 0.
    model.AddUnit(key.name, key.fileName, key.frameState, key.line, 1, 0);
    // units refers to the model's own list, so its size already includes the unit just added.
    places.Add(key, units.size() - 1);
}

} // namespace

// The reader is kept as a plain pointer and is not owned, so it must live as long as the model
// uses it.
void CProjectModel::SetSource(std::string projectFolder, const UnitHeaderReader* headers) {
    projectFolder_ = std::move(projectFolder);
    headers_ = headers;
}

// The folder and the reader from SetSource stay, so the model can be filled again without setting
// them anew.
void CProjectModel::Clear() {
    files_.clear();
    units_.clear();
    structureChanged_ = false;
}

// Names are not checked for duplicates; with two equal names the lookups find the first one.
void CProjectModel::AddFile(const std::string& name, const FrameState& state) {
    auto entry = std::make_unique<ProjectFileEntry>();
    entry->name = name;
    entry->baseName = GetFileBaseName(name);
    entry->frameState = state;
    files_.push_back(std::move(entry));
}

bool CProjectModel::RemoveFile(const std::string& name) {
    const int index = FindFile(name);
    if (index < 0) {
        return false;
    }
    // The rebuild that follows finds no units for the erased file and so removes them from the
    // unit list.
    files_.erase(files_.begin() + index);
    RebuildUnits(1);
    return true;
}

bool CProjectModel::SetFileDocument(const std::string& name, CProgramDoc* document) {
    ProjectFileEntry* entry = GetFileEntry(name);
    if (entry == nullptr) {
        return false;
    }
    entry->document = document;
    return true;
}

CProgramDoc* CProjectModel::GetFileDocument(const std::string& name) const {
    const ProjectFileEntry* entry = GetFileEntry(name);
    return entry == nullptr ? nullptr : entry->document;
}

// The entry stays owned by the model. The pointer remains valid while other files are added, but
// not after this file is removed or the model is cleared.
ProjectFileEntry* CProjectModel::GetFileEntry(const std::string& name) const {
    const int index = FindFile(name);
    return index < 0 ? nullptr : files_[index].get();
}

FrameState CProjectModel::GetFileFrameState(const std::string& name) const {
    const ProjectFileEntry* entry = GetFileEntry(name);
    return entry == nullptr ? FrameState{} : entry->frameState;
}

void CProjectModel::SetFileFrameState(const std::string& name, const FrameState& state) {
    if (ProjectFileEntry* entry = GetFileEntry(name)) {
        entry->frameState = state;
    }
}

// Replaces the breakpoints of the files named in the lists and leaves the other files as they are;
// a name that is not in the project is skipped. The map spares a search through the files for each
// list.
void CProjectModel::SetFileBreakpoints(const std::vector<FileBreakpoints>& lists) {
    std::unordered_map<std::string, ProjectFileEntry*> byName;
    for (const auto& file : files_) {
        // try_emplace keeps the first file of a name, which is also the one FindFile returns.
        byName.try_emplace(Folded(file->name), file.get());
    }
    for (const auto& [name, breakpoints] : lists) {
        if (const auto found = byName.find(Folded(name)); found != byName.end()) {
            found->second->breakpoints = breakpoints;
        }
    }
}

std::vector<BreakpointEntry> CProjectModel::GetFileBreakpoints(const std::string& name) const {
    const ProjectFileEntry* entry = GetFileEntry(name);
    return entry == nullptr ? std::vector<BreakpointEntry>{} : entry->breakpoints;
}

int CProjectModel::FindFile(const std::string& name) const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (SameName(files_[i]->name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> CProjectModel::GetFileNames() const {
    std::vector<std::string> names;
    for (const auto& file : files_) {
        names.push_back(file->name);
    }
    return names;
}

void CProjectModel::MarkTypesChanged() {
    for (const auto& file : files_)
        file->typesChanged = true;
}

int CProjectModel::CountFiles(std::int32_t documentKind) const {
    return static_cast<int>(std::count_if(
        files_.begin(), files_.end(), [&](const auto& file) { return file->frameState.documentKind == documentKind; }));
}

// A documentKind of 0 counts units of the given kind in documents of either sort.
int CProjectModel::CountUnits(std::int32_t unitKind, std::int32_t documentKind) const {
    return static_cast<int>(std::count_if(units_.begin(), units_.end(), [&](const auto& unit) {
        return unit->frameState.unitKind == unitKind &&
               (documentKind == 0 || unit->frameState.documentKind == documentKind);
    }));
}

void CProjectModel::AddUnit(const std::string& name, const std::string& fileName, const FrameState& state,
                            std::int32_t line, int seenMark, std::int32_t loadFlag) {
    auto unit = std::make_unique<ProjectUnitEntry>();
    unit->name = name;
    unit->fileName = fileName;
    unit->frameState = state;
    unit->line = line;
    unit->seenMark = seenMark;
    unit->loadToStationBase = loadFlag;
    units_.push_back(std::move(unit));
}

// Ownership passes to the caller, which can keep the unit after it has left the list. An unknown
// key gives a null pointer and changes nothing.
std::unique_ptr<ProjectUnitEntry> CProjectModel::RemoveUnit(const UnitKey& key) {
    const int index = FindUnit(key);
    if (index < 0) {
        return nullptr;
    }
    std::unique_ptr<ProjectUnitEntry> unit = std::move(units_[index]);
    units_.erase(units_.begin() + index);
    return unit;
}

// NameKey and ExactKey must compare the same fields as this function, or UnitPlaces would find
// other units than FindUnit does.
bool CProjectModel::SameUnit(const UnitKey& left, const UnitKey& right) {
    return SameName(left.name, right.name) && SameName(left.fileName, right.fileName) && left.line == right.line &&
           left.frameState.unitKind == right.frameState.unitKind &&
           left.frameState.documentKind == right.frameState.documentKind;
}

int CProjectModel::FindUnit(const UnitKey& key) const {
    for (std::size_t i = 0; i < units_.size(); ++i) {
        if (SameUnit(units_[i]->Key(), key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Numbers start at 1 and count programs only: in a list of a function, program A and program B, B
// has number 2. The result 0 means the key was not found among the programs.
int CProjectModel::GetProgramNumber(const UnitKey& key) const {
    int number = 0;
    for (const auto& unit : units_) {
        if (unit->frameState.unitKind != FrameState::Program) {
            continue;
        }
        ++number;
        if (SameName(unit->name, key.name) && SameName(unit->fileName, key.fileName) && unit->line == key.line) {
            return number;
        }
    }
    return 0;
}

bool CProjectModel::MoveUnit(const UnitKey& moved, const UnitKey& target) {
    const int from = FindUnit(moved);
    const int to = FindUnit(target);
    if (from < 0 || to < 0) {
        return false;
    }
    if (from != to) {
        std::unique_ptr<ProjectUnitEntry> unit = std::move(units_[from]);
        units_.erase(units_.begin() + from);
        // The target index was taken before the erase, so the unit ends up exactly at the target's
        // former place. In A B C D, moving A to C gives B C A D, and moving D to B gives A D B C.
        units_.insert(units_.begin() + to, std::move(unit));
    }
    return true;
}

// Lines and load flags are left out, so a header that only moved within its file is not a change
// of structure. Names are compared exactly here, so a change of letter case does count.
bool CProjectModel::UnitListsEqual(const UnitList& left, const UnitList& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const auto& a, const auto& b) {
        return a->frameState == b->frameState && a->fileName == b->fileName && a->name == b->name;
    });
}

// The flag decides only whether structureChanged_ is set anew; the list itself is rebuilt in
// either case.
void CProjectModel::RebuildUnits(int flag) {
    if (headers_ == nullptr) {
        return;
    }
    UnitList snapshot;
    for (const auto& unit : units_) {
        // The snapshot needs copies of the units, because the originals are changed in place and
        // may be erased below.
        snapshot.push_back(std::make_unique<ProjectUnitEntry>(*unit));
        unit->seenMark = 0;
    }
    UnitPlaces places(units_);
    for (const auto& file : files_) {
        if (file->frameState.documentKind == FbdDocument) {
            MarkOrAdd(*this, places, {file->baseName, file->name, file->frameState, 0});
        } else if (file->frameState.documentKind == TextDocument) {
            const UnitHeaders headers =
                headers_->ParseFile(common::FindPathIgnoringCase(projectFolder_ + "/" + file->name));
            const std::pair<const std::vector<UnitHeader>*, std::int32_t> lists[] = {
                {&headers.programs, FrameState::Program},
                {&headers.procedures, FrameState::Procedure},
                {&headers.functions, FrameState::Function},
                {&headers.algoblocks, FrameState::Algoblock},
            };
            for (const auto& [list, kind] : lists) {
                for (const UnitHeader& header : *list) {
                    MarkOrAdd(*this, places, {header.name, file->name, {TextDocument, kind, 0}, header.line});
                }
            }
        }
    }
    // The removal has to wait until all files are done, because places holds indexes into this
    // list and an earlier erase would shift them.
    std::erase_if(units_, [](const auto& unit) { return unit->seenMark == 0; });
    if (flag != 0) {
        structureChanged_ = !UnitListsEqual(units_, snapshot);
    }
}

// The reference is stored with the first unit of the file, once per reference name. The result is
// true in each case, even when no unit belongs to the file, so it does not tell whether something
// was added.
bool CProjectModel::AddUnitReference(const UnitReference& reference) {
    for (auto& unit : units_) {
        if (SameName(unit->fileName, reference.fileName)) {
            for (const UnitReference& known : unit->references) {
                if (known.name == reference.name) {
                    return true;
                }
            }
            unit->references.push_back(reference);
            return true;
        }
    }
    return true;
}

// Looks only at the first unit of the file, which is where AddUnitReference stores references. A
// missing unit or reference is no error, and the result is true as well.
bool CProjectModel::RemoveUnitReference(const std::string& name, const std::string& fileName) {
    for (auto& unit : units_) {
        if (SameName(unit->fileName, fileName)) {
            auto found = std::find_if(unit->references.begin(), unit->references.end(),
                                      [&](const UnitReference& known) { return known.name == name; });
            if (found != unit->references.end()) {
                unit->references.erase(found);
            }
            return true;
        }
    }
    return true;
}

} // namespace studio
