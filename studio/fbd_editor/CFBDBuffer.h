#pragma once
// The copy buffer of the diagram editor: copies of the elements and lines last copied or cut, which any diagram
// document of the run may paste. One for the whole program run, used on the interface thread only. Each element
// copy keeps the id, kind and container of the element it was made from, so that the buffer knows which copies
// lie in which, and each line copy the ids of its ends.

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"

#include <map>
#include <memory>
#include <vector>

namespace studio {

class CFBDBuffer {
public:
    CFBDBuffer() = default;
    virtual ~CFBDBuffer();
    CFBDBuffer(const CFBDBuffer&) = delete;
    CFBDBuffer& operator=(const CFBDBuffer&) = delete;

    static CFBDBuffer& Instance();

    void Clear();
    bool IsEmpty() const { return elements_.empty() && lines_.empty(); }
    // The copy takes its place in the order of copying; the origin comes down to its top-left corner.
    void AddElement(std::unique_ptr<CFBDElement> element);
    void AddLine(std::unique_ptr<CFBDConnection> line);
    CFBDElement* FindElement(int32_t kind, int32_t id) const;
    // Whether a loop block lies around the copy among the copies.
    bool IsInsideSequenceOp(const CFBDElement& element) const;

    // The smallest left and top edges of the copies; (0, 0) when empty.
    FbdPoint GetOrigin() const { return origin_; }
    const std::vector<std::unique_ptr<CFBDElement>>& GetElements() const { return elements_; }
    const std::vector<std::unique_ptr<CFBDConnection>>& GetLines() const { return lines_; }

private:
    FbdPoint origin_;
    std::vector<std::unique_ptr<CFBDElement>> elements_;
    std::vector<std::unique_ptr<CFBDConnection>> lines_;
    std::map<FbdObjectKey, CFBDElement*> index_;
};

} // namespace studio
