#pragma once
// The content list of the open project: one entry per project file in the order of the project file's FILE
// sections, and one entry per program unit found in those files, programs in the project's program order.
// Names of files are matched ignoring letter case.

#include "studio/project/ProjectEntries.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace studio {

class UnitHeaderReader;

class CProjectModel {
public:
    using FileList = std::vector<std::unique_ptr<ProjectFileEntry>>;
    using UnitList = std::vector<std::unique_ptr<ProjectUnitEntry>>;

    // Where the text files lie and who reads their unit headers; RebuildUnits does nothing until it is given.
    void SetSource(std::string projectFolder, const UnitHeaderReader* headers);

    void Clear();
    void ClearUnits() { units_.clear(); }

    void AddFile(const std::string& name, const FrameState& state);
    bool RemoveFile(const std::string& name);
    bool SetFileDocument(const std::string& name, CProgramDoc* document);
    CProgramDoc* GetFileDocument(const std::string& name) const;
    ProjectFileEntry* GetFileEntry(const std::string& name) const;
    FrameState GetFileFrameState(const std::string& name) const;
    void SetFileFrameState(const std::string& name, const FrameState& state);
    using FileBreakpoints = std::pair<std::string, std::vector<BreakpointEntry>>;
    // Gives each named file its list; a name that is not in the project is passed over, and a later list for a
    // file replaces an earlier one.
    void SetFileBreakpoints(const std::vector<FileBreakpoints>& lists);
    std::vector<BreakpointEntry> GetFileBreakpoints(const std::string& name) const;
    int FindFile(const std::string& name) const;
    FileList& GetFiles() { return files_; }
    // Declared types changed: every scheme checks its lines against them at its next activation.
    void MarkTypesChanged();
    const FileList& GetFiles() const { return files_; }
    UnitList& GetUnits() { return units_; }
    const UnitList& GetUnits() const { return units_; }
    std::vector<std::string> GetFileNames() const;
    int GetFileCount() const { return static_cast<int>(files_.size()); }
    int GetUnitCount() const { return static_cast<int>(units_.size()); }

    int CountFbdFiles() const { return CountFiles(FbdDocument); }
    int CountTextFiles() const { return CountFiles(TextDocument); }
    int CountPrograms() const { return CountUnits(FrameState::Program, 0); }
    int CountProcedures() const { return CountUnits(FrameState::Procedure, 0); }
    int CountFunctions() const { return CountUnits(FrameState::Function, 0); }
    int CountAlgoblocks() const { return CountUnits(FrameState::Algoblock, 0); }
    int CountFbdPrograms() const { return CountUnits(FrameState::Program, FbdDocument); }
    int CountFbdProcedures() const { return CountUnits(FrameState::Procedure, FbdDocument); }
    int CountFbdFunctions() const { return CountUnits(FrameState::Function, FbdDocument); }
    int CountFbdAlgoblocks() const { return CountUnits(FrameState::Algoblock, FbdDocument); }

    void AddUnit(const std::string& name, const std::string& fileName, const FrameState& state, std::int32_t line,
                 int seenMark, std::int32_t loadFlag);
    // Takes the first matching entry out of the list and hands it to the caller.
    std::unique_ptr<ProjectUnitEntry> RemoveUnit(const UnitKey& key);
    int FindUnit(const UnitKey& key) const;
    int GetProgramNumber(const UnitKey& key) const;
    bool MoveUnit(const UnitKey& moved, const UnitKey& target);
    static bool UnitListsEqual(const UnitList& left, const UnitList& right);
    static bool SameUnit(const UnitKey& left, const UnitKey& right);
    // Derives the units from the files again, keeping the entries (and their load flags) of units that still
    // exist; a text unit whose header moved to another line keeps its entry with the new line.
    void RebuildUnits(int flag);

    bool IsStructureChanged() const { return structureChanged_; }
    void SetStructureChanged(bool changed) { structureChanged_ = changed; }

    bool AddUnitReference(const UnitReference& reference);
    bool RemoveUnitReference(const std::string& name, const std::string& fileName);

private:
    int CountFiles(std::int32_t documentKind) const;
    int CountUnits(std::int32_t unitKind, std::int32_t documentKind) const;

    FileList files_;
    UnitList units_;
    bool structureChanged_ = false;
    std::string projectFolder_;
    const UnitHeaderReader* headers_ = nullptr;
};

} // namespace studio
