#pragma once
// The message-call analyser: a translator plug-in that checks the calls of "Message2" ("Сообщение2"), "Message3"
// ("Сообщение3") and "Квит" against the event dictionaries and the system database of the target, and answers with
// error and warning texts. The translator hands it the project settings once, then describes each call (Reset,
// platform, name, argument types and constants), asks for the check and reads the texts back.
//
// The checks never fail the COM call: whatever a source does, it becomes a text or nothing.

#include "callscope/MessageCallSources.h"
#include "interfaces/IVelmorFunctionCallAnalyzer.h"
#include "interfaces/IVelmorIdeSettings.h"
#include "platform/com/Object.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace callscope {

inline constexpr CLSID CLSID_Msg2Msg3KvitAnalyzer = com::MakeGuid("{E11AFDEE-1D23-428F-81EE-57C6E1E94AD9}");
inline constexpr GUID LIBID_VLCallScopeLib = com::MakeGuid("{231C6E12-8E31-4E8E-9040-1D37E6487857}");
inline constexpr std::string_view Msg2Msg3KvitAnalyzerProgId = "Tamo.Msg2Msg3KvitAnalyzer";
inline constexpr std::string_view Msg2Msg3KvitAnalyzerDescription = "Msg2Msg3KvitAnalyzer Class";

class CMsg2Msg3KvitAnalyzer final : public com::Object<IVelmorFunctionCallAnalyzer, IVelmorIdeSettings> {
public:
    // Platform codes that have event dictionaries and a system database.
    static constexpr LONG ServerPlatform = 3;
    static constexpr LONG ControllerPlatform = 4;
    // Argument type codes.
    static constexpr LONG Logical = 1;
    static constexpr LONG Integer = 2;
    static constexpr LONG Real = 3;
    static constexpr LONG String = 4;

    CMsg2Msg3KvitAnalyzer();

    HRESULT SetPlatformCode(LONG code) override;
    HRESULT SetFunctionName(BSTR name) override;
    HRESULT SetInputDataType(LONG inNum, LONG type) override;
    HRESULT SetConstantInputFlag(LONG inNum, LONG flag) override;
    HRESULT SetConstantInputValue(LONG inNum, VARIANT val) override;
    HRESULT SetOutputDataType(LONG outNum, LONG type) override;
    HRESULT CheckFunctionCall() override;
    HRESULT GetErrorsCount(LONG* count) override;
    HRESULT GetErrorMessage(LONG msgIndex, BSTR* msg) override;
    HRESULT GetWarningsCount(LONG* count) override;
    HRESULT GetWarningMessage(LONG msgIndex, BSTR* msg) override;
    HRESULT Reset() override;

    HRESULT SetProjectPath(BSTR path) override;
    HRESULT SetControllerDbPath(BSTR path) override;
    HRESULT SetCheckUsedSysVarsFlag(LONG flag) override;

    // Equal but for letter case, as the system compares names.
    static bool NamesEqual(const std::string& left, const std::string& right);

private:
    // "Message2" and "Message3": the sources of the platform, then the dictionary and event with the format arguments
    // from `firstFormatInput` on and, with `variable`, the system variable at inputs 3 and 4.
    void CheckMessage(const std::string& prefix, LONG firstFormatInput, bool variable);
    void CheckKvit();
    void CheckDictionaryAndEvent(const std::string& prefix, LONG firstFormatInput);
    void CheckEvent(const std::string& prefix, std::int32_t dictionary, std::int32_t event, LONG firstFormatInput);
    // The event's text, or none where the platform has no dictionaries. Throws the lookups' errors.
    std::optional<std::string> EventText(std::int32_t dictionary, std::int32_t event);
    void CheckArguments(const std::string& prefix, const std::string& text, std::int32_t dictionary, std::int32_t event,
                        LONG first);
    bool CheckSysVariable(const std::string& prefix, LONG kindInput, LONG numberInput);
    // Throws when the database fails while it answers.
    bool SysVariableExists(common::DbVarKind kind, std::uint32_t number);
    // Whether the database of the platform is there, opening it on first use; true when variables go unchecked.
    bool DatabaseAvailable();

    // The value of an integer constant input: a 16-bit or a 32-bit integer, with its full value.
    std::optional<std::int32_t> IntegerConstant(LONG input) const;
    // The integer constant of an input the call must give: none after the error `missing` for an input not given
    // or the warning `unverifiable` for one that is no constant, and none without a word for a constant that is
    // no integer.
    std::optional<std::int32_t> RequiredConstant(const std::string& prefix, LONG input, const char* missing,
                                                 const char* unverifiable);
    bool HasType(LONG input) const { return inputTypes_.contains(input); }
    bool IsConstant(LONG input) const { return constants_.contains(input); }

    void AddError(std::string text) { errors_.push_back(std::move(text)); }
    void AddWarning(std::string text) { warnings_.push_back(std::move(text)); }
    static HRESULT Message(const std::vector<std::string>& texts, LONG index, BSTR* msg);

    MessageCallSources sources_;
    bool checkFlag_ = false;
    LONG platformCode_ = 0;
    std::string functionName_;
    std::map<LONG, LONG> inputTypes_;
    std::map<LONG, com::Variant> constants_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

} // namespace callscope
