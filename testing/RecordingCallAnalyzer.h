#pragma once
// The recording call-analyser plug-in of the tests (module RecordingCallAnalyzer.so): one class per number from 1
// to RecordingCallAnalyzerCount, all in the call analysers' category. Each object writes every method call it
// receives to the transcript in the project folder that SetProjectPath gives it, one line each:
//     "<number> <Method>(<arguments>)", with " -> E_FAIL" added when the call was made to fail;
// VARIANT arguments as "VT_I4 70000", "VT_R4 1.5", "VT_BSTR \"text\"". It answers from the answers file of the same
// folder, whose lines are "<number or *> <call> <what> <text>" where <call> is a function name, "*" for every call
// or "#<n>" for the n-th call (counted by Reset), and <what> is "error" or "warning" (answered with <text>) or
// "fail" (the method named by <text> fails with E_FAIL).

#include "platform/com/Guid.h"

#include <string_view>

namespace testing_peers {

inline constexpr int RecordingCallAnalyzerCount = 25;
inline constexpr std::string_view RecordingCallTranscriptName = "call-transcript.txt";
inline constexpr std::string_view RecordingCallAnswersName = "call-answers.txt";

constexpr CLSID RecordingCallAnalyzerClass(int number) {
    CLSID clsid = com::MakeGuid("{6E3C5A10-52D4-4B8E-9C1A-7F0B2D4E6A00}");
    clsid.Data4[7] = static_cast<uint8_t>(number);
    return clsid;
}

} // namespace testing_peers
