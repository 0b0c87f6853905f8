/*
 * Runs a program from debug point to debug point and keeps the position, units, scopes and file
 * that a debugger shows there. RunToDebugPoint is the core: it refreshes the per-word point
 * tables, lends the interpreter the marks of the current unit, lets it run, and then applies what
 * the run passed before the point it stopped at. Breakpoints and the debug information feed the
 * marks, so a change to either has to drop them. Variables, arrays and constants are looked up by
 * name in the unit on top of the stack, and after a restart they can show the values of the ended
 * cycle.
 */
#include "probe/interpreter/VLDebugWorkSpace.h"

#include "platform/com/Bstr.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/VariantValue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace interpreter {

namespace {

// Bytes of a value of the type in the data area; a type that has no value form still occupies a byte.
std::size_t ValueSize(VARTYPE type) {
    return std::max<std::size_t>(ValueAccessSize(type), 1);
}

// Setting the type after the clear leaves the value empty even where VariantClear fails. The value
// has to be initialised beforehand, since VariantClear reads its type.
void Empty(VARIANT* value) {
    VariantClear(value);
    value->vt = VT_EMPTY;
}

} // namespace

VLDebugWorkSpace::VLDebugWorkSpace(bool controllerMode, common::VLSystemDBInt* systemDB, VLInternalDBInt* internalDB,
                                   VLGlobalDB* globalDB, const VLShelfMgrInt* libraryManager, VLNotifyInt* notify)
    : VLWorkSpace(controllerMode, systemDB, internalDB, globalDB, libraryManager), notify_(notify) {}

void VLDebugWorkSpace::LoadDebugInfo(const std::string& path) {
    // The point tables and the unwatched map hold pointers into the debug information, so
    // UpdatePointIndex has to rebuild them before the next run.
    indexStale_ = true;
    // Loading may replace the point whose file is the current one.
    heldFile_ = *currentFile_;
    currentFile_ = &heldFile_;
    debugInfo_.Load(path + ".deb");
    units_.reserve(128);
    unitScopes_.reserve(128);
    scopes_.reserve(128);
}

// Rebuilds what is kept per code word when debug information was loaded or the code changed its
// length. The tables have one entry more than there are words, for the end of the code, so entry 0
// exists even for empty code.
void VLDebugWorkSpace::UpdatePointIndex() {
    const std::size_t words = CodeWordCount();
    if (!indexStale_ && pointAt_.size() == words + 1) {
        return;
    }
    pointAt_.assign(words + 1, nullptr);
    passageAt_.assign(words + 1, Passage{});
    for (const auto& [ordinal, point] : debugInfo_.Points()) {
        if (const std::size_t word = WordOfOrdinal(ordinal); word < words) {
            pointAt_[word] = &point;
            passageAt_[word] = PassageOf(point, debugInfo_);
        }
    }
    // Holds one more than the word of the last point at or before each word, 0 for none. With
    // points at words 2 and 5 of seven words the entries are 0, 0, 3, 3, 3, 6, 6, 6.
    lastPointAt_.assign(pointAt_.size(), 0);
    for (std::size_t word = 0, last = 0; word < pointAt_.size(); ++word) {
        if (pointAt_[word] != nullptr) {
            last = word + 1;
        }
        lastPointAt_[word] = static_cast<std::uint32_t>(last);
    }
    unwatchedMap_ = UnwatchedRunMap(Flows(), pointAt_, lastPointAt_, debugInfo_);
    // The limits on scopes come from the finished map, so they can be added to the passages only
    // now. Clearing plain sends such a point through the branch of PassPoint that trims the
    // scopes.
    for (std::size_t word = 0; word < pointAt_.size(); ++word) {
        if (const std::uint32_t kept = unwatchedMap_.ScopesKeptAt(word); kept != UnwatchedRunMap::AllScopesKept) {
            passageAt_[word].scopesKept = kept;
            passageAt_[word].plain = false;
        }
    }
    // Marks are worked out from the tables just rebuilt, the scope limits included, so the old
    // ones must go.
    ForgetMarks();
    indexStale_ = false;
}

