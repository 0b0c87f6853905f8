#pragma once
// The dialogs the diagram view's commands open: those that choose what an armed insertion puts down, the element
// properties, the value entered while debugging and the scheme style. Each keeps what was chosen as the pending
// data of its kind, where the click that inserts takes it from.

#include "studio/fbd_editor/FbdInsertData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CFBDElement;

class FbdCommandDialogs {
public:
    virtual ~FbdCommandDialogs() = default;

    // The dialog of the insert command, modally; true on OK.
    virtual bool ChooseForInsertion(std::uint32_t command) = 0;
    // The variables of the data arrays offered, in that order; true on OK.
    virtual bool ChooseDataArrayVariables(const std::vector<std::string>& dataArrays) = 0;
    // What the last dialog that ended with OK chose, one entry per click; the pending data is left empty.
    virtual FbdInsertEntries TakeInsertion() = 0;
    // The element's properties; the document may put another element object in its place.
    virtual void EditElement(CFBDElement& element) = 0;
    // A new value of a variable or a data-array variable while debugging.
    virtual void EnterValue(CFBDElement& element) = 0;
    virtual void EditSchemeStyle() = 0;
};

} // namespace studio
