/*
 * Resolves names at the place where the controller stands, using two parallel stacks of pointers
 * into the loaded debug information. Two routes fill them: ApplyScopeItems plays an instruction's
 * tags forwards, while EnsureScopes walks the records back from the controller's address when a
 * stack is empty. Lookups in the innermost unit go through EnsureScopes and so may query the
 * controller; looking up one global name uses the current program as it is and does not. Both
 * routes first pass ForgetReplacedContent, because a reload destroys the objects the pointers
 * refer to.
 */
#include "netprobe/DebugScopes.h"

#include "netprobe/ProtocolDataType.h"
#include "platform/win/AnsiCase.h"

namespace netprobe {

namespace {

// Tags carry their kind as a plain number, so the enumerators are converted once here to serve as
// case labels and in comparisons.
constexpr auto EnterUnit = static_cast<std::uint32_t>(interpreter::DebugTagKind::EnterUnit);
constexpr auto LeaveUnit = static_cast<std::uint32_t>(interpreter::DebugTagKind::LeaveUnit);
constexpr auto EnterScope = static_cast<std::uint32_t>(interpreter::DebugTagKind::EnterScope);
constexpr auto LeaveScope = static_cast<std::uint32_t>(interpreter::DebugTagKind::LeaveScope);

// The key must already be lower-cased by the caller. The result points into the map and lasts no
// longer than its entry.
template <class Map> const typename Map::mapped_type* FindName(const Map& names, const std::string& key) {
    const auto found = names.find(key);
    return found == names.end() ? nullptr : &found->second;
}

// The names come out in the map's own iteration order and in their stored spelling, not as the
// source wrote them.
template <class Map> std::vector<std::string> Keys(const Map& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const auto& entry : names) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

// The infos are held by reference and must outlive this object. Taking their generation here keeps
// the first call from seeing a reload that did not happen.
DebugScopes::DebugScopes(const ProgramDebugInfos& infos, PositionQuery currentPosition)
    : infos_(infos), currentPosition_(std::move(currentPosition)), generation_(infos.Generation()) {}

// Compares generation numbers instead of looking at the pointers, which would already dangle after
// a reload. It must run before any stored pointer is used, so a new public method that touches
// them has to begin with it, directly or through EnsureScopes.
void DebugScopes::ForgetReplacedContent() {
    if (generation_ != infos_.Generation()) {
        generation_ = infos_.Generation();
        currentDebugInfo_ = nullptr;
        currentProgram_ = 0;
        ClearScopes();
    }
}

// Changing the program leaves both stacks as they are; ClearScopes is what drops the units of the
// former program.
void DebugScopes::SelectProgram(std::uint16_t program) {
    ForgetReplacedContent();
    if (currentDebugInfo_ != nullptr && program == currentProgram_) {
        return;
    }
    if (const interpreter::DebugInfo* info = infos_.Find(program)) {
        currentDebugInfo_ = info;
        currentProgram_ = program;
    }
}

const interpreter::DebugInfo* DebugScopes::CurrentDebugInfo() {
    ForgetReplacedContent();
    return currentDebugInfo_;
}

std::uint16_t DebugScopes::CurrentProgram() {
    ForgetReplacedContent();
    return currentProgram_;
}

// Needs a current program for unit entries: without one, an EnterUnit tag is passed over, and the
// next lookup rebuilds the stacks through EnsureScopes.
void DebugScopes::ApplyScopeItems(const interpreter::DebugPoint& instruction) {
    ForgetReplacedContent();
    for (const interpreter::DebugTag& tag : instruction.tags) {
        switch (tag.kind) {
        case EnterUnit:
            if (currentDebugInfo_ != nullptr) {
                if (const interpreter::DebugUnit* unit = currentDebugInfo_->FindUnit(tag.value)) {
                    unitStack_.push_back(unit);
                }
                blockStack_.emplace_back();
            }
            break;
        case LeaveUnit:
            // A rebuilt stack holds one unit without its callers, so leave tags can meet an empty
            // stack, where pop_back would be undefined behaviour.
            if (!unitStack_.empty()) {
                unitStack_.pop_back();
            }
            if (!blockStack_.empty()) {
                blockStack_.pop_back();
            }
            break;
        case EnterScope:
            if (!unitStack_.empty() && !blockStack_.empty()) {
                const auto block = unitStack_.back()->scopes.find(tag.value);
                if (block != unitStack_.back()->scopes.end()) {
                    blockStack_.back().push_back(&block->second);
                }
            }
            break;
        case LeaveScope:
            if (!blockStack_.empty() && !blockStack_.back().empty()) {
                blockStack_.back().pop_back();
            }
            break;
        // Tags of other kinds, such as source files and call sites, share the list and have no
        // effect on scopes.
        default:
            break;
        }
    }
}

bool DebugScopes::EnsureScopes() {
    ForgetReplacedContent();
    if (!unitStack_.empty() && !blockStack_.empty()) {
        return true;
    }
    // One stack may still hold something; clearing both keeps old entries from mixing with the
    // rebuilt ones.
    ClearScopes();
    const std::optional<ControllerPosition> position = currentPosition_();
    if (!position) {
        return false;
    }
    SelectProgram(position->program);
    // Looked up again instead of using currentDebugInfo_, because SelectProgram keeps the former
    // program when the number is unknown.
    const interpreter::DebugInfo* info = infos_.Find(position->program);
    const ProgramDebugInfos::RecordWalk walk =
        info == nullptr ? ProgramDebugInfos::RecordWalk{} : ProgramDebugInfos::WalkBackFrom(*info, position->address);
    // A null info gives an empty walk, so past this check info is not null.
    if (walk.empty()) {
        return false;
    }
    // Walking back from the position, a block exit cancels the entry of a block that was left before it; the
    // nearest unit entry names the unit, and a program without one is in its main unit.
    std::uint32_t pendingExits = 0;
    // Filled from the position backwards, so the nearest open block comes first.
    std::vector<std::uint32_t> blockIds;
    bool unitEntered = false;
    const interpreter::DebugUnit* unit = nullptr;
    // The walk ends after the record that enters a unit, but the remaining tags of that record are
    // still read, so a block opened at the same address is counted.
    for (auto record = walk.begin(); record != walk.end() && !unitEntered; ++record) {
        for (const interpreter::DebugTag& tag : record->second.tags) {
            if (tag.kind == LeaveScope) {
                ++pendingExits;
            } else if (tag.kind == EnterScope) {
                // For example, meeting leave, enter 5, enter 3 on the way back raises the count to
                // 1, lets block 5 bring it back to 0, and records only block 3 as open.
                if (pendingExits == 0) {
                    blockIds.push_back(tag.value);
                } else {
                    --pendingExits;
                }
            } else if (tag.kind == EnterUnit) {
                unitEntered = true;
                // Entered units are numbered from 1; unit 0 is the program itself.
                unit = tag.value >= 1 ? info->FindUnit(tag.value) : nullptr;
            }
        }
    }
    if (!unitEntered) {
        unit = info->FindUnit(0);
    }
    if (unit != nullptr) {
        unitStack_.push_back(unit);
        // The block list is added even when no block is open. EnsureScopes tests the outer stack,
        // so an empty inner list still counts as known scopes.
        std::vector<const interpreter::DebugScope*>& blocks = blockStack_.emplace_back();
        for (const std::uint32_t id : blockIds) {
            const auto block = unit->scopes.find(id);
            if (block != unit->scopes.end()) {
                blocks.push_back(&block->second);
            }
        }
    }
    // False when the debug information has no such unit. On success the stack holds just the
    // innermost unit; once that is left, the next call rebuilds from the new position.
    return !unitStack_.empty() && !blockStack_.empty();
}

void DebugScopes::ClearScopes() {
    unitStack_.clear();
    blockStack_.clear();
}

const std::vector<const interpreter::DebugUnit*>& DebugScopes::UnitStack() {
    ForgetReplacedContent();
    return unitStack_;
}

const std::vector<std::vector<const interpreter::DebugScope*>>& DebugScopes::BlockStack() {
    ForgetReplacedContent();
    return blockStack_;
}

// May query the controller through EnsureScopes; null means that the scopes could not be
// established.
const interpreter::DebugUnit* DebugScopes::InnermostUnit() {
    return EnsureScopes() ? unitStack_.back() : nullptr;
}

std::optional<VariableLocation> DebugScopes::FindVariable(std::string_view name) {
    const interpreter::DebugUnit* unit = InnermostUnit();
    if (unit == nullptr) {
        return std::nullopt;
    }
    const std::string key = win::CharLowerA(name);
    // Blocks are searched before the unit's locals, so a block variable hides a local of the same
    // name.
    for (const interpreter::DebugScope* block : blockStack_.back()) {
        if (const interpreter::DebugScopeVariable* variable = FindName(block->names, key)) {
            // Doubling turns words into bytes: offset 3 becomes address 6.
            return VariableLocation{ProtocolDataType(VT_I2), variable->offset * 2};
        }
    }
    if (const interpreter::DebugVariable* variable = FindName(unit->locals, key)) {
        return VariableLocation{ProtocolDataType(variable->type), variable->offset * 2};
    }
    return std::nullopt;
}

// Searches the innermost unit only, since blocks are not consulted for arrays. The address is the
// array's offset in bytes, so word offset 10 gives 20.
std::optional<VariableLocation> DebugScopes::FindArray(std::string_view name) {
    const interpreter::DebugUnit* unit = InnermostUnit();
    const interpreter::DebugArray* array = unit == nullptr ? nullptr : FindName(unit->arrays, win::CharLowerA(name));
    if (array == nullptr) {
        return std::nullopt;
    }
    return VariableLocation{ProtocolDataType(array->type), array->offset * 2};
}

// Does not establish a program by itself: after a reload it finds nothing until SelectProgram or a
// rebuild has made one current.
std::optional<std::uint8_t> DebugScopes::FindGlobalVariable(std::string_view name) {
    const interpreter::DebugInfo* info = CurrentDebugInfo();
    const interpreter::DebugGlobalVariable* variable =
        info == nullptr ? nullptr : FindName(info->GlobalVariables(), win::CharLowerA(name));
    if (variable == nullptr) {
        return std::nullopt;
    }
    return ProtocolDataType(variable->type);
}

std::optional<std::uint8_t> DebugScopes::FindGlobalArray(std::string_view name) {
    const interpreter::DebugInfo* info = CurrentDebugInfo();
    const interpreter::DebugGlobalArray* array =
        info == nullptr ? nullptr : FindName(info->GlobalArrays(), win::CharLowerA(name));
    if (array == nullptr) {
        return std::nullopt;
    }
    return ProtocolDataType(array->type);
}

// Needs known scopes, unlike FindGlobalConstant, which needs only a current program.
std::optional<com::Variant> DebugScopes::FindLocalConstant(std::string_view name) {
    const interpreter::DebugUnit* unit = InnermostUnit();
    const interpreter::DebugConstant* constant =
        unit == nullptr ? nullptr : FindName(unit->constants, win::CharLowerA(name));
    if (constant == nullptr) {
        return std::nullopt;
    }
    return constant->value;
}

std::optional<com::Variant> DebugScopes::FindGlobalConstant(std::string_view name) {
    const interpreter::DebugInfo* info = CurrentDebugInfo();
    const interpreter::DebugConstant* constant =
        info == nullptr ? nullptr : FindName(info->Constants(), win::CharLowerA(name));
    if (constant == nullptr) {
        return std::nullopt;
    }
    return constant->value;
}

std::optional<std::vector<std::string>> DebugScopes::LocalVariables() {
    const interpreter::DebugUnit* unit = InnermostUnit();
    if (unit == nullptr) {
        return std::nullopt;
    }
    return Keys(unit->locals);
}

// Calls EnsureScopes although globals need no unit, because the rebuild also selects the program
// at the controller's position.
std::optional<std::vector<std::string>> DebugScopes::GlobalVariables() {
    if (!EnsureScopes() || currentDebugInfo_ == nullptr) {
        return std::nullopt;
    }
    return Keys(currentDebugInfo_->GlobalVariables());
}

std::optional<std::vector<std::string>> DebugScopes::AutomaticVariables() {
    const interpreter::DebugUnit* unit = InnermostUnit();
    if (unit == nullptr || currentDebugInfo_ == nullptr) {
        return std::nullopt;
    }
    // The unit's name is used as stored, without lower-casing, so the key must match it exactly.
    const auto found = currentDebugInfo_->UnitVariables().find(unit->name);
    if (found == currentDebugInfo_->UnitVariables().end()) {
        return std::nullopt;
    }
    return std::vector<std::string>(found->second.begin(), found->second.end());
}

} // namespace netprobe
