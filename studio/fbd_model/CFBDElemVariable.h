#pragma once
// A variable in a diagram: a local or global variable, an element of an array variable, or a variable of the
// controller or server database, with one input and one output of its value type.

#include "studio/fbd_model/CFBDTextElement.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemVariable final : public CFBDTextElement {
public:
    // What the variable dialog chose.
    struct Parameters {
        int32_t variableType = 0;
        int32_t variableNumber = 0;
        int32_t attributeNumber = -1;
        int32_t valueType = 0;
        // 1 and 2 a database variable, 3 and 5 a variable shown by its name, 4 an element of an array variable.
        int32_t pattern = 0;
        std::string name;
        int32_t dimension = 0;
        std::string index;
        int32_t parameterType = 0;
    };

    CFBDElemVariable(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemVariable(const fbdformat::FbdRecord& style, const CFBDElemVariable& source);
    CFBDElemVariable(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    CFBDElemVariable(const CFBDElemVariable&) = delete;
    static std::unique_ptr<CFBDElemVariable> CreateNew(const fbdformat::FbdRecord& style, const Parameters& parameters);

    void Accept(CFBDSchemeVisitor& visitor) override;
    // The name.
    std::string GetText() const override;
    // The name the diagram and the online-value requests give the variable; false for a database variable of a
    // type no table has.
    bool GetShortDbName(std::string& text) const;
    // What the editor shows for a value asked for while debugging: an array element by its array's name.
    bool GetDisplayName(std::string& text) const;

    const Parameters& GetParameters() const { return parameters_; }
    // The type of the value, as the declarations changed it.
    void SetValueType(int32_t type) { parameters_.valueType = type; }
    // What the variable dialog chose anew; the contacts keep their types.
    void SetParameters(const Parameters& parameters) { parameters_ = parameters; }
    // While debugging the editor may show a database variable by its full name.
    const std::string& GetDisplayText() const { return displayText_; }
    void SetDisplayText(std::string text) { displayText_ = std::move(text); }
    int32_t GetShowFullName() const { return showFullName_; }
    void SetShowFullName(int32_t show) { showFullName_ = show; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CreateContacts() override;

private:
    std::string displayText_;
    Parameters parameters_;
    int32_t showFullName_ = 0;
};

} // namespace studio
