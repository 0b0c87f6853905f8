#pragma once
// The settings of the remote debugger: the controller's address, the programs to load into it in the order the
// controller numbers them, the controller database, the controller's run-time environment and debug mode, and how
// the controller's journal reaches the client. Connect comes before every call that talks to the controller.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVLDebuggerSettings = com::MakeGuid("{673F5EC9-10F1-4287-8ECC-DC38CAE93464}");

struct IVLDebuggerSettings : IUnknown {
    virtual HRESULT Connect(BSTR addr, USHORT port) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT ClearProgramLoadList() = 0;
    virtual HRESULT AppendProgramToLoadList(BSTR pathname) = 0;
    // flag is 1 when the controller holds exactly the programs of the load list, 0 otherwise.
    virtual HRESULT ProgramListLoaded(LONG* flag) = 0;
    virtual HRESULT LoadProgramList(LONG reload, LONG start) = 0;
    // path is the project's controller-database folder.
    virtual HRESULT LoadSystemDb(BSTR path) = 0;
    virtual HRESULT InitControllerRte(BYTE mode) = 0;
    virtual HRESULT SetDebugMode(BYTE mode) = 0;
    // 0: no journal, 1: the journal after each operation, 2: the journal polled every second.
    virtual HRESULT SetRollingOutputMode(BYTE mode) = 0;
};

VELMOR_INTERFACE_ID(IVLDebuggerSettings, IID_IVLDebuggerSettings);