// Marks differ between units because entering a scope counts only where the unit has that scope.
// They are made once per unit on first use, and the last answer is remembered for repeated
// requests.
const std::vector<std::uint8_t>& VLDebugWorkSpace::MarksFor(const DebugUnit* unit) {
    // The unit may be null, so the remembered unit alone could not tell an empty memory from a
    // match; the pointer to the marks does.
    if (lastMarks_ != nullptr && unit == lastMarksUnit_) {
        return *lastMarks_;
    }
    auto [found, made] = marks_.try_emplace(unit);
    if (made) {
        std::vector<std::uint8_t>& marks = found->second;
        marks.assign(pointAt_.size(), 0);
        for (std::size_t word = 0; word < pointAt_.size(); ++word) {
            if (pointAt_[word] != nullptr) {
                marks[word] = MarkOf(word, unit);
            }
        }
    }
    lastMarksUnit_ = unit;
    lastMarks_ = &found->second;
    return found->second;
}

// The remembered pointer leads into the marks and has to go with them. The interpreter's pointer
// is renewed by UseMarks at the start of the next run.
void VLDebugWorkSpace::ForgetMarks() {
    marks_.clear();
    lastMarks_ = nullptr;
}

// A point without a breakpoint is passed: where stopping would change nothing but the position, or the scope
// stack in a way the interpreter keeps count of (one scope entered that the unit has, or the innermost one left),
// by the interpreter alone; where it changes the file or the unit, or more than one scope, through PassPoint.
std::uint8_t VLDebugWorkSpace::MarkOf(std::size_t word, const DebugUnit* unit) const {
    // A disabled breakpoint stops the run too: its flag is not looked at here but handed on
    // through breakpointState_ in TakePosition.
    if (breakpoints_.contains(static_cast<std::uint32_t>(OrdinalAt(word)))) {
        return PointStops::Stop;
    }
    // The interpreter's count of scopes cannot express a cut down to a given number, so KeepScopes
    // has to do it on the way through PassPoint.
    if (passageAt_[word].scopesKept != UnwatchedRunMap::AllScopesKept) {
        return PointStops::Apply;
    }
    std::uint8_t mark = PointStops::Pass;
    for (const DebugTag& tag : pointAt_[word]->tags) {
        std::uint8_t tagMark = PointStops::Pass;
        switch (static_cast<DebugTagKind>(tag.kind)) {
        case DebugTagKind::SourceFile:
        case DebugTagKind::EnterUnit:
        case DebugTagKind::LeaveUnit:
            return PointStops::Apply;
        case DebugTagKind::EnterScope:
            // A scope the unit does not have changes nothing, just as ApplyTags skips it.
            tagMark = unit != nullptr && unit->scopes.contains(tag.value) ? PointStops::EnterScope : PointStops::Pass;
            break;
        case DebugTagKind::LeaveScope:
            tagMark = PointStops::LeaveScope;
            break;
        default:
            break;
        }
        if (tagMark != PointStops::Pass) {
            // A second scope change at the same point does not fit into one mark. A point that
            // leaves one scope and enters another first gets LeaveScope, then finds the mark taken
            // and becomes Apply.
            if (mark != PointStops::Pass) {
                return PointStops::Apply;
            }
            mark = tagMark;
        }
    }
    return mark;
}

void VLDebugWorkSpace::RestartAtFirstPosition(bool keepEndedCycle) {
    const bool keep = keepEndedCycle && IsEnded();
    if (keep) {
        // Has to come before Restart, while the data still holds what the cycle computed.
        KeepCycleEndValues();
    }
    UpdatePointIndex();
    EnterProgramUnit();
    currentOrdinal_ = 0;
    Restart();
    // A point on the very first word is reached without executing anything; otherwise the program
    // runs up to its first point.
    if (pointAt_[0] != nullptr && CurrentOrdinal() == 0) {
        ProcessDebugPoint(0);
    } else {
        RunToDebugPoint(StepLimit, false);
    }
    // Set last, because RunToDebugPoint clears the flag at its start.
    cycleEndKept_ = keep;
}

