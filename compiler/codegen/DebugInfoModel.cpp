/*
 * Collects what is reported about a program until Save hands it to DebFileWriter. Tags wait in a
 * pending list until CommitPoint moves them onto the new point, so they must be added before it.
 * Locals, scopes and scope variables go into the unit added last, which makes the order of calls
 * part of the data: AddUnit, then OpenScope, then AddScopeVariable.
 */
#include "compiler/codegen/DebugInfoModel.h"

#include "compiler/codegen/DebFileWriter.h"
#include "compiler/codegen/OutputFile.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace codegen {

// The index is the unit's place in units_, and an EnterUnit tag refers to the unit by it, so units
// are appended and not reordered.
void DebugInfoModel::AddUnit(std::string_view name) {
    DebugUnit unit;
    unit.index = static_cast<std::uint32_t>(units_.size());
    unit.name = name;
    units_.push_back(std::move(unit));
}

// Queues the tag with value 0. EnterUnit and EnterScope need the overload with a value, which
// fills in the index.
void DebugInfoModel::AddTag(DebugTagKind kind) {
    pendingTags_.push_back({static_cast<std::uint32_t>(kind), 0, {}});
}

void DebugInfoModel::AddTag(DebugTagKind kind, const std::string& text) {
    pendingTags_.push_back({static_cast<std::uint32_t>(kind), 0, text});
}

void DebugInfoModel::AddTag(DebugTagKind kind, std::uint32_t value) {
    // The count minus one wraps to all bits set when there is nothing to enter, as the readers expect.
    if (kind == DebugTagKind::EnterUnit) {
        value = static_cast<std::uint32_t>(units_.size()) - 1;
    } else if (kind == DebugTagKind::EnterScope) {
        // After the unit's third OpenScope the size is 3 and the tag gets 2, the index of that
        // scope, so the tag has to follow OpenScope.
        value = (units_.empty() ? 0 : static_cast<std::uint32_t>(units_.back().scopes.size())) - 1;
    }
    pendingTags_.push_back({static_cast<std::uint32_t>(kind), value, {}});
}

void DebugInfoModel::CommitPoint(std::uint32_t position, std::uint32_t elemType, std::uint32_t elemNum) {
    points_.push_back({position, elemType, elemNum, std::move(pendingTags_)});
    // A moved-from vector has unspecified contents; clearing makes sure that the next point starts
    // without these tags.
    pendingTags_.clear();
}

void DebugInfoModel::AddLocalVariable(std::string_view name, std::uint32_t type, std::uint32_t offset) {
    if (!units_.empty()) {
        // Case counts in this key: "Sum" and "sum" make two entries, unlike in AddScopeVariable.
        units_.back().locals.try_emplace(win::Utf8ToAnsi(name), DebugVariable{std::string(name), type, offset});
    }
}

void DebugInfoModel::AddLocalArray(std::string_view name, std::uint32_t type, std::uint32_t count,
                                   std::uint32_t offset) {
    if (!units_.empty()) {
        units_.back().arrays.try_emplace(win::Utf8ToAnsi(name), DebugArray{std::string(name), type, count, offset});
    }
}

void DebugInfoModel::AddLocalConstant(std::string_view name, const com::Variant& value) {
    if (!units_.empty()) {
        units_.back().constants.try_emplace(win::Utf8ToAnsi(name), DebugConstant{std::string(name), value});
    }
}

void DebugInfoModel::OpenScope(std::uint32_t counterOffset) {
    if (units_.empty()) {
        return;
    }
    DebugUnit& unit = units_.back();
    // The count before the insertion is the next free index: 0 for the unit's first loop, 1 for
    // its second.
    const auto index = static_cast<std::uint32_t>(unit.scopes.size());
    unit.scopes[index] = DebugScope{index, counterOffset, {}};
    unit.currentScope = index;
}

void DebugInfoModel::AddScopeVariable(std::string_view name, std::uint32_t offset) {
    if (units_.empty() || !units_.back().currentScope) {
        return;
    }
    DebugUnit& unit = units_.back();
    // Lower-casing only the key makes "I" and "i" one entry, which keeps the spelling that came
    // first.
    unit.scopes[*unit.currentScope].names.try_emplace(win::Utf8ToAnsi(win::CharLowerA(name)),
                                                      DebugScopeVariable{std::string(name), offset});
}

void DebugInfoModel::AddGlobalVariable(std::string_view name, std::uint32_t type) {
    globalVariables_.push_back({std::string(name), type});
}

void DebugInfoModel::AddGlobalArray(std::string_view name, std::uint32_t type, std::uint32_t count) {
    globalArrays_.push_back({std::string(name), type, count});
}

void DebugInfoModel::AddConstant(std::string_view name, const com::Variant& value) {
    constants_.push_back({std::string(name), value});
}

void DebugInfoModel::AddUnitVariables(std::string_view unitName, const DebugVariableNames& variableNames) {
    auto unit = unitVariables_.find(unitName);
    if (unit == unitVariables_.end()) {
        // A copy takes the set's tree as it is, comparing no names.
        unitVariables_.try_emplace(std::string(unitName), variableNames);
        return;
    }
    // In the set's own order, so each name goes in at the end without a search.
    unit->second.insert(variableNames.begin(), variableNames.end());
}

void DebugInfoModel::Reset() {
    points_.clear();
    // Tags still waiting for a point would otherwise end up on the first point of the next
    // program.
    pendingTags_.clear();
    units_.clear();
    globalVariables_.clear();
    globalArrays_.clear();
    constants_.clear();
    unitVariables_.clear();
}

void DebugInfoModel::Save(const std::string& fileName) const {
    // The writer fills the file name that ReplaceOutputFile passes in, not fileName itself. Tags
    // still pending are not among the data written.
    ReplaceOutputFile(fileName, [&](const std::string& temporary) {
        DebFileWriter::Write(temporary, points_, units_, globalVariables_, globalArrays_, constants_, unitVariables_);
    });
}

} // namespace codegen
