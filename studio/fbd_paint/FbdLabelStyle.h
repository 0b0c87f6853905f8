#pragma once
// The small white boxes of the overlay layers (contact types and names, run order, online values): one font, a
// thin black frame, a white fill and black text.

#include "studio/fbd_paint/FbdPainter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace studio {

class CFBDContact;
class CFBDElement;

// Selects the label font, pen, brush and text colour; the caller saves and restores around it.
void SelectLabelStyle(FbdPainter& painter);
// The box drawn at its rectangle and the text written inside it.
void DrawLabelBox(FbdPainter& painter, const FbdRect& box, const FbdRect& textRect, std::string_view text);

// Inside the element (types) or outside it (names), beside each contact.
enum class ContactLabelPlace { Inside, Outside };

// How far the contact type labels reach into the element: from its left edge (inputs) and its right edge
// (outputs), measured in the label font.
struct ContactLabelReach {
    int32_t left = 0;
    int32_t right = 0;
};
ContactLabelReach MeasureContactTypeReach(FbdPainter& painter, const CFBDElement& element,
                                          const std::function<std::string(int32_t)>& typeName);

// Labels the inputs from the first index on, then every output, in the label style; a contact whose text is none
// gets no box. A commented element gets no labels.
void DrawContactLabels(FbdPainter& painter, const CFBDElement& element, size_t firstInput, ContactLabelPlace place,
                       const std::function<std::optional<std::string>(const CFBDContact&)>& textOf);

} // namespace studio
