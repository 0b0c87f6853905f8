#pragma once
// A whole scheme painted into an image as the diagram view shows it at 100 %: containers under what they hold,
// the elements, the lines with their branch dots, and the names of functions' contacts, on white, cut to what the
// scheme covers with a margin. For people looking at a diagram without the IDE.

#include "studio/fbd_model/FbdScheme.h"

#include <QImage>
#include <cstdint>
#include <stdexcept>

namespace tools {

class FbdSchemePicture {
public:
    // The largest picture painted: a side the painter can address, and a quarter of a gigabyte of image in all. A
    // damaged scheme can place an element anywhere in the 32-bit plane.
    static constexpr std::int64_t LargestSide = 32767;
    static constexpr std::int64_t LargestArea = std::int64_t{1} << 26;

    // A scheme whose picture would be larger than that.
    class TooLarge : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws TooLarge, before any image is made, when the scheme covers more than the largest picture.
    static QImage Paint(const studio::FbdScheme& scheme);
};

} // namespace tools
