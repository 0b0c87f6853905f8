/*
 * Stamps debug points with the image's current instruction count, so a mark must be made before
 * the instructions it stands for are emitted, and after the tags that belong to it have been
 * added.
 */
#include "compiler/codegen/DebugMarker.h"

#include "common/WindowsPath.h"

#include <string>

namespace codegen {

void DebugMarker::MarkNode(const frontend::Node& node) {
    if (node.pos1 != 0) {
        model_.CommitPoint(image_.InstructionCount(), static_cast<std::uint32_t>(node.pos1),
                           static_cast<std::uint32_t>(node.pos2));
    }
}

void DebugMarker::MarkHere() {
    model_.CommitPoint(image_.InstructionCount(), 0, 0);
}

void DebugMarker::AddFlagTag(DebugTagKind kind) {
    model_.AddTag(kind);
}

void DebugMarker::AddSourceFileTag(std::string_view path) {
    model_.AddTag(DebugTagKind::SourceFile, std::string(common::FileNameOf(path)));
}

} // namespace codegen
