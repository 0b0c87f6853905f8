#pragma once
// The type library of the local debugger VelmorProbe: its identifier, the debugger class and the three run
// enumerations its interfaces take.

#include "platform/com/Guid.h"

#include <string_view>

inline constexpr GUID LIBID_VELMORPROBELib = com::MakeGuid("{372D1C62-72F2-478F-B1F2-23DD1D8253B4}");
inline constexpr CLSID CLSID_VLDebugger = com::MakeGuid("{B6CE27B5-4A55-45E2-83C7-AD4E4D51B1A7}");

// The version-independent ProgID; the versioned one is "VelmorProbe.VLDebugger.1".
inline constexpr std::string_view VLDebuggerProgId = "VelmorProbe.VLDebugger";
inline constexpr std::string_view VLDebuggerDescription = "VLDebugger Class";

// What a timer tick of a running debugger does: one step over calls, one cycle of the programs, one step into
// calls; real time executes nothing and pauses.
enum RunMode : int {
    RUN_BY_STEP = 0,
    RUN_BY_CYCLE = 1,
    RUN_IN_REAL_TIME = 2,
    RUN_BY_STEP_IN = 3,
};

enum RunStepMode : int {
    RUN_STEP = 0,
    RUN_STEP_IN = 1,
    RUN_STEP_OUT = 2,
};

// When the debugger reads the system database before an operation and writes it back after.
enum ExchangeMode : int {
    NOEXCHANGE = 0,
    EXCHANGEEVERYSTEP = 1,
    EXCHANGEEVERYCYCLE = 2,
};
