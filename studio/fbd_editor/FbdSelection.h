#pragma once
// The selection sets of a diagram document: each selected element and line with its shown-selected flag. The
// sets point at the scheme's own objects and keep their selection flags in step, and the ends of the lines that
// follow a selected element as it moves.

#include "studio/fbd_editor/FbdCommandState.h"
#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace studio {

class CFBDConnection;
class CFBDElement;
class CFbdSchemeBuilder;

class FbdSelection {
public:
    using Elements = std::map<CFBDElement*, std::int32_t>;
    using Connections = std::map<CFBDConnection*, std::int32_t>;

    // The scheme slot of the document, empty while it has no scheme.
    explicit FbdSelection(const std::unique_ptr<CFbdSchemeBuilder>& scheme) : scheme_(scheme) {}

    const Elements& GetElements() const { return elements_; }
    const Connections& GetConnections() const { return connections_; }
    bool IsEmpty() const { return elements_.empty() && connections_.empty(); }
    // The element of that kind and id moves with the selection; kind 0, the scheme itself, never moves.
    bool IsElementMoving(std::int32_t kind, std::int32_t id) const;

    // With a loop, IF or order block, its members too; a line joins once both its ends are selected.
    void Select(CFBDElement* element, bool shown);
    void SelectConnection(CFBDConnection* line, bool shown);
    void SelectInRect(const FbdRect& rect);
    void SelectAll();
    void Deselect(CFBDElement* element);
    void DeselectInRect(const FbdRect& rect);
    // With a loop, IF or order block, its direct members too.
    void DeselectContainer(CFBDElement* element);
    void DeselectConnection(CFBDConnection* line);
    void Clear();
    // The objects are gone or about to go: they leave the sets, their flags untouched.
    void Forget();
    void Forget(CFBDElement* element) { elements_.erase(element); }
    void Forget(CFBDConnection* line) { connections_.erase(line); }

    // The uncommented elements shown selected, in the scheme's order.
    std::vector<CFBDElement*> GetShown() const;
    // Enabled when a shown-selected element is of a kind that can be replaced, is a loop block, or is a loop
    // block or an IF or order block inside one.
    FbdCommandState HasReplaceable() const;
    FbdCommandState HasSequenceOp() const;
    FbdCommandState InSequenceOp() const;

private:
    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    Elements elements_;
    Connections connections_;
};

} // namespace studio