void VLDebugWorkSpace::KeepCycleEndValues() {
    cycleEndData_.assign(LocalData(), LocalData() + LocalDataBytes());
    cycleEndTexts_.clear();
    // Texts live outside the data area, so copying the bytes alone would lose them; they are kept
    // by the byte offset of their cell.
    for (const std::size_t offset : KeptTextCells()) {
        cycleEndTexts_.emplace(offset, LocalText(LocalData() + offset));
    }
}

// Maps an address in the live data to the same offset in the copy from the cycle's end. Getting
// the same address back means there is no fitting copy, which KeepWrittenValue relies on.
std::uint8_t* VLDebugWorkSpace::ShownBytes(std::uint8_t* address) {
    if (!cycleEndKept_ || cycleEndData_.size() != LocalDataBytes()) {
        return address;
    }
    return cycleEndData_.data() + (address - LocalData());
}

// A variable's text is kept apart from the data by its cell; a cell without a text then has none now either.
std::string_view VLDebugWorkSpace::ShownText(std::uint8_t* cell) {
    if (cycleEndKept_) {
        if (const auto kept = cycleEndTexts_.find(static_cast<std::size_t>(cell - LocalData()));
            kept != cycleEndTexts_.end()) {
            return kept->second;
        }
    }
    return LocalText(cell);
}

// A value set while the ended cycle is shown goes into the copy as well, or reading it back would
// give the old one. It is taken from the live data, so the write there has to come first.
void VLDebugWorkSpace::KeepWrittenValue(std::uint8_t* address, VARTYPE type) {
    std::uint8_t* kept = ShownBytes(address);
    if (kept == address) {
        return;
    }
    if (type == VT_BSTR) {
        cycleEndTexts_[static_cast<std::size_t>(address - LocalData())] = LocalText(address);
    } else {
        std::memcpy(kept, address, ValueSize(type));
    }
}

bool VLDebugWorkSpace::ExecuteToNextDebugPoint(std::uint64_t limit) {
    return RunToDebugPoint(limit, false);
}

bool VLDebugWorkSpace::ExecuteToNextStop(std::uint64_t limit) {
    return RunToDebugPoint(limit, true);
}

// Returns false when the run passed no point. The file is left as the caller gave it when no
// change of file was recorded, so the argument should come in holding the file known before.
bool VLDebugWorkSpace::GetPassedPosition(std::string& file, std::uint32_t& elemType, std::uint32_t& elemNum) const {
    if (stops_.passedWord == PointStops::NoWord) {
        return false;
    }
    if (passedFile_ != nullptr) {
        file = *passedFile_;
    }
    elemType = pointAt_[stops_.passedWord]->elemType;
    elemNum = pointAt_[stops_.passedWord]->elemNum;
    return true;
}

