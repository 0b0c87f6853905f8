#pragma once
// Describes one call to an analyser as the translator does (Reset, platform, name, each argument's type and
// constant) and reads back its texts.

#include "interfaces/IVelmorFunctionCallAnalyzer.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace callscope::testing {

struct Argument {
    LONG type;
    std::optional<com::Variant> value; // none: not a constant
};

// A constant integer as the translator passes it now (VT_I4), and as older hosts did (VT_I2).
inline Argument Int(LONG value) {
    return {2, com::Variant(value)};
}
inline Argument Short(SHORT value) {
    return {2, com::Variant(value)};
}
inline Argument Real(FLOAT value) {
    return {3, com::Variant(value)};
}
inline Argument Str(const char* value) {
    return {4, com::Variant(value)};
}
// A variable (or any expression) of the type.
inline Argument Var(LONG type) {
    return {type, std::nullopt};
}
struct Texts {
    Texts(std::vector<std::string> errors = {}, std::vector<std::string> warnings = {})
        : errors(std::move(errors)), warnings(std::move(warnings)) {}

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool operator==(const Texts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Texts& texts) {
    out << "errors {";
    for (const auto& text : texts.errors) {
        out << " \"" << text << "\"";
    }
    out << " } warnings {";
    for (const auto& text : texts.warnings) {
        out << " \"" << text << "\"";
    }
    return out << " }";
}

inline std::vector<std::string> ReadTexts(IVelmorFunctionCallAnalyzer& analyzer, bool errors) {
    LONG count = 0;
    (errors ? analyzer.GetErrorsCount(&count) : analyzer.GetWarningsCount(&count));
    std::vector<std::string> texts;
    for (LONG i = 0; i < count; ++i) {
        BSTR text = nullptr;
        if (FAILED(errors ? analyzer.GetErrorMessage(i, &text) : analyzer.GetWarningMessage(i, &text))) {
            texts.push_back("<failed>");
            continue;
        }
        texts.push_back(com::Bstr::Attach(text).ToUtf8());
    }
    return texts;
}

inline Texts Check(IVelmorFunctionCallAnalyzer& analyzer, LONG platform, const std::string& name,
                   const std::vector<Argument>& arguments, bool reset = true) {
    if (reset) {
        analyzer.Reset();
    }
    analyzer.SetPlatformCode(platform);
    analyzer.SetFunctionName(com::Bstr::FromUtf8(name).Get());
    LONG number = 0;
    for (const Argument& argument : arguments) {
        ++number;
        analyzer.SetInputDataType(number, argument.type);
        analyzer.SetConstantInputFlag(number, argument.value ? 1 : 0);
        if (argument.value) {
            com::Variant copy(*argument.value);
            analyzer.SetConstantInputValue(number, copy.Detach());
        }
    }
    analyzer.CheckFunctionCall();
    return {ReadTexts(analyzer, true), ReadTexts(analyzer, false)};
}

} // namespace callscope::testing
