/*
 * Stands in for the debugger behind its COM interfaces and lets a test steer and observe it
 * through a shared script. Nearly every interface method turns its name and arguments into one
 * text and hands it to a common recorder, which stores the text and picks the HRESULT to answer.
 * Reads and writes of variables go through two helpers that add a key made of the kind of variable
 * and its fields. Because test and object share ownership of the script, the records can still be
 * read after the object has been released.
 */
#pragma once
// A debugger object for the debug manager's tests: it records every call as text, fails the calls a test names
// (setting error information with a text of the test's choice), refuses the interfaces a test names, fires the
// events a test asks for and says when its last reference is gone.

#include "interfaces/IVLBreakPoint.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/IVLDebuggerSettings.h"
#include "interfaces/IVLVariables.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Object.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace studio::testing {

// Declared ahead because the hooks in the script take a reference to the class, which in turn
// needs the complete script.
class FakeDebugger;

// What a test sets up before the object exists and reads after it is gone.
struct FakeDebuggerScript {
    // In order of recording, arguments included, for example "SetStepTime(50)", so a test can
    // compare whole sequences.
    std::vector<std::string> calls;
    // Calls by name that answer the HRESULT, with error information of `errorText` when it is not empty.
    std::map<std::string, HRESULT> failures;
    // One text for all failing calls; when it is empty, a failing call returns its bare HRESULT
    // and sets no error information.
    std::string errorText;
    // Looked up on every QueryInterface, so a change during a test affects the next query.
    std::vector<IID> refused;
    // Values the reads answer, by "kind:fields".
    std::map<std::string, LONG> values;
    // UTF-8 names handed out by the enumeration of local variables, in this order.
    std::vector<std::string> localNames;
    // What Run and Pause do besides being recorded: a debugger that runs on its own fires its events from here.
    std::function<void(FakeDebugger&, RunMode)> onRun;
    std::function<void(FakeDebugger&)> onPause;
    // Raised by the constructor and lowered by the destructor, so 0 after a release proves that no
    // reference was left behind. `created` never falls and tells whether a second object was made.
    int alive = 0;
    int created = 0;
};

