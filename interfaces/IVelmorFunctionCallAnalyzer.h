#pragma once
// The contract of a call-analyser plug-in: the translator describes each call of a project (the called name, the
// data type of every argument and the value of each constant argument) and reads back the plug-in's error and
// warning texts. Plug-ins are found through their component category. A negative HRESULT from any method is a
// failure; input numbers count from 1, message indexes from 0.
//   Reset: forgets the previous call (platform, name, inputs, messages); the host calls it before each call.
//   SetPlatformCode: 3 operator station, 4 controller, 1 and 2 the older server and controller run-time
//   systems, 0 any other.
//   SetInputDataType: 0 none, 1 logical, 2 integer, 3 real, 4 string.
//   SetConstantInputValue: the plug-in owns the VARIANT it receives.
//   GetErrorMessage, GetWarningMessage: a new BSTR the caller frees.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

#include <string_view>

inline constexpr CATID CATID_VelmorFunctionCallAnalyzers = com::MakeGuid("{BBA8849D-EA3F-4DC8-8D80-A4C6885FE60D}");
inline constexpr std::string_view VelmorFunctionCallAnalyzersDescription = "Velmor Function Call Analyzers";

inline constexpr IID IID_IVelmorFunctionCallAnalyzer = com::MakeGuid("{E6B7785A-AA78-4082-B9CA-4937FEB90418}");

struct IVelmorFunctionCallAnalyzer : IUnknown {
    virtual HRESULT SetPlatformCode(LONG code) = 0;
    virtual HRESULT SetFunctionName(BSTR name) = 0;
    virtual HRESULT SetInputDataType(LONG inNum, LONG type) = 0;
    virtual HRESULT SetConstantInputFlag(LONG inNum, LONG flag) = 0;
    virtual HRESULT SetConstantInputValue(LONG inNum, VARIANT val) = 0;
    virtual HRESULT SetOutputDataType(LONG outNum, LONG type) = 0;
    virtual HRESULT CheckFunctionCall() = 0;
    virtual HRESULT GetErrorsCount(LONG* count) = 0;
    virtual HRESULT GetErrorMessage(LONG msgIndex, BSTR* msg) = 0;
    virtual HRESULT GetWarningsCount(LONG* count) = 0;
    virtual HRESULT GetWarningMessage(LONG msgIndex, BSTR* msg) = 0;
    virtual HRESULT Reset() = 0;
};

VELMOR_INTERFACE_ID(IVelmorFunctionCallAnalyzer, IID_IVelmorFunctionCallAnalyzer);
