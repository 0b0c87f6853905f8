#pragma once
// A scheme held in memory that records what the model writes and deletes through it, and the editor document
// around it: an element moves with the selection while it is selected.

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_model/FbdSchemeDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace studio::testing {

class RecordingScheme final : public FbdScheme, public FbdSchemeDocument {
public:
    // "update <kind> <id> <mode>" and "remove <kind> <id>", in the order made.
    std::vector<std::string> calls;
    // Off for the benchmarks, which time the model and not this record: writes are then taken as done.
    bool recording = true;

    // Takes the element under its kind and id.
    template <typename Element> Element& Add(std::unique_ptr<Element> element) {
        Element& added = *element;
        elements_[{added.GetKind(), added.GetId()}] = std::move(element);
        return added;
    }
    // Takes the line under its id and attaches it to the contacts of the elements it is linked to.
    CFBDConnection& AddConnection(std::unique_ptr<CFBDConnection> line);
    // A new line from an output to an input, as the editor draws it.
    CFBDConnection& Connect(int32_t id, CFBDElement& source, int32_t output, CFBDElement& destination, int32_t input);
    CFBDElement& Element(int32_t kind, int32_t id) const;
    CFBDConnection& Connection(int32_t id) const;

    const FbdElementMap& GetElementMap() const override { return elements_; }
    const FbdConnectionMap& GetConnectionMap() const override { return connections_; }
    bool UpdateElement(int32_t kind, int32_t id, int32_t mode) override;
    bool RemoveElement(int32_t kind, int32_t id) override;
    FbdScheme& GetSchemeBuilder() override { return *this; }
    bool IsElementMoving(int32_t kind, int32_t id) const override;

private:
    FbdElementMap elements_;
    FbdConnectionMap connections_;
};

} // namespace studio::testing