class FakeDebugger final
    : public com::Object<IVLDebugger, IVLDataBase, IVLVariables, IVLBreakPoint, IVLDebuggerSettings,
                         com::SupportErrorInfo<IVLDebugger, IVLDataBase, IVLDebuggerSettings>,
                         com::ConnectionPointContainer<IVLDebuggerCallback>> {
public:
    explicit FakeDebugger(std::shared_ptr<FakeDebuggerScript> script) : script_(std::move(script)) {
        ++script_->alive;
        ++script_->created;
    }
    ~FakeDebugger() override { --script_->alive; }

    // The refusal comes before the normal lookup, so an interface the class does implement can be
    // hidden. The out pointer is cleared on refusal, as COM requires.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (std::find(script_->refused.begin(), script_->refused.end(), iid) != script_->refused.end()) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return Object::QueryInterface(iid, object);
    }

    // Fires to the advised sinks, as the debugger does from inside its calls.
    void FireEvents(const std::function<void(IVLDebuggerCallback&)>& call) { Fire<IVLDebuggerCallback>(call); }

    // Written with braces, unlike the other calls: m_rts 4, m_os 0x0202 and m_ver 8 give
    // "Init{4,514,8}". This is why the recorder cuts the name at "{" as well as at "(".
    HRESULT Init(VLTargetCode target) override {
        return Call("Init{" + std::to_string(target.m_rts) + "," + std::to_string(target.m_os) + "," +
                    std::to_string(target.m_ver) + "}");
    }
    HRESULT Load(BSTR progName) override { return Call("Load(" + com::ToUtf8(progName) + ")"); }
    HRESULT Restart() override { return Call("Restart"); }
    // The call is recorded before the hook runs, so anything the hook causes is listed after it.
    // The hook runs even when the call is scripted to fail, and its events reach the sinks before
    // the caller sees the result.
    HRESULT Run(RunMode mode) override {
        const HRESULT result = Call("Run(" + std::to_string(mode) + ")");
        if (script_->onRun) {
            script_->onRun(*this, mode);
        }
        return result;
    }
    HRESULT Pause() override {
        const HRESULT result = Call("Pause");
        if (script_->onPause) {
            script_->onPause(*this);
        }
        return result;
    }
    HRESULT RunCycle() override;
    HRESULT RunStep(RunStepMode mode) override { return Call("RunStep(" + std::to_string(mode) + ")"); }
    HRESULT SetStepTime(ULONG time) override { return Call("SetStepTime(" + std::to_string(time) + ")"); }
    HRESULT SetCycleTime(ULONG time) override { return Call("SetCycleTime(" + std::to_string(time) + ")"); }

    HRESULT OpenServerDB(BSTR client, BSTR server) override {
        return Call("OpenServerDB(" + com::ToUtf8(client) + "," + com::ToUtf8(server) + ")");
    }
    HRESULT OpenControllerDB(BSTR path, BSTR ip, ULONG port) override {
        return Call("OpenControllerDB(" + com::ToUtf8(path) + "," + com::ToUtf8(ip) + "," + std::to_string(port) + ")");
    }
    HRESULT SetExchangeMode(ExchangeMode mode) override {
        return Call("SetExchangeMode(" + std::to_string(mode) + ")");
    }

    // With the name "x" the read is recorded as "Get name:x" and answers the scripted value stored
    // under "name:x"; the leading word is not part of the value's key.
    HRESULT GetVariableValue(BSTR name, VARIANT* val) override { return Read("name:" + com::ToUtf8(name), val); }
    HRESULT SetVariableValue(BSTR name, VARIANT val) override { return Write("name:" + com::ToUtf8(name), val); }
    HRESULT GetArrayValue(BSTR name, ULONG index, VARIANT* val) override {
        return Read("array:" + com::ToUtf8(name) + ":" + std::to_string(index), val);
    }
    HRESULT SetArrayValue(BSTR name, ULONG index, VARIANT val) override {
        return Write("array:" + com::ToUtf8(name) + ":" + std::to_string(index), val);
    }
    HRESULT GetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT* val) override {
        // The attribute is printed as signed, so 0xFFFFFFFF appears as -1: type 512, number 2 and
        // that attribute give "system:512:2:-1".
        return Read("system:" + std::to_string(type) + ":" + std::to_string(num) + ":" +
                        std::to_string(static_cast<LONG>(attr)),
                    val);
    }
    HRESULT SetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT val) override {
        return Write("system:" + std::to_string(type) + ":" + std::to_string(num) + ":" +
                         std::to_string(static_cast<LONG>(attr)),
                     val);
    }
    HRESULT GetInternalVariableValue(ULONG type, ULONG num, VARIANT* val) override {
        return Read("internal:" + std::to_string(type) + ":" + std::to_string(num), val);
    }
    HRESULT SetInternalVariableValue(ULONG type, ULONG num, VARIANT val) override {
        return Write("internal:" + std::to_string(type) + ":" + std::to_string(num), val);
    }
    // Rewinds to the first name even when the call itself is scripted to fail.
    HRESULT InitLocalVarsEnum() override {
        next_ = 0;
        return Call("InitLocalVarsEnum");
    }
    HRESULT GetNextLocalVar(BSTR* name, LONG* done) override;
    HRESULT InitGlobalVarsEnum() override { return Call("InitGlobalVarsEnum"); }
    // Global and automatic variables have no scripted names: both enumerations report their end at
    // once with a null name.
    HRESULT GetNextGlobalVar(BSTR* name, LONG* done) override {
        *name = nullptr;
        *done = 1;
        return Call("GetNextGlobalVar");
    }
    HRESULT InitAutoVarsEnum() override { return Call("InitAutoVarsEnum"); }
    HRESULT GetNextAutoVar(BSTR* name, LONG* done) override {
        *name = nullptr;
        *done = 1;
        return Call("GetNextAutoVar");
    }

    HRESULT InsertBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) override {
        return Call("InsertBreakPoint(" + com::ToUtf8(name) + "," + std::to_string(elemType) + "," +
                    std::to_string(elemNum) + ")");
    }
    HRESULT RemoveBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) override {
        return Call("RemoveBreakPoint(" + com::ToUtf8(name) + "," + std::to_string(elemType) + "," +
                    std::to_string(elemNum) + ")");
    }
    HRESULT RemoveAllBreakPoints() override { return Call("RemoveAllBreakPoints"); }
    // The arguments of the two enabling calls are not recorded, so a test can see that they
    // happened but not for which breakpoint.
    HRESULT EnableBreakPoint(BSTR, ULONG, ULONG, LONG) override { return Call("EnableBreakPoint"); }
    HRESULT EnableAllBreakPoints(LONG) override { return Call("EnableAllBreakPoints"); }

    HRESULT Connect(BSTR addr, USHORT port) override {
        return Call("Connect(" + com::ToUtf8(addr) + "," + std::to_string(port) + ")");
    }
    HRESULT Disconnect() override { return Call("Disconnect"); }
    HRESULT ClearProgramLoadList() override { return Call("ClearProgramLoadList"); }
    HRESULT AppendProgramToLoadList(BSTR pathname) override {
        return Call("AppendProgramToLoadList(" + com::ToUtf8(pathname) + ")");
    }
    HRESULT ProgramListLoaded(LONG* flag) override {
        *flag = 1;
        return Call("ProgramListLoaded");
    }
    HRESULT LoadProgramList(LONG reload, LONG start) override {
        return Call("LoadProgramList(" + std::to_string(reload) + "," + std::to_string(start) + ")");
    }
    HRESULT LoadSystemDb(BSTR path) override { return Call("LoadSystemDb(" + com::ToUtf8(path) + ")"); }
    HRESULT InitControllerRte(BYTE mode) override { return Call("InitControllerRte(" + std::to_string(mode) + ")"); }
    HRESULT SetDebugMode(BYTE mode) override { return Call("SetDebugMode(" + std::to_string(mode) + ")"); }
    HRESULT SetRollingOutputMode(BYTE mode) override {
        return Call("SetRollingOutputMode(" + std::to_string(mode) + ")");
    }

