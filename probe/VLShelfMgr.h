#pragma once
// The function libraries of the debugger's target: the implementation module of every library that the
// library core knows is loaded from the host's folder, and its functions are entered in two tables, system
// functions by number and library functions by name (without regard to case). The manager also drives the
// modules' own entry points: "Init" and "Done", and the service entries through which they receive the
// debugger's callbacks and the controller database.
//
// A manager that has called "Init" calls "Done" when it is destroyed unless DoneAll has run, so a manager
// replaced by a new one shuts its modules down.

#include "common/DllLoad.h"
#include "common/VLControllerDB.h"
#include "interfaces/IVLShelf.h"
#include "interfaces/VLTargetCode.h"
#include "probe/interpreter/VLShelfMgrInt.h"
#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace probe {

class VLShelfMgr : public interpreter::VLShelfMgrInt {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct FunctionRecord {
        std::uint32_t number = 0;
        std::string name1, name2, executeName;
        std::int32_t isSystem = 0;
        void* address = nullptr;
    };

    class VLLibraryMgr {
    public:
        class Error : public std::runtime_error {
        public:
            using std::runtime_error::runtime_error;
        };
        class ExecuteFileError : public Error {
        public:
            explicit ExecuteFileError(std::string path_) : Error("cannot load " + path_), path(std::move(path_)) {}
            std::string path;
        };

        VLLibraryMgr(VLShelfMgr& owner, IVLLibrary& library, const VLTargetCode& target, const std::string& folder);
        common::DllLoad& Module() { return module_; }
        const std::string& ImplementationFile() const { return implementationFile_; }

    private:
        std::int32_t isSystem_ = 0;
        std::string implementationFile_;
        common::DllLoad module_;
    };

    // Creates the library core, opens every library of the data folder and loads their modules from `folder`.
    VLShelfMgr(const VLTargetCode& target, const std::string& folder);
    // The same over a library core the caller holds open.
    VLShelfMgr(const VLTargetCode& target, const std::string& folder, IVLShelf& shelf);
    ~VLShelfMgr();
    VLShelfMgr(const VLShelfMgr&) = delete;
    VLShelfMgr& operator=(const VLShelfMgr&) = delete;

    bool HasSystemFunction(std::uint32_t number) const override;
    bool HasFunction(const std::string& name) const override;
    void* GetSystemFunctionAddress(std::uint32_t number) const override;
    void* GetFunctionAddress(const std::string& name) const override;
    std::size_t LibraryCount() const { return libraries_.size(); }

    void InitAll();
    void DoneAll();
    void InitRollingAll(VLRollingCallback callback, void* journal);
    void InitSendVariableAll(VLSendVariableCallback callback);
    // The five "InitDB_" entries with the controller database's tables; the rate arrays of the analog inputs
    // belong to the channel algorithms that keep them.
    void InitDBAll(common::VLControllerDB& database, float* rateAccumulators, std::uint16_t* rateCounters);
    void InitCallAll(VLCallProgramCallback callback);

    // The libraries the manager goes on without and the entries that failed, each already in the debugger log, as
    // texts for whoever started the debugger; the list is emptied.
    std::vector<std::string> TakeProblems();

private:
    void Report(const std::string& text);
    void Enumerate(IVLShelf& shelf, const std::string& folder);
    void AddFunction(std::unique_ptr<FunctionRecord> record);
    // Runs the call on every module in turn; a failure of one module is reported and the next one goes on.
    template <class Call> void ForEachModule(Call call);

    std::vector<std::unique_ptr<FunctionRecord>> records_;
    std::vector<std::unique_ptr<VLLibraryMgr>> libraries_;
    std::map<std::uint32_t, FunctionRecord*> systemFunctions_;
    std::map<std::string, FunctionRecord*> functions_;
    VLTargetCode target_;
    bool initialised_ = false;
    std::vector<std::string> problems_;
};

} // namespace probe
