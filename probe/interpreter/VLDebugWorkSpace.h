#pragma once
// A program workspace with what the debugger needs on top: the program's debug information, stepping from
// debug point to debug point, the stacks of entered units and scopes, the current source position,
// breakpoints by source position, and locals, arrays and constants by name.
//
// The debug information comes from a file like the code: tags naming units or scopes it does not hold and
// leave tags on empty stacks are ignored, and variables whose offsets lie outside the local data are not
// found.

#include "probe/interpreter/DebugInfo.h"
#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/UnwatchedRunMap.h"
#include "probe/interpreter/VLNotifyInt.h"
#include "probe/interpreter/VLWorkSpace.h"

#include <map>
#include <string>
#include <vector>

namespace interpreter {

class VLDebugWorkSpace : public VLWorkSpace {
public:
    struct Breakpoint {
        std::int32_t enabled = 1;
        std::string file; // lower case
        std::uint32_t elemType = 0, elemNum = 0;
    };
    // Instructions that one step may execute before it gives up looking for the next debug point, so that a
    // program looping without debug points cannot hang the debugger's thread.
    static constexpr std::uint64_t StepLimit = 100000000;

    VLDebugWorkSpace(bool controllerMode, common::VLSystemDBInt* systemDB, VLInternalDBInt* internalDB,
                     VLGlobalDB* globalDB, const VLShelfMgrInt* libraryManager, VLNotifyInt* notify);

    void LoadDebugInfo(const std::string& path);

    // Starts the program's cycle anew and runs it to its first debug point. With keepEndedCycle, when the program
    // had ended its cycle, the reads give the values that cycle left until the program executes again: on the way
    // to its first point the new cycle gives its variables their initial values again.
    void RestartAtFirstPosition(bool keepEndedCycle = false);
    // False when the step limit ran out before a debug point or the end of the cycle was reached.
    bool ExecuteToNextDebugPoint(std::uint64_t limit = StepLimit);
    // As ExecuteToNextDebugPoint, but runs on over every debug point without a breakpoint, applying what stopping
    // there would (a change of file, unit or scope); it stops at the first point after a fault or after
    // StopAtNextPoint. The limit counts from the last point passed.
    bool ExecuteToNextStop(std::uint64_t limit = StepLimit);
    // Whether a run to the next stop with no breakpoint and the step limit runs as the kernel's cycle, looking at no
    // point, and takes the state from where it ends (see UnwatchedRunMap); else it applies the points as it passes
    // them.
    bool RunsUnwatched() {
        UpdatePointIndex();
        return unwatchedMap_.Fits(StepLimit);
    }
    // Makes a run that passes points stop at the next one; a program call asks this of the caller.
    void StopAtNextPoint() { stops_.stopRequested = true; }
    // The position of the last debug point that the latest run passed without stopping: where a fault that the
    // run met is to be reported. False, and the position left alone, when it passed none; the file is changed only
    // when the run passed a change of file.
    bool GetPassedPosition(std::string& file, std::uint32_t& elemType, std::uint32_t& elemNum) const;
    void GetCurrentPosition(std::string& file, std::uint32_t& elemType, std::uint32_t& elemNum) const;
    std::int32_t CurrentBreakPointState() const { return breakpointState_; }
    const DebugInfo::UnitVariableMap& UnitVariables() const { return debugInfo_.UnitVariables(); }
    std::size_t UnitDepth() const { return units_.size(); }
    std::size_t ScopeDepth() const { return scopes_.size(); }
    // The unit on top of the unit stack, null while it is empty.
    const DebugUnit* CurrentUnit() const { return units_.empty() ? nullptr : units_.back(); }

    // Names in lower case, indexes from 0; 1 when found, 0 otherwise.
    int GetVariableValue(const std::string& name, VARIANT* value);
    int SetVariableValue(const std::string& name, const VARIANT& value);
    int GetArrayValue(const std::string& name, std::uint32_t index, VARIANT* value);
    int SetArrayValue(const std::string& name, std::uint32_t index, const VARIANT& value);

    int InsertBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum);
    int RemoveBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum);
    int RemoveAllBreakPoints();
    int EnableBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum, std::int32_t flag);
    int EnableAllBreakPoints(std::int32_t flag);

