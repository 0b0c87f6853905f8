#include "studio/project/CProjectModel.h"

#include "common/WindowsPath.h"
#include "studio/project/UnitHeaderReader.h"
#include "studio/shell/NameFunctions.h"

#include <algorithm>

namespace studio {

namespace {

bool SameName(const std::string& left, const std::string& right) {
    return CompareNoCase(left, right) == 0;
}

} // namespace

void CProjectModel::SetSource(std::string projectFolder, const UnitHeaderReader* headers) {
    projectFolder_ = std::move(projectFolder);
    headers_ = headers;
}

void CProjectModel::Clear() {
    files_.clear();
    units_.clear();
    structureChanged_ = false;
}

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
    files_.erase(files_.begin() + index);
    RebuildUnits(1);
    return true;
}

bool CProjectModel::SetFileDocument(const std::string& name, ProjectProgramDocument* document) {
    ProjectFileEntry* entry = GetFileEntry(name);
    if (entry == nullptr) {
        return false;
    }
    entry->document = document;
    return true;
}

ProjectProgramDocument* CProjectModel::GetFileDocument(const std::string& name) const {
    const ProjectFileEntry* entry = GetFileEntry(name);
    return entry == nullptr ? nullptr : entry->document;
}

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

void CProjectModel::SetFileBreakpoints(const std::string& name, const std::vector<BreakpointEntry>& breakpoints) {
    if (ProjectFileEntry* entry = GetFileEntry(name)) {
        entry->breakpoints = breakpoints;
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

int CProjectModel::CountFiles(std::int32_t documentKind) const {
    return static_cast<int>(std::count_if(files_.begin(), files_.end(), [&](const auto& file) {
        return file->frameState.documentKind == documentKind;
    }));
}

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

std::unique_ptr<ProjectUnitEntry> CProjectModel::RemoveUnit(const UnitKey& key) {
    const int index = FindUnit(key);
    if (index < 0) {
        return nullptr;
    }
    std::unique_ptr<ProjectUnitEntry> unit = std::move(units_[index]);
    units_.erase(units_.begin() + index);
    return unit;
}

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
        units_.insert(units_.begin() + to, std::move(unit));
    }
    return true;
}

bool CProjectModel::UnitListsEqual(const UnitList& left, const UnitList& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const auto& a, const auto& b) {
        return a->frameState == b->frameState && a->fileName == b->fileName && a->name == b->name;
    });
}

void CProjectModel::MarkOrAdd(const UnitKey& key) {
    const int index = FindUnit(key);
    if (index >= 0) {
        units_[index]->seenMark = 1;
        return;
    }
    // A header that moved to another line is still the same unit: it keeps its place and its load flag.
    for (auto& unit : units_) {
        if (unit->seenMark == 0 && key.frameState.documentKind == FrameState::TextDocument &&
            SameUnit(unit->Key(), {key.name, key.fileName, key.frameState, unit->line})) {
            unit->line = key.line;
            unit->seenMark = 1;
            return;
        }
    }
    AddUnit(key.name, key.fileName, key.frameState, key.line, 1, 0);
}

void CProjectModel::RebuildUnits(int flag) {
    if (headers_ == nullptr) {
        return;
    }
    UnitList snapshot;
    for (const auto& unit : units_) {
        snapshot.push_back(std::make_unique<ProjectUnitEntry>(*unit));
        unit->seenMark = 0;
    }
    for (const auto& file : files_) {
        if (file->frameState.documentKind == FrameState::FbdDocument) {
            MarkOrAdd({file->baseName, file->name, file->frameState, 0});
        } else if (file->frameState.documentKind == FrameState::TextDocument) {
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
                    MarkOrAdd({header.name, file->name, {FrameState::TextDocument, kind, 0}, header.line});
                }
            }
        }
    }
    std::erase_if(units_, [](const auto& unit) { return unit->seenMark == 0; });
    if (flag != 0) {
        structureChanged_ = !UnitListsEqual(units_, snapshot);
    }
}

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