// A point the run passed is taken as reached when the run ends without stopping at a later one, so the position
// is the one a run stopping at every point would leave.
bool VLDebugWorkSpace::RunToDebugPoint(std::uint64_t limit, bool passing) {
    // Once the program moves on, the live values are the ones to show.
    cycleEndKept_ = false;
    UpdatePointIndex();
    // Has to follow UpdatePointIndex, which may have dropped the marks used so far.
    UseMarks(CurrentUnit(), stops_);
    stops_.passing = passing;
    // A breakpoint rules out an unwatched run even when disabled, and so does a limit that a
    // stretch of code without points could reach.
    stops_.unwatched = passing && breakpoints_.empty() && unwatchedMap_.Fits(limit);
    stops_.leaveAt = unwatchedMap_.LeaveAt();
    stops_.jumpsKept = CycleJumpLimit / 256;
    passedFile_ = nullptr;
    bool reached = false;
    {
        // However the run ends, what it passed is told before what it stops at.
        struct Deferral {
            VLDebugWorkSpace& ws;
            ~Deferral() { ws.TellPassedChanges(); }
        } deferral{*this};
        // Set only once the deferral exists, so its destructor ends the deferring even when the
        // run throws. The point stopped at is then processed with notices told at once.
        deferNotices_ = passing;
        reached = RunToPoint(limit, stops_);
    }
    stops_.stopRequested = false;
    if (Faults().HasFault() && !IsEnded()) {
        CountFaultHandOver();
    }
    // Scopes the interpreter merely counted go onto the stack before the stop's own tags, which
    // build on them.
    ApplyPassedScopes();
    if (stops_.atPoint) {
        currentOrdinal_ = static_cast<std::uint32_t>(CurrentOrdinal());
        // A point stopped at still has its tags to apply. For a point merely passed their effect
        // is already in the stacks, so the other branch takes the position alone.
        ProcessDebugPoint(WordOfOrdinal(currentOrdinal_));
    } else if (stops_.passedWord != PointStops::NoWord) {
        currentOrdinal_ = static_cast<std::uint32_t>(OrdinalAt(stops_.passedWord));
        TakePosition(*pointAt_[stops_.passedWord]);
    }
    if (IsEnded()) {
        EndOfCycle();
    }
    return reached;
}

// The pointer leads into the marks kept per unit, so this has to be repeated whenever the current
// unit changes or the marks are forgotten.
void VLDebugWorkSpace::UseMarks(const DebugUnit* unit, PointStops& stops) {
    stops.marks = MarksFor(unit).data();
}

VLDebugWorkSpace::Passage VLDebugWorkSpace::PassageOf(const DebugPoint& point, const DebugInfo& debugInfo) {
    Passage passage;
    std::size_t unitEvents = 0;
    bool scoped = false;
    for (const DebugTag& tag : point.tags) {
        switch (static_cast<DebugTagKind>(tag.kind)) {
        case DebugTagKind::SourceFile:
            passage.file = &tag.text;
            break;
        case DebugTagKind::EnterUnit:
            ++unitEvents;
            passage.enter = debugInfo.FindUnit(tag.value);
            break;
        case DebugTagKind::LeaveUnit:
            ++unitEvents;
            passage.leave = true;
            break;
        case DebugTagKind::EnterScope:
        case DebugTagKind::LeaveScope:
            scoped = true;
            break;
        default:
            break;
        }
    }
    // Plain means the fields alone tell the whole change. They do not keep the order of events, so
    // a point that leaves one unit and enters another, or touches scopes, is replayed from its
    // tags.
    passage.plain = !scoped && unitEvents <= 1;
    return passage;
}

void VLDebugWorkSpace::PassPoint(std::size_t word, PointStops& stops) {
    // Scopes counted so far belong beneath this point's changes. The counts are zeroed so that the
    // end of the run does not apply them a second time.
    if (stops.scopesLeft != 0 || stops.scopesEntered != 0) {
        ApplyPassedScopes();
        stops.scopesLeft = 0;
        stops.scopesEntered = 0;
    }
    const Passage& passage = passageAt_[word];
    if (!passage.plain) {
        // Needed only in this branch, since UpdatePointIndex clears plain wherever a point limits
        // the scopes.
        KeepScopes(passage.scopesKept);
        ApplyTags(*pointAt_[word]);
        if (passage.file != nullptr) {
            passedFile_ = passage.file;
        }
    } else {
        if (passage.enter != nullptr) {
            EnterUnit(passage.enter);
        } else if (passage.leave) {
            LeaveUnit();
        }
        PassFile(passage.file);
    }
    // A point that changes the file alone leaves the unit, and so the marks, as they were.
    if (!passage.plain || passage.enter != nullptr || passage.leave) {
        UseMarks(CurrentUnit(), stops);
    }
}