private:
    bool RunToDebugPoint(std::uint64_t limit, bool passing);
    void PassPoint(std::size_t word, PointStops& stops) override;
    void TakeUnwatchedState(PointStops& stops) override;
    // The code words changed: the index of the points is made again.
    void Linked() override { indexStale_ = true; }
    // The debug point at each code word, made again when the code or the debug information changed; the marks
    // the interpreter looks at while `unit` is the current unit, made again when the breakpoints changed too.
    void UpdatePointIndex();
    const std::vector<std::uint8_t>& MarksFor(const DebugUnit* unit);
    void UseMarks(const DebugUnit* unit, PointStops& stops);
    void ForgetMarks();
    std::uint8_t MarkOf(std::size_t word, const DebugUnit* unit) const;
    void ApplyTags(const DebugPoint& point);
    // What passing the point at a code word does to the unit stack and the file, resolved when the index is made, so
    // that a run passing a call's entry, exit and return applies them without reading the tags; `plain` is false for
    // a point with scope events or more than one unit event, which passing applies through its tags, and for one
    // where a jump out of loops lands, which first leaves the scopes the other ways into it have left.
    struct Passage {
        const DebugUnit* enter = nullptr;
        bool leave = false;
        bool plain = false;
        const std::string* file = nullptr;
        std::uint32_t scopesKept = UnwatchedRunMap::AllScopesKept;
    };
    static Passage PassageOf(const DebugPoint& point, const DebugInfo& debugInfo);
    // Told at once, or when the run ends while it passes points.
    void ChangeFile(const std::string& file) {
        currentFile_ = &file;
        if (deferNotices_) {
            filePending_ = true;
        } else if (notify_ != nullptr) {
            notify_->SetCurrentFile(*currentFile_);
        }
    }
    // A change of file that a run passed, if the point makes one.
    void PassFile(const std::string* file) {
        if (file != nullptr) {
            ChangeFile(*file);
            passedFile_ = file;
        }
    }
    void EnterUnit(const DebugUnit* unit);
    void LeaveUnit();
    // Tells the debugger of the changes of file and call depth that the points a run passed made, once the run ends.
    void TellPassedChanges();
    void TakePosition(const DebugPoint& point);
    // What the scope points that the last run passed did to the scope stack.
    void ApplyPassedScopes();
    // Leaves all but `kept` of the scopes entered in the unit on top.
    void KeepScopes(std::uint32_t kept);
    void ProcessDebugPoint(std::size_t word);
    void EndOfCycle();
    // Both stacks emptied, then the program's own unit entered.
    void EnterProgramUnit();
    // The local data and the texts of its cells as they are now, for the reads until the program executes again.
    void KeepCycleEndValues();
    // Where a read finds the local data at `address`: there, or in the values the ended cycle left while they are
    // kept.
    std::uint8_t* ShownBytes(std::uint8_t* address);
    std::string_view ShownText(std::uint8_t* cell);
    // A write while the ended cycle's values are kept goes into them too, so that the reads give what was written.
    void KeepWrittenValue(std::uint8_t* address, VARTYPE type);
    // The address of `size` bytes at a word offset of the local data, null outside it.
    std::uint8_t* LocalBytes(std::uint64_t offset, std::size_t size);
    // The storage of a local variable or scope counter of that name and its type; null when there is none.
    std::uint8_t* LocalVariable(const std::string& name, VARTYPE& type);
    // The top unit's array of that name, and the element's storage when the index is below its count.
    const DebugArray* LocalArray(const std::string& name, std::uint32_t index, std::uint8_t*& element);
    std::map<std::uint32_t, Breakpoint>::iterator FindBreakPoint(const std::string& file, std::uint32_t elemType,
                                                                 std::uint32_t elemNum);

    DebugInfo debugInfo_;
    std::vector<const DebugUnit*> units_;
    // Per entered unit, how many scopes were entered before it: leaving the unit leaves the scopes entered since.
    std::vector<std::size_t> unitScopes_;
    std::vector<const DebugScope*> scopes_;
    // The current file's name, held by the debug information's point that named it (or by heldFile_ before the
    // first and across a load of the debug information), so that passing a change of file copies no text.
    std::string heldFile_;
    const std::string* currentFile_ = &heldFile_;
    std::uint32_t elemType_ = 0, elemNum_ = 0;
    VLNotifyInt* notify_;
    std::map<std::uint32_t, Breakpoint> breakpoints_;
    std::vector<const DebugPoint*> pointAt_;
    std::vector<Passage> passageAt_;
    // Per code word, one more than the last word at or before it that has a point; 0 when none has.
    std::vector<std::uint32_t> lastPointAt_;
    // What the points make of the state where an unwatched run ends, and the stacks it takes there, swapped with ours.
    UnwatchedRunMap unwatchedMap_;
    UnwatchedRunMap::State unwatchedState_;
    std::map<const DebugUnit*, std::vector<std::uint8_t>> marks_;
    const DebugUnit* lastMarksUnit_ = nullptr;
    const std::vector<std::uint8_t>* lastMarks_ = nullptr;
    bool indexStale_ = true;
    PointStops stops_;
    // The file named by the last change of file that the latest run passed, null when it passed none.
    const std::string* passedFile_ = nullptr;
    std::uint32_t currentOrdinal_ = 0;
    // While a run passes points, the changes they make are told when it ends: whether the file changed, and the
    // calls entered less those left.
    bool deferNotices_ = false;
    bool filePending_ = false;
    std::int32_t callsPending_ = 0;
    std::int32_t breakpointState_ = 0;
    // The values the ended cycle left: the local data and the texts kept apart from it by cell offset.
    bool cycleEndKept_ = false;
    std::vector<std::uint8_t> cycleEndData_;
    std::map<std::size_t, std::string> cycleEndTexts_;
};

} // namespace interpreter
