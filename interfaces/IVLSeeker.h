/*
 * Declares the COM contract through which a client reads a project's programs, procedures,
 * functions and algoblocks, and what each of them uses and calls. Data comes out in steps: a
 * count, then an id for each index, then the details and records of the unit with that id. Results
 * travel through output pointers, while the HRESULT tells whether they were written.
 */
#pragma once
// The project search server VLSeeker: its class, ProgIDs, type library and its one interface. A client calls
// UpdateInfo with a project file and then walks the units and their records by index; every index counts from 0,
// and every method that names nothing fails with E_FAIL and writes none of its outputs.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

#include <string_view>

// The three identifiers serve different lookups: the interface asked for, the class to create and
// the type library. Clients built against these values find the server by them, so a changed value
// cuts those clients off.
inline constexpr IID IID_IVLSeeker = com::MakeGuid("{9EAE1C9E-EFBB-4B6E-84CF-2F8E88BB6104}");
inline constexpr CLSID CLSID_VLSeeker = com::MakeGuid("{4F69D2F6-0CE2-4C63-A164-7F51087DE6C6}");
inline constexpr GUID LIBID_VLSeekerLib = com::MakeGuid("{E4590252-1F19-416E-B7E3-B72CDD209065}");

// The version-independent ProgID; the versioned one is "Tamo.VLSeeker.1".
inline constexpr std::string_view VLSeekerProgId = "Tamo.VLSeeker";
inline constexpr std::string_view VLSeekerDescription = "VLSeeker Class";

// The order of the methods is part of the binary contract, since COM clients call by position in
// the table that begins with IUnknown's three. Inserting, removing or reordering a method makes
// already built clients call the wrong one.
struct IVLSeeker : IUnknown {
    virtual HRESULT Init() = 0;
    // S_OK with *errFlag 0 or 1 once the project file was read; E_FAIL, *errFlag untouched, when it cannot be.
    virtual HRESULT UpdateInfo(BSTR projFile, LONG* errFlag) = 0;

    // With a count of 3 the valid indexes are 0, 1 and 2; index 3 fails with E_FAIL and leaves
    // *progId as it was.
    virtual HRESULT GetProgramsCount(ULONG* count) = 0;
    virtual HRESULT GetProgramId(ULONG index, ULONG* progId) = 0;
    // Takes the id obtained from GetProgramId, not the program's index.
    virtual HRESULT GetProgramProceduresCount(ULONG progId, ULONG* count) = 0;
    virtual HRESULT GetProgramProcedureId(ULONG progId, ULONG index, ULONG* procId) = 0;
    virtual HRESULT GetProgramFunctionsCount(ULONG progId, ULONG* count) = 0;
    virtual HRESULT GetProgramFunctionId(ULONG progId, ULONG index, ULONG* funcId) = 0;
    virtual HRESULT GetProgramAlgoblocksCount(ULONG progId, ULONG* count) = 0;
    virtual HRESULT GetProgramAlgoblockId(ULONG progId, ULONG index, ULONG* algId) = 0;
    // From here to GetAlgoblockId the lists take no program id.
    virtual HRESULT GetProceduresCount(ULONG* count) = 0;
    virtual HRESULT GetProcedureId(ULONG index, ULONG* procId) = 0;
    virtual HRESULT GetFunctionsCount(ULONG* count) = 0;
    virtual HRESULT GetFunctionId(ULONG index, ULONG* funcId) = 0;
    virtual HRESULT GetAlgoblocksCount(ULONG* count) = 0;
    virtual HRESULT GetAlgoblockId(ULONG index, ULONG* algId) = 0;

    // From here on each method takes a unit id first. As a failed call writes no output, a client
    // should set its BSTR variables to null beforehand if it frees them regardless of the result.
    // By COM convention, returned strings belong to the caller.
    virtual HRESULT GetUnitInfo(ULONG unitId, BSTR* name, BSTR* file, ULONG* pos1, ULONG* pos2) = 0;
    virtual HRESULT GetUnitAcessedVelmorVariablesCount(ULONG unitId, ULONG* count) = 0;
    // These variables are identified by a type and a number; no name is returned, unlike in the
    // next group.
    virtual HRESULT GetUnitAcessedVelmorVariableInfo(ULONG unitId, ULONG index, ULONG* varType, ULONG* varNum,
                                                     LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                                     ULONG* pos2) = 0;
    virtual HRESULT GetUnitAcessedVariablesCount(ULONG unitId, ULONG* count) = 0;
    virtual HRESULT GetUnitAcessedVariableInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* varName,
                                               LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                               ULONG* pos2) = 0;
    virtual HRESULT GetUnitAcessedArrayElementsCount(ULONG unitId, ULONG* count) = 0;
    // Carries the element number besides the array's name, so a record concerns one element.
    virtual HRESULT GetUnitAcessedArrayElementInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType,
                                                   BSTR* arrName, ULONG* elemNum, LONG* writeAccessFlag, ULONG* execNum,
                                                   BSTR* file, ULONG* pos1, ULONG* pos2) = 0;
    virtual HRESULT GetUnitAcessedConstantsCount(ULONG unitId, ULONG* count) = 0;
    // Has no writeAccessFlag, unlike the variable and array records, so the argument lists are not
    // interchangeable.
    virtual HRESULT GetUnitAcessedConstantInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType,
                                               BSTR* constName, ULONG* execNum, BSTR* file, ULONG* pos1,
                                               ULONG* pos2) = 0;
    virtual HRESULT GetUnitProcedureCallsCount(ULONG unitId, ULONG* count) = 0;
    // Names the called procedure but gives no id for it, so the result cannot be passed straight
    // to GetUnitInfo.
    virtual HRESULT GetUnitProcedureCallInfo(ULONG unitId, ULONG index, BSTR* procName, ULONG* execNum, BSTR* file,
                                             ULONG* pos1, ULONG* pos2) = 0;
    virtual HRESULT GetUnitFunctionCallsCount(ULONG unitId, ULONG* count) = 0;
    virtual HRESULT GetUnitFunctionCallInfo(ULONG unitId, ULONG index, BSTR* funcName, ULONG* execNum, BSTR* file,
                                            ULONG* pos1, ULONG* pos2) = 0;
    virtual HRESULT GetUnitAlgoblockCallsCount(ULONG unitId, ULONG* count) = 0;
    // Differs from the other two kinds of call record by returning algNum besides the name.
    virtual HRESULT GetUnitAlgoblockCallInfo(ULONG unitId, ULONG index, BSTR* algName, ULONG* algNum, ULONG* execNum,
                                             BSTR* file, ULONG* pos1, ULONG* pos2) = 0;
};

VELMOR_INTERFACE_ID(IVLSeeker, IID_IVLSeeker);
