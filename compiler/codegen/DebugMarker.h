#pragma once
// Places debug points at the current end of the code for the generator's helpers, which know neither the model
// nor the image they write to.

#include "compiler/codegen/CodeImage.h"
#include "compiler/codegen/DebugInfoModel.h"
#include "compiler/frontend/Node.h"

#include <string_view>

namespace codegen {

class DebugMarker {
public:
    DebugMarker(DebugInfoModel& model, const CodeImage& image) : model_(model), image_(image) {}

    // A point at the next instruction with the node's position; a node without position (first word 0) makes
    // none and leaves the pending tags for the next point.
    void MarkNode(const frontend::Node& node);
    // A point at the next instruction that stands for no node.
    void MarkHere();
    void AddFlagTag(DebugTagKind kind);
    // Keeps the file name and extension of the path, without folders.
    void AddSourceFileTag(std::string_view path);


private:
    DebugInfoModel& model_;
    const CodeImage& image_;
};

} // namespace codegen
