#pragma once
// The run-time kernel: the station's programs linked to the server database, the internal variables, one
// global-variable store and the function libraries, run in order once per cycle until a quit is requested.
// The kernel is the system database its programs are linked to: a variable the server lacks becomes a virtual
// one, everything else goes to the server database.

#include "common/VLServerDB.h"
#include "common/VLSystemDBInt.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLWorkSpace.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kernel {

class CWatchpost;
class KernelDdeSite;
class VLShelfMgr;

class VLKernel : public common::VLSystemDBInt {
public:
    struct Settings {
        std::string client = "VBD";
        std::string server = "ZOZ";
        // The site under which clients reach the kernel's tables.
        std::string site = "VBD";
        // The pause after each cycle's work; tests shorten it.
        std::chrono::milliseconds period{1000};
        bool transmitAttributes = true;
    };

    explicit VLKernel(Settings settings);
    ~VLKernel();
    VLKernel(const VLKernel&) = delete;
    VLKernel& operator=(const VLKernel&) = delete;

    // `folder` holds "ProgDesc.dat" and the code files; `moduleFolder` the library modules. False after a failed
    // start, which has logged its cause and released everything.
    bool Init(const std::string& folder, const std::string& moduleFolder);
    // Tells whoever started the kernel ("TamoProcessStarted") and the monitoring module that it cycles, then cycles
    // until RequestQuit.
    void RunMainCycle(const CWatchpost& watchpost);
    void Shutdown();
    // Safe from a signal handler: the cycle ends after its current step.
    static void RequestQuit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }

    bool LoadProgramList(const std::string& folder);
    void RunPrograms();
    std::size_t ProgramCount() const { return programs_.size(); }
    int PostJournalMessage(const std::string& text);
    static std::string VariableName(common::DbVarKind kind, std::uint32_t number);

    int Exists(common::DbVarKind kind, std::uint32_t number) override;
    std::uint8_t* GetRecord(common::DbVarKind kind, std::uint32_t number) override;
    int RecordSize(common::DbVarKind kind) override;
    void* GetValue(common::DbVarKind kind, std::uint32_t number) override;
    void* GetValue2(common::DbVarKind kind, std::uint32_t number) override;
    int ValueSize(common::DbVarKind kind) override;
    int Value2Size(common::DbVarKind kind) override;
    int GetFieldOffset(common::DbVarKind kind, std::uint32_t fieldId) override;
    int GetValueOffset(common::DbVarKind kind) override;
    std::uint8_t* GetFirstRecord(common::DbVarKind kind) override;
    std::uint32_t* GetChangedFlag(common::DbVarKind kind, std::uint32_t number) override;
    std::uint32_t* GetFirstChangedFlag(common::DbVarKind kind) override;
    int GetRecordIndex(common::DbVarKind kind, std::uint32_t number) override;

private:
    bool CreateDatabases();
    void LoadLibraries(const std::string& moduleFolder);
    void CheckServerVersion();
    void RunProgram(interpreter::VLWorkSpace& program, std::size_t index);
    // Tells a run-time fault of the program in the log, and to the operators' journal when `journal`, unless that
    // kind has been told already in this kernel run.
    void TellFault(bool& told, bool journal, interpreter::RuntimeFaults::Kind kind, const std::string& program);
    // Sleeps for the period, waking early on a quit request.
    void Pause(std::chrono::milliseconds length) const;

    Settings settings_;
    bool divisionReported_ = false;
    bool overflowReported_ = false;
    bool endlessCycleReported_ = false;
    std::unique_ptr<interpreter::VLInternalDB> internalDB_;
    std::unique_ptr<interpreter::VLGlobalDB> globalDB_;
    std::vector<std::unique_ptr<interpreter::VLWorkSpace>> programs_;
    std::unique_ptr<kernel::VLShelfMgr> libraries_;
    bool connected_ = false;
    std::unique_ptr<common::VLServerDB> serverDB_;
    std::unique_ptr<common::VLServerDB> snapshot_;
    // Held by a cycle's work and by every request of the DDE site.
    std::mutex dataLock_;
    std::unique_ptr<KernelDdeSite> site_;
    static inline std::atomic<bool> quit_ = false;
};

} // namespace kernel
