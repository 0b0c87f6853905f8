#pragma once

namespace studio {

// The IDE's document base: what a window keeps a pointer to, whatever it shows.

class CDocAbstract {
public:
    virtual ~CDocAbstract() = default;
};

} // namespace studio
