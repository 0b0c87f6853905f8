#pragma once
// Which contact types a line may join, output to input, on the target platform of the open project: platforms up
// to 7.11 know only the four basic types, later ones the 64-bit real and the 8-bit and 32-bit integers too, with
// widening conversions. The rules are chosen once, when the converter is made, so each user makes its own for one
// operation or for the life of one open scheme.

#include <cstdint>
#include <map>
#include <set>

namespace studio {

class CFbdTypeConverter {
public:
    // The platform's version identifier, as the project's target code holds it.
    explicit CFbdTypeConverter(std::uint32_t versionId);
    virtual ~CFbdTypeConverter() = default;

    // Whether an output of the one type may feed an input of the other. A platform of a version the table does not
    // know is judged by the basic rules, which every platform keeps.
    bool IsCompatible(std::int32_t outputType, std::int32_t inputType) const;
    // Whether the version identifier was found, so that the rules are the platform's own.
    bool IsKnownPlatform() const { return knownPlatform_; }
    // Whether a line read from a scheme must go: only when the platform's own rules refuse it. A line is never
    // deleted because the platform's rules are unknown.
    bool RefusesLoadedLine(std::int32_t outputType, std::int32_t inputType) const;

private:
    bool knownPlatform_ = false;
    // The input types each output type may feed.
    const std::map<std::int32_t, std::set<std::int32_t>>* inputsByOutput_;
};

} // namespace studio
