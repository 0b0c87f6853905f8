#pragma once
// A database variable indexed by a data array: which variable of its table the element stands for is the
// array's current entry. One input and one output of its value type.

#include "studio/fbd_model/CFBDTextElement.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemVariableDA final : public CFBDTextElement {
public:
    // What the variable dialog chose.
    struct Parameters {
        int32_t variableType = 0;
        std::string dataArrayName;
        int32_t attributeNumber = -1;
        int32_t valueType = 0;
        int32_t pattern = 0;
        std::string variableName;
    };

    CFBDElemVariableDA(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemVariableDA(const fbdformat::FbdRecord& style, const CFBDElemVariableDA& source);
    CFBDElemVariableDA(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    CFBDElemVariableDA(const CFBDElemVariableDA&) = delete;
    static std::unique_ptr<CFBDElemVariableDA> CreateNew(const fbdformat::FbdRecord& style,
                                                         const Parameters& parameters);

    void Accept(CFBDSchemeVisitor& visitor) override;
    // The variable name.
    std::string GetText() const override;
    // The caption: "АВ[Д1].а4" for a database variable, "М[Д1]" for an array variable; false for a pattern or
    // type that has none.
    bool GetText(std::string& caption) const;

    const Parameters& GetParameters() const { return parameters_; }
    // The type of the value, as the declarations changed it.
    void SetValueType(int32_t type) { parameters_.valueType = type; }
    // What the dialog chose anew; the contacts keep their types.
    void SetParameters(const Parameters& parameters) { parameters_ = parameters; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CreateContacts() override;

private:
    Parameters parameters_;
};

} // namespace studio
