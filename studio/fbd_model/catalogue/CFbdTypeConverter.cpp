/*
 * Judges a line from an output to an input by looking up the pair of types in one of two constant
 * tables. The constructor picks the table once, from the version found for the platform's
 * identifier, and both queries then work from that choice and from whether the identifier was
 * found.
 */
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"

#include "studio/fbd_model/FunctionCallTemplate.h"
#include "studio/shell/PlatformVersionTable.h"

namespace studio {

namespace {

// The last version that knows only the basic types; compared in single precision, as the version table gives it.
constexpr float LastBasicVersion = 7.11f;

const std::map<std::int32_t, std::set<std::int32_t>>& BasicRules() {
    // Built on the first call and kept until the program ends, so a converter may hold a plain
    // pointer to it.
    static const std::map<std::int32_t, std::set<std::int32_t>> rules{
        {FbdReal32, {FbdReal32, FbdAnyType}},
        {FbdInteger16, {FbdInteger16, FbdAnyType}},
        {FbdLogical, {FbdLogical, FbdAnyType}},
        {FbdString, {FbdString, FbdAnyType}},
        {FbdAnyType, {FbdReal32, FbdInteger16, FbdLogical, FbdString, FbdAnyType}},
    };
    return rules;
}

const std::map<std::int32_t, std::set<std::int32_t>>& ExtendedRules() {
    // The rules have a direction: a 16-bit integer output feeds a 32-bit real input, but a 32-bit
    // real output does not feed a 16-bit integer input.
    static const std::map<std::int32_t, std::set<std::int32_t>> rules{
        {FbdReal32, {FbdReal32, FbdAnyType, FbdReal64}},
        {FbdInteger16, {FbdReal32, FbdInteger16, FbdAnyType, FbdReal64, FbdInteger32}},
        {FbdLogical, {FbdReal32, FbdInteger16, FbdLogical, FbdAnyType, FbdReal64, FbdInteger8, FbdInteger32}},
        {FbdString, {FbdString, FbdAnyType}},
        {FbdAnyType,
         {FbdReal32, FbdInteger16, FbdLogical, FbdString, FbdAnyType, FbdReal64, FbdInteger8, FbdInteger32}},
        {FbdReal64, {FbdAnyType, FbdReal64}},
        {FbdInteger8, {FbdReal32, FbdInteger16, FbdAnyType, FbdReal64, FbdInteger8, FbdInteger32}},
        {FbdInteger32, {FbdReal32, FbdAnyType, FbdReal64, FbdInteger32}},
    };
    return rules;
}

} // namespace

CFbdTypeConverter::CFbdTypeConverter(std::uint32_t versionId) {
    std::int32_t major = 0, minor = 0, micro = 0;
    float version = 0.0f;
    knownPlatform_ =
        GetPlatformVersionTable().Lookup(static_cast<std::int32_t>(versionId), major, minor, micro, version);
    // The comparison is strict, so 7.11 itself takes the basic rules, as does an identifier that
    // was not found.
    inputsByOutput_ = knownPlatform_ && version > LastBasicVersion ? &ExtendedRules() : &BasicRules();
}

bool CFbdTypeConverter::IsCompatible(std::int32_t outputType, std::int32_t inputType) const {
    // An output type without a row, such as the 64-bit real under the basic rules, feeds nothing,
    // not even an input of any type.
    const auto inputs = inputsByOutput_->find(outputType);
    return inputs != inputsByOutput_->end() && inputs->second.contains(inputType);
}

bool CFbdTypeConverter::RefusesLoadedLine(std::int32_t outputType, std::int32_t inputType) const {
    return knownPlatform_ && !IsCompatible(outputType, inputType);
}

} // namespace studio
