#pragma once
// What the constant and the expression share: a text (the constant's name, the expression's source), the type
// of the value on their one output, the dialog's pattern code and a second text, all kept as given.

#include "studio/fbd_model/CFBDTextElement.h"

#include <string>

namespace studio {

class CFBDValueElement : public CFBDTextElement {
public:
    // What the constant or expression dialog chose.
    struct Parameters {
        std::string text;
        int32_t valueType = 0;
        int32_t pattern = 0;
        std::string value;
    };

    // The text.
    std::string GetText() const override;
    const Parameters& GetParameters() const { return parameters_; }
    // The type of the value, as the declarations changed it.
    void SetValueType(int32_t type) { parameters_.valueType = type; }
    // What the dialog chose anew; the contacts keep their types.
    void SetParameters(const Parameters& parameters) { parameters_ = parameters; }
    // Drops the blanks before the text, which the expression's painter leaves out.
    void TrimLeadingBlanks();

protected:
    static constexpr Size BaseMinimum{60, 11};

    CFBDValueElement(int32_t kind, int32_t id, const Parameters& parameters);
    CFBDValueElement(const CFBDValueElement& source) = default;

    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CreateContacts() override;

private:
    Parameters parameters_;
};

} // namespace studio
