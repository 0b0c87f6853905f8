#pragma once
// A whole scheme painted into an image as the diagram view shows it at 100 %: containers under what they hold,
// the elements, the lines with their branch dots, and the names of functions' contacts, on white, cut to what the
// scheme covers with a margin. For people looking at a diagram without the IDE.

#include "studio/fbd_model/FbdScheme.h"

#include <QImage>

namespace tools {

class FbdSchemePicture {
public:
    static QImage Paint(const studio::FbdScheme& scheme);
};

} // namespace tools