// The units and scopes follow from where the run ended; the calls entered and left are told as their difference, and a
// change of file when it ended in another file.
void VLDebugWorkSpace::TakeUnwatchedState(PointStops& stops) {
    UnwatchedRunMap::State& state = unwatchedState_;
    if (!unwatchedMap_.Take({stops.stoppedAt, stops.landing, stops.jumper, IsEnded()}, LocalData(), LocalDataBytes(),
                            state)) {
        return;
    }
    // Must be worked out before the swap. A run that began three units deep and ended one deep
    // adds -2, which TellPassedChanges turns into two LeaveCall notices.
    callsPending_ += static_cast<std::int32_t>(state.units.size()) - static_cast<std::int32_t>(units_.size());
    // Swapping hands the old vectors back to the state, so the next Take can reuse their room.
    units_.swap(state.units);
    unitScopes_.swap(state.unitScopes);
    scopes_.swap(state.scopes);
    if (state.file != nullptr && *state.file != *currentFile_) {
        PassFile(state.file);
    }
    // A run that passed no point brings UnwatchedRunMap::NoWord here, which is later compared with
    // PointStops::NoWord, so the two have to stay equal.
    stops.passedWord = state.lastPoint;
    // The stack taken over is already complete; counts left standing would make ApplyPassedScopes
    // change it again.
    stops.scopesLeft = stops.scopesEntered = 0;
    UseMarks(CurrentUnit(), stops);
}

// Removes before it adds, so scopesLeft has to count scopes that were on the stack before, and
// enteredAt the words of those entered since.
void VLDebugWorkSpace::ApplyPassedScopes() {
    for (std::size_t i = 0; i < stops_.scopesLeft && !scopes_.empty(); ++i) {
        scopes_.pop_back();
    }
    for (std::size_t i = 0; i < stops_.scopesEntered; ++i) {
        // Replaying the whole point adds just the one scope, because MarkOf gives the EnterScope
        // mark to points that change nothing else in the state.
        ApplyTags(*pointAt_[stops_.enteredAt[i]]);
    }
}

// Ends the deferring and tells the net result: the file once, then the difference in depth. A
// function entered and left within the run cancels out and is not told.
void VLDebugWorkSpace::TellPassedChanges() {
    deferNotices_ = false;
    if (notify_ == nullptr) {
        filePending_ = false;
        callsPending_ = 0;
        return;
    }
    if (std::exchange(filePending_, false)) {
        notify_->SetCurrentFile(*currentFile_);
    }
    for (; callsPending_ > 0; --callsPending_) {
        notify_->EnterCall();
    }
    for (; callsPending_ < 0; ++callsPending_) {
        notify_->LeaveCall();
    }
}

// The program's own variables stay readable by name until the next cycle starts, so that a client told of the end
// reads what the cycle computed before the start gives the initialised variables their values again.
void VLDebugWorkSpace::EndOfCycle() {
    // The stacks are reset without a notice for each unit left; ResetCalls tells the client
    // instead.
    EnterProgramUnit();
    if (notify_ != nullptr) {
        notify_->ResetCalls();
    }
}

// Unit 0 is the program's own. The zero pushed with it keeps unitScopes_ as long as units_, which
// LeaveUnit needs; without a unit 0 both stay empty.
void VLDebugWorkSpace::EnterProgramUnit() {
    units_.clear();
    unitScopes_.clear();
    scopes_.clear();
    if (const DebugUnit* main = debugInfo_.FindUnit(0)) {
        units_.push_back(main);
        unitScopes_.push_back(0);
    }
}

// The limit counts only scopes of the unit on top, above those its callers hold. With 5 scopes, 2
// of them from before the unit, and 1 to keep, the stack is cut to 3.
void VLDebugWorkSpace::KeepScopes(std::uint32_t kept) {
    const std::size_t base = unitScopes_.empty() ? 0 : unitScopes_.back();
    if (kept != UnwatchedRunMap::AllScopesKept && scopes_.size() > base + kept) {
        scopes_.resize(base + kept);
    }
}

