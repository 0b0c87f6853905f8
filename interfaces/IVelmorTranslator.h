#pragma once
// The translator's interface: translate one program or the whole project named by ProjectFilePathName.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVelmorTranslator = com::MakeGuid("{B180FCEA-FF1D-4510-A608-8F5A74359A1B}");

struct IVelmorTranslator : IUnknown {
    // S_OK when the program and every unit it needs translated, E_FAIL otherwise.
    virtual HRESULT TranslateProgram(BSTR bstrProgName) = 0;
    virtual HRESULT TranslateProject() = 0;
    // Clears the check flag and the project file path.
    virtual HRESULT Reset() = 0;
    virtual HRESULT get_CheckUsedTamoVariables(LONG* pVal) = 0;
    virtual HRESULT put_CheckUsedTamoVariables(LONG newVal) = 0;
    virtual HRESULT get_ProjectFilePathName(BSTR* pVal) = 0;
    virtual HRESULT put_ProjectFilePathName(BSTR newVal) = 0;
};

VELMOR_INTERFACE_ID(IVelmorTranslator, IID_IVelmorTranslator);
