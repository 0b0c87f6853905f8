#pragma once
// Real numbers as the C library's "%g" and "%#g" print them in the "C" locale, whatever locale the process runs
// under: reports and regenerated sources must read the same on every machine.

#include <string>

namespace frontend {

class RealText {
public:
    // Six significant digits, trailing zeros and a trailing decimal point dropped ("%g", the stream default).
    static std::string Shortest(double value);
    // Six significant digits with trailing zeros kept and the decimal point always written ("%#g").
    static std::string WithPoint(double value);
};

} // namespace frontend