// The cut comes before the tags, or a tag leaving a scope would take one that a jump had already
// left. The caller sets currentOrdinal_ first, since TakePosition looks up the breakpoint by it.
void VLDebugWorkSpace::ProcessDebugPoint(std::size_t word) {
    KeepScopes(passageAt_[word].scopesKept);
    ApplyTags(*pointAt_[word]);
    TakePosition(*pointAt_[word]);
}

// Tags take effect in their order: a scope entered after a unit at the same point is looked up in
// that new unit. Units and scopes the debug information does not know are skipped on entry.
void VLDebugWorkSpace::ApplyTags(const DebugPoint& point) {
    for (const DebugTag& tag : point.tags) {
        switch (static_cast<DebugTagKind>(tag.kind)) {
        case DebugTagKind::SourceFile:
            ChangeFile(tag.text);
            break;
        case DebugTagKind::EnterUnit:
            if (const DebugUnit* unit = debugInfo_.FindUnit(tag.value)) {
                EnterUnit(unit);
            }
            break;
        case DebugTagKind::LeaveUnit:
            LeaveUnit();
            break;
        case DebugTagKind::EnterScope:
            if (!units_.empty()) {
                const auto& scopes = units_.back()->scopes;
                if (const auto found = scopes.find(tag.value); found != scopes.end()) {
                    scopes_.push_back(&found->second);
                }
            }
            break;
        case DebugTagKind::LeaveScope:
            if (!scopes_.empty()) {
                scopes_.pop_back();
            }
            break;
        default:
            break;
        }
    }
}

void VLDebugWorkSpace::EnterUnit(const DebugUnit* unit) {
    units_.push_back(unit);
    // The depth noted here is what LeaveUnit cuts the scopes back to.
    unitScopes_.push_back(scopes_.size());
    if (deferNotices_) {
        ++callsPending_;
    } else if (notify_ != nullptr) {
        notify_->EnterCall();
    }
}

void VLDebugWorkSpace::LeaveUnit() {
    if (units_.empty()) {
        return;
    }
    units_.pop_back();
    // Drops the scopes still open in the unit, as after a return from within a loop. The minimum
    // keeps a stack that is already shorter from being filled up with null pointers.
    scopes_.resize(std::min(scopes_.size(), unitScopes_.back()));
    unitScopes_.pop_back();
    if (deferNotices_) {
        --callsPending_;
    } else if (notify_ != nullptr) {
        notify_->LeaveCall();
    }
}

void VLDebugWorkSpace::TakePosition(const DebugPoint& point) {
    const auto breakpoint = breakpoints_.find(currentOrdinal_);
    // A point without a breakpoint reports 0, the same as one whose breakpoint was disabled with
    // flag 0.
    breakpointState_ = breakpoint != breakpoints_.end() ? breakpoint->second.enabled : 0;
    elemType_ = point.elemType;
    elemNum_ = point.elemNum;
    if (notify_ != nullptr) {
        notify_->SetCurrentPos(elemType_, elemNum_);
    }
}

void VLDebugWorkSpace::GetCurrentPosition(std::string& file, std::uint32_t& elemType, std::uint32_t& elemNum) const {
    file = *currentFile_;
    elemType = elemType_;
    elemNum = elemNum_;
}

// Offsets count 16-bit words, sizes count bytes. Offset 10 with size 4 covers bytes 20 to 23 and
// so needs at least 24 bytes of data; a value reaching past the end gives null.
std::uint8_t* VLDebugWorkSpace::LocalBytes(std::uint64_t offset, std::size_t size) {
    if (offset * 2 + size > LocalDataBytes()) {
        return nullptr;
    }
    return LocalData() + offset * 2;
}