private:
    // Records the call; a call named in the failures answers its HRESULT, matched by the name up to "(" or "{".
    HRESULT Call(const std::string& call) {
        // Recorded before the failure is looked up, so failing calls are listed too.
        script_->calls.push_back(call);
        // "Load(main)" is looked up as "Load". A text without a bracket is used whole, so a
        // failing read needs the full "Get name:x" as its key, and a failing write needs the value
        // in it as well.
        const auto failure = script_->failures.find(call.substr(0, call.find_first_of("({")));
        if (failure == script_->failures.end()) {
            return S_OK;
        }
        if (!script_->errorText.empty()) {
            return com::ReportError("Fake.Debugger", script_->errorText, IID_IVLDebugger, failure->second);
        }
        return failure->second;
    }
    // The scripted value is filled in whatever the HRESULT. Without one the VARIANT is left
    // untouched even on S_OK, so the caller must have initialised it.
    HRESULT Read(const std::string& key, VARIANT* val) {
        const HRESULT result = Call("Get " + key);
        if (const auto value = script_->values.find(key); value != script_->values.end()) {
            val->vt = VT_I4;
            val->lVal = value->second;
        }
        return result;
    }
    // Type and value are both recorded: a VT_I4 of 5 written to "x" gives "Set name:x=3/5". The
    // number is read from `lVal`, so it is meaningful for VT_I4 and not for, say, a string.
    HRESULT Write(const std::string& key, const VARIANT& val) {
        return Call("Set " + key + "=" + std::to_string(val.vt) + "/" + std::to_string(val.lVal));
    }

    std::shared_ptr<FakeDebuggerScript> script_;
    // Index of the next local name to hand out; it moves only when a name is delivered.
    std::size_t next_ = 0;
};

// The events come before the call is recorded and regardless of a scripted failure. The file name
// lives only as long as the lambda, so a sink that wants to keep it has to copy it.
inline HRESULT FakeDebugger::RunCycle() {
    // A cycle moves the position and ends, as the local debugger reports from inside the call.
    FireEvents([](IVLDebuggerCallback& sink) {
        com::Bstr file = com::Bstr::FromUtf8("main.ftx");
        sink.SetCurrentFile(file.Get());
        sink.SetCurrentPos(3, 17);
        sink.EndOfCycle();
    });
    return Call("RunCycle");
}

// The outputs are first set to "no name, finished", which then stands for a failure as well as for
// the end. Two scripted names give `done` as 0, 0 and then 1.
inline HRESULT FakeDebugger::GetNextLocalVar(BSTR* name, LONG* done) {
    const HRESULT result = Call("GetNextLocalVar");
    *name = nullptr;
    *done = 1;
    // A failed call does not use up a name. Detach hands the string over to the caller, who has to
    // free it.
    if (SUCCEEDED(result) && next_ < script_->localNames.size()) {
        *name = com::Bstr::FromUtf8(script_->localNames[next_++]).Detach();
        *done = 0;
    }
    return result;
}

} // namespace studio::testing
