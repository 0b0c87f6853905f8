#pragma once
// A message: a free text (type 2), or an event of an event dictionary with a variable (type 1) or a position
// (type 3). Input 1 is logical; each parameter of the event adds an input of any type.

#include "studio/fbd_model/CFBDTextElement.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemMessage final : public CFBDTextElement {
public:
    // What the message dialog chose.
    struct Parameters {
        std::string text;
        int32_t messageType = 2;
        int32_t dictionaryCode = 0;
        std::string dictionaryName;
        int32_t eventCode = 0;
        std::string eventName;
        // For type 3 the position.
        std::string variableName;
        int32_t parameterCount = 0;
    };

    // The scheme version of files still to be converted from the old format, whose messages are texts only.
    static constexpr int32_t OldSchemeVersion = 4;

    // A row of a scheme of the old format keeps its text only: its typed fields are not read.
    CFBDElemMessage(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemMessage(const fbdformat::FbdRecord& style, const CFBDElemMessage& source);
    CFBDElemMessage(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    CFBDElemMessage(const CFBDElemMessage&) = delete;
    static std::unique_ptr<CFBDElemMessage> CreateNew(const fbdformat::FbdRecord& style, const Parameters& parameters);

    bool ApplyStyle(const fbdformat::FbdRecord& style) override;
    void Accept(CFBDSchemeVisitor& visitor) override;

    // The contacts follow the parameter count when the element is built; the editor adjusts them afterwards.
    const Parameters& GetParameters() const { return parameters_; }
    void SetParameters(const Parameters& parameters) { parameters_ = parameters; }
    const FbdFont& GetNameFont() const { return nameFont_; }
    void SetNameFont(const FbdFont& font) { nameFont_ = font; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CopyStyleFrom(const CFBDElement& source) override;
    void CreateContacts() override;

private:
    Parameters parameters_;
    FbdFont nameFont_;
};

} // namespace studio
