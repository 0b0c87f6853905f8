/*
 * Supplies short type names as the label text for the shared label drawing, placed inside the
 * element.
 */
#include "studio/fbd_paint/CFBDDrawContType.h"

#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_paint/FbdLabelStyle.h"

namespace studio {

// The shared label base does not override messages, so without this they would be painted in full.
void CFBDDrawContType::VisitMessage(CFBDElemMessage* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::DrawContactTypes(const CFBDElement& element, size_t firstInput) {
    DrawContactLabels(Painter(), element, firstInput, ContactLabelPlace::Inside,
                      [this](const CFBDContact& contact) -> std::optional<std::string> {
                          const auto& typeName = Environment().typeShortName;
                          // typeName may be unset; calling it unchecked would throw.
                          return typeName ? typeName(contact.GetDataType()) : std::string();
                      });
}

} // namespace studio
