#pragma once
// The call of a library function, a project function or a project algoblock. Its contacts are the callee's
// arguments and results; they are the only contacts stored in rows of their own, which the storage adds after
// building the element from its row.

#include "studio/fbd_model/CFBDTextElement.h"
#include "studio/fbd_model/FunctionCallTemplate.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemFunction final : public CFBDTextElement {
public:
    CFBDElemFunction(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemFunction(const fbdformat::FbdRecord& style, const CFBDElemFunction& source);
    CFBDElemFunction(NewElement, const fbdformat::FbdRecord& style, const FunctionCallTemplate& call);
    CFBDElemFunction(const CFBDElemFunction&) = delete;
    // One contact per input and output of the template, in its order.
    static std::unique_ptr<CFBDElemFunction> CreateNew(const fbdformat::FbdRecord& style,
                                                       const FunctionCallTemplate& call);

    void Accept(CFBDSchemeVisitor& visitor) override;
    // The function name.
    std::string GetText() const override;
    // Writing also clears the algoblock mark, which the editor sets afresh.
    void ToRecord(fbdformat::FbdRecord& record) override;

    const std::string& GetLibraryName() const { return libraryName_; }
    const std::string& GetFunctionName() const { return functionName_; }
    // The callee named anew, when a platform names its functions or libraries differently.
    void SetLibraryName(std::string name) { libraryName_ = std::move(name); }
    void SetFunctionName(std::string name) { functionName_ = std::move(name); }
    // 1 when the callee takes an algoblock number; the number set is 1 when one was given.
    int32_t GetNumbering() const { return numbering_; }
    int32_t GetNumberSet() const { return numberSet_; }
    const std::string& GetAlgoblockNumber() const { return algoblockNumber_; }
    // 1 when the callee takes a variable number of inputs.
    int32_t GetExtraInputs() const { return extraInputs_; }
    int32_t GetExtraInputCount() const { return extraInputCount_; }
    void SetExtraInputs(int32_t extraInputs, int32_t count) {
        extraInputs_ = extraInputs;
        extraInputCount_ = count;
    }
    // Set by the editor on the calls of the project's algoblocks.
    int32_t GetAlgoblockMark() const { return algoblockMark_; }
    void SetAlgoblockMark(int32_t mark) { algoblockMark_ = mark; }
    // 1 when a loop block lies around the call, set before debugging: its outputs are then named per pass.
    int32_t GetInLoop() const { return inLoop_; }
    void SetInLoop(int32_t inLoop) { inLoop_ = inLoop; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;

private:
    std::string libraryName_;
    std::string functionName_;
    int32_t numbering_ = 0;
    int32_t numberSet_ = 0;
    std::string algoblockNumber_;
    int32_t extraInputs_ = 0;
    int32_t extraInputCount_ = 0;
    int32_t algoblockMark_ = 0;
    int32_t inLoop_ = 0;
};

} // namespace studio
