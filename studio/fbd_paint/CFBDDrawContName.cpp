/*
 * Supplies contact names as the label text for the shared label drawing, placed outside the
 * element.
 */
#include "studio/fbd_paint/CFBDDrawContName.h"

#include "studio/fbd_paint/FbdLabelStyle.h"

namespace studio {

void CFBDDrawContName::DrawContactNames(const CFBDElement& element, size_t firstInput) {
    DrawContactLabels(Painter(), element, firstInput, ContactLabelPlace::Outside,
                      [](const CFBDContact& contact) -> std::optional<std::string> {
                          // An unnamed contact yields no value instead of an empty string.
                          if (contact.GetName().empty())
                              return std::nullopt;
                          return contact.GetName();
                      });
}

} // namespace studio
