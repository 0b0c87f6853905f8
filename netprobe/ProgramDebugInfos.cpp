/*
 * Holds the debug information of the loaded programs, keyed by program number, and translates
 * between controller addresses and source elements. LoadDebugInfo replaces the whole set, and the
 * other lookups read from it. Going from an address to its source relies on WalkBackFrom, because
 * a file tag applies to the records after it until the next one; FindElementInstructions follows
 * the same rule forwards.
 */
#include "netprobe/ProgramDebugInfos.h"

#include "common/FileBase.h"
#include "common/FileBaseEx.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

namespace netprobe {

namespace {

// Gives the point's first file tag, or null when the point does not name a file.
const interpreter::DebugTag* FindSourceFileTag(const interpreter::DebugPoint& point) {
    for (const interpreter::DebugTag& tag : point.tags) {
        if (tag.kind == static_cast<std::uint32_t>(interpreter::DebugTagKind::SourceFile)) {
            return &tag;
        }
    }
    return nullptr;
}

} // namespace

// A program's number is its index in the list. The generation rises before anything is cleared, so
// holders of old pointers notice even a failed load. A file name error empties the whole set
// instead of keeping part of it.
bool ProgramDebugInfos::LoadDebugInfo(const std::vector<std::string>& programPaths) {
    ++generation_;
    debugInfos_.clear();
    for (std::size_t n = 0; n < programPaths.size(); ++n) {
        interpreter::DebugInfo& info =
            debugInfos_.try_emplace(static_cast<std::uint16_t>(n), interpreter::UnitVariableOrder::Bytes).first->second;
        try {
            info.Load(DebFileName(programPaths[n]));
        } catch (const common::FileNameError&) {
            debugInfos_.clear();
            return false;
        }
    }
    return true;
}

// Replaces only the last extension, so "dir/main.bin" becomes "dir/main.deb"; a name without one
// gets it appended.
std::string ProgramDebugInfos::DebFileName(const std::string& programPath) {
    return std::filesystem::path(programPath).replace_extension(".deb").string();
}

// The pointer is valid until the next LoadDebugInfo.
const interpreter::DebugInfo* ProgramDebugInfos::Find(std::uint16_t program) const {
    const auto found = debugInfos_.find(program);
    return found == debugInfos_.end() ? nullptr : &found->second;
}

std::optional<std::uint32_t> ProgramDebugInfos::FirstInstruction(std::uint16_t program) const {
    const interpreter::DebugInfo* info = Find(program);
    if (info == nullptr || info->Points().empty()) {
        return std::nullopt;
    }
    return info->Points().begin()->first;
}

// Judges by the first entry alone; the other programs are not looked at.
bool ProgramDebugInfos::NothingToStep() const {
    return debugInfos_.empty() || debugInfos_.begin()->second.Points().size() == 1;
}

const interpreter::DebugPoint* ProgramDebugInfos::FindInstruction(std::uint16_t program, std::uint32_t address) const {
    const interpreter::DebugInfo* info = Find(program);
    return info == nullptr ? nullptr : info->FindPoint(address);
}

ProgramDebugInfos::RecordWalk ProgramDebugInfos::WalkBackFrom(const interpreter::DebugInfo& info,
                                                              std::uint32_t address) {
    const auto& points = info.Points();
    // Address 0 stands for the first point. Any other address must match a point exactly, or the
    // walk is empty.
    const auto at = address == 0 ? points.begin() : points.find(address);
    if (at == points.end()) {
        return {points.rend(), points.rend()};
    }
    // A reverse iterator refers to the element before its base, hence the step forward: with
    // points 10, 20 and 30, starting at 20 visits 20, then 10.
    return {std::make_reverse_iterator(std::next(at)), points.rend()};
}

bool ProgramDebugInfos::IsCallSite(const interpreter::DebugPoint& instruction) {
    return std::ranges::any_of(instruction.tags, [](const interpreter::DebugTag& tag) {
        return tag.kind == static_cast<std::uint32_t>(interpreter::DebugTagKind::CallSite);
    });
}

std::optional<SourcePosition> ProgramDebugInfos::GetSourcePosition(std::uint16_t program, std::uint32_t address) const {
    const interpreter::DebugInfo* info = Find(program);
    if (info == nullptr) {
        return std::nullopt;
    }
    const RecordWalk walk = WalkBackFrom(*info, address);
    for (const auto& [recordAddress, record] : walk) {
        if (const interpreter::DebugTag* file = FindSourceFileTag(record)) {
            // The element comes from the position itself and only the file from an earlier record:
            // with a file tag at 10, address 30 gives that file with the element of 30.
            const interpreter::DebugPoint& instruction = walk.begin()->second;
            return SourcePosition{file->text, instruction.elemType, instruction.elemNum};
        }
    }
    return std::nullopt;
}

std::vector<ControllerPosition> ProgramDebugInfos::FindElementInstructions(const std::string& file,
                                                                           std::uint32_t elemType,
                                                                           std::uint32_t elemNum) const {
    std::vector<ControllerPosition> found;
    for (const auto& [program, info] : debugInfos_) {
        std::string_view currentFile;
        for (const auto& [address, record] : info.Points()) {
            if (const interpreter::DebugTag* tag = FindSourceFileTag(record)) {
                currentFile = tag->text;
            }
            if (currentFile == file && record.elemType == elemType && record.elemNum == elemNum) {
                found.push_back({program, address});
                // Each program contributes at most one position, its first matching point in
                // order.
                break;
            }
        }
    }
    return found;
}

} // namespace netprobe
