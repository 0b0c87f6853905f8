#pragma once
// The call of a procedure, made when its logical input is true.

#include "studio/fbd_model/CFBDTextElement.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemProcedureCall final : public CFBDTextElement {
public:
    // What the procedure dialog chose; the call type is its code, kept as given.
    struct Parameters {
        std::string procedureName;
        int32_t callType = 0;
    };

    CFBDElemProcedureCall(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemProcedureCall(const fbdformat::FbdRecord& style, const CFBDElemProcedureCall& source);
    CFBDElemProcedureCall(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    CFBDElemProcedureCall(const CFBDElemProcedureCall&) = delete;
    static std::unique_ptr<CFBDElemProcedureCall> CreateNew(const fbdformat::FbdRecord& style,
                                                            const Parameters& parameters);

    void Accept(CFBDSchemeVisitor& visitor) override;
    const Parameters& GetParameters() const { return parameters_; }
    void SetParameters(const Parameters& parameters) { parameters_ = parameters; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CreateContacts() override;

private:
    Parameters parameters_;
};

} // namespace studio
