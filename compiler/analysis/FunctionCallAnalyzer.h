#pragma once
// Pass 3: hands every call of the project to the call-analyser plug-ins, the classes registered in their component
// category, and reports their answers as the translation's own messages (errors as UnknownError, warnings as
// ReadyTextWarning, both with the plug-in's text at the call). A plug-in that fails a step takes no further part in
// that call. When the plug-ins cannot be found or a call cannot be described to them, a warning says that the calls
// were not checked, so that a translation never passes for checked when it was not.

#include "compiler/analysis/FunctionCallInfo.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/NodeVisitorNullImpl.h"
#include "common/RtsCode.h"
#include "interfaces/IVelmorFunctionCallAnalyzer.h"
#include "platform/com/ComPtr.h"

#include <stdexcept>
#include <string>
#include <vector>

struct ICatInformation;

namespace frontend {
class AbstractOperand;
class ProjectSettings;
} // namespace frontend

namespace analysis {

class FunctionCallAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    // At most this many plug-ins take part.
    static constexpr ULONG MaximumPlugins = 20;

    // Fills the description of the call it visits: the name and one entry per argument.
    class FunctionInfoExtractor : public frontend::NodeVisitorNullImpl {
    public:
        explicit FunctionInfoExtractor(FunctionCallInfo& info) : info_(info) {}

        frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
        frontend::Node* VisitFunctionInputList(frontend::FunctionInputList* node) override;
        // Set the constant's value; the non-null result says that there is one.
        frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
        frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
        frontend::Node* VisitStringConstant(frontend::StringConstant* node) override;

    private:
        FunctionCallInfo& info_;
        com::Variant value_;
    };

    explicit FunctionCallAnalyzer(const frontend::ProjectSettings& settings);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;

    // The plug-in data-type code of an operand: the first of string, real, integer, logical that it is.
    static int32_t PluginDataType(const frontend::AbstractOperand& operand);
    // The plug-in's code of the target's run-time system.
    static LONG PluginPlatformCode(common::RtsCode runtimeSystemCode);

private:
    // A call could not be described to the plug-ins (memory ran out); the pass ends.
    class CallNotPrepared : public std::runtime_error {
    public:
        CallNotPrepared(const std::string& name, int pos1, int pos2);
        int pos1;
        int pos2;
    };

    // False when the category could not be enumerated.
    bool CreatePlugins(ICatInformation& categories);
    void GiveSettings(IVelmorFunctionCallAnalyzer& plugin) const;
    void CheckCall(IVelmorFunctionCallAnalyzer& plugin, const FunctionCallInfo& info, const com::Bstr& name,
                   const frontend::FunctionCall& call) const;

    const frontend::ProjectSettings& settings_;
    LONG platformCode_;
    std::vector<com::ComPtr<IVelmorFunctionCallAnalyzer>> plugins_;
};

} // namespace analysis