// The current unit's locals go before the names of the open scopes. The type may be set even when
// the result is null, because the place lies outside the data.
std::uint8_t* VLDebugWorkSpace::LocalVariable(const std::string& name, VARTYPE& type) {
    if (!units_.empty()) {
        const DebugUnit& unit = *units_.back();
        if (const auto local = unit.locals.find(name); local != unit.locals.end()) {
            type = static_cast<VARTYPE>(local->second.type);
            return LocalBytes(local->second.offset, ValueSize(type));
        }
    }
    for (const DebugScope* scope : scopes_) {
        if (const auto found = scope->names.find(name); found != scope->names.end()) {
            // Names in a scope are read as two-byte integers.
            type = VT_I2;
            return LocalBytes(found->second.offset, 2);
        }
    }
    return nullptr;
}

// Gives two answers: null for an unknown array, and a null element for a known one whose index or
// place is out of range.
const DebugArray* VLDebugWorkSpace::LocalArray(const std::string& name, std::uint32_t index, std::uint8_t*& element) {
    element = nullptr;
    if (units_.empty()) {
        return nullptr;
    }
    const auto& arrays = units_.back()->arrays;
    const auto found = arrays.find(name);
    if (found == arrays.end()) {
        return nullptr;
    }
    const DebugArray& array = found->second;
    const auto type = static_cast<VARTYPE>(array.type);
    // Elements start on whole words, so one-byte elements take two bytes each. Index 3 is then 3
    // words in, while with four-byte elements it is 3 * 4 / 2 = 6 words in.
    const std::size_t stride = std::max<std::uint32_t>(ArrayElementSize(type), 2);
    if (index < array.count) {
        element = LocalBytes(array.offset + static_cast<std::uint64_t>(index) * stride / 2, ValueSize(type));
    }
    return &array;
}

// Looks for a variable first, then a constant of the current unit, then one of the whole program.
// The value has to be initialised, since its old content is freed.
int VLDebugWorkSpace::GetVariableValue(const std::string& name, VARIANT* value) {
    VARTYPE type = VT_EMPTY;
    if (std::uint8_t* address = LocalVariable(name, type)) {
        if (type == VT_BSTR) {
            const std::string_view text = ShownText(address);
            VariantClear(value);
            value->vt = VT_BSTR;
            // Detach passes the string to the variant, which frees it when cleared. The program's
            // texts are in the OEM code page in controller mode and in the ANSI one otherwise.
            value->bstrVal =
                com::Bstr::FromUtf8(IsControllerMode() ? win::OemToUtf8(text) : win::AnsiToUtf8(text)).Detach();
        } else {
            ReadVariantValue(type, ShownBytes(address), *value, LogicalRead::OneOrZero);
        }
        return 1;
    }
    const DebugConstant* constant = nullptr;
    if (!units_.empty()) {
        const auto& constants = units_.back()->constants;
        if (const auto found = constants.find(name); found != constants.end()) {
            constant = &found->second;
        }
    }
    if (constant == nullptr) {
        if (const auto found = debugInfo_.Constants().find(name); found != debugInfo_.Constants().end()) {
            constant = &found->second;
        }
    }
    // Emptied before the copy, so an unknown name or a failed copy leaves no old value behind.
    Empty(value);
    if (constant != nullptr && VariantCopy(value, &constant->value.Get()) == S_OK) {
        return 1;
    }
    return 0;
}

int VLDebugWorkSpace::SetVariableValue(const std::string& name, const VARIANT& value) {
    VARTYPE type = VT_EMPTY;
    std::uint8_t* address = LocalVariable(name, type);
    if (address == nullptr) {
        return 0;
    }
    if (type == VT_BSTR) {
        // A value that is not a string sets a text variable to the empty text rather than being
        // converted.
        const std::string text = value.vt == VT_BSTR ? com::ToUtf8(value.bstrVal) : std::string();
        SetLocalText(address, IsControllerMode() ? win::Utf8ToOem(text) : win::Utf8ToAnsi(text));
    } else {
        WriteVariantValue(type, value, address);
    }
    KeepWrittenValue(address, type);
    return 1;
}

// The result tells whether the array exists, not whether the element does: an index out of range
// returns 1 with an empty value.
int VLDebugWorkSpace::GetArrayValue(const std::string& name, std::uint32_t index, VARIANT* value) {
    Empty(value);
    std::uint8_t* element = nullptr;
    const DebugArray* array = LocalArray(name, index, element);
    if (element != nullptr) {
        ReadVariantValue(static_cast<VARTYPE>(array->type), ShownBytes(element), *value, LogicalRead::OneOrZero);
    }
    return array != nullptr ? 1 : 0;
}

// As in GetArrayValue, an index out of range returns 1, and nothing is written.
int VLDebugWorkSpace::SetArrayValue(const std::string& name, std::uint32_t index, const VARIANT& value) {
    std::uint8_t* element = nullptr;
    const DebugArray* array = LocalArray(name, index, element);
    if (element != nullptr) {
        WriteVariantValue(static_cast<VARTYPE>(array->type), value, element);
        KeepWrittenValue(element, static_cast<VARTYPE>(array->type));
    }
    return array != nullptr ? 1 : 0;
}

int VLDebugWorkSpace::InsertBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum) {
    const std::string lowered = win::CharLowerA(file);
    // Carried from point to point, since a point without a file tag lies in the file named last
    // before it. This depends on the points coming in the order of their ordinals.
    std::string pointFile;
    for (const auto& [ordinal, point] : debugInfo_.Points()) {
        for (const DebugTag& tag : point.tags) {
            if (tag.kind == static_cast<std::uint32_t>(DebugTagKind::SourceFile)) {
                pointFile = win::CharLowerA(tag.text);
            }
        }
        if (pointFile == lowered && point.elemType == elemType && point.elemNum == elemNum) {
            // An existing breakpoint at the point stays as it is, its enabled flag included. The
            // file is stored in lower case, as FindBreakPoint compares it.
            breakpoints_.try_emplace(ordinal, Breakpoint{1, lowered, elemType, elemNum});
            ForgetMarks();
            return 1;
        }
    }
    return 0;
}

std::map<std::uint32_t, VLDebugWorkSpace::Breakpoint>::iterator
VLDebugWorkSpace::FindBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum) {
    const std::string lowered = win::CharLowerA(file);
    for (auto it = breakpoints_.begin(); it != breakpoints_.end(); ++it) {
        if (it->second.file == lowered && it->second.elemType == elemType && it->second.elemNum == elemNum) {
            return it;
        }
    }
    return breakpoints_.end();
}

// Removing a breakpoint that does not exist counts as success too.
int VLDebugWorkSpace::RemoveBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum) {
    if (const auto found = FindBreakPoint(file, elemType, elemNum); found != breakpoints_.end()) {
        breakpoints_.erase(found);
        ForgetMarks();
    }
    return 1;
}

int VLDebugWorkSpace::RemoveAllBreakPoints() {
    breakpoints_.clear();
    ForgetMarks();
    return 1;
}

// The marks can stay, because MarkOf does not depend on the flag. Unlike removal, this returns 0
// when there is no such breakpoint.
int VLDebugWorkSpace::EnableBreakPoint(const std::string& file, std::uint32_t elemType, std::uint32_t elemNum,
                                       std::int32_t flag) {
    const auto found = FindBreakPoint(file, elemType, elemNum);
    if (found == breakpoints_.end()) {
        return 0;
    }
    found->second.enabled = flag;
    return 1;
}

int VLDebugWorkSpace::EnableAllBreakPoints(std::int32_t flag) {
    for (auto& [ordinal, breakpoint] : breakpoints_) {
        breakpoint.enabled = flag;
    }
    return 1;
}

} // namespace interpreter
