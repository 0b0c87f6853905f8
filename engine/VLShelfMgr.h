#pragma once
// The function libraries of the kernel: every Windows library description of the shared data folder (names ending
// in "_wn.kls", in that letter case) is read, its module loaded from the kernel's folder, and its functions entered
// in two indexes, numbered functions by number and the others by both names (lower-cased). A function whose number
// or name is already taken is refused with its log lines; a description that cannot be read is logged and left
// out, and none of its functions stays callable.
//
// A library's functions leave the indexes before its module is freed, so no program is ever linked to code that
// is gone.

#include "engine/FunctionRecord.h"
#include "engine/VLLibraryMgr.h"
#include "probe/interpreter/VLShelfMgrInt.h"
#include "probe/interpreter/VelmorModuleAbi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kernel {

class VLShelfMgr : public interpreter::VLShelfMgrInt {
public:
    // Both folders end with '/'. Throws only when the data folder cannot be listed.
    VLShelfMgr(const std::string& dataFolder, const std::string& moduleFolder);
    // Calls "Done" of every library when InitAll ran and DoneAll did not, then frees the modules in library order.
    ~VLShelfMgr();
    VLShelfMgr(const VLShelfMgr&) = delete;
    VLShelfMgr& operator=(const VLShelfMgr&) = delete;

    // "Init" of every library in order; the kernel's target is its argument (a module that takes none ignores it).
    void InitAll(const VLModuleTarget& target);
    // "InitSendVariable" of every library in order, with the callback that registers a variable for sending.
    void InitSendVariableAll(VLSendVariableCallback callback);
    // "Done" of every library in order.
    void DoneAll();

    bool HasSystemFunction(std::uint32_t number) const override;
    bool HasFunction(const std::string& name) const override;
    void* GetSystemFunctionAddress(std::uint32_t number) const override;
    void* GetFunctionAddress(const std::string& name) const override;
    std::size_t LibraryCount() const { return libraries_.size(); }

private:
    void Load(const std::string& path, const std::string& moduleFolder);
    void Enter(std::unique_ptr<FunctionRecord> record);
    bool EnterNumbered(FunctionRecord& record);
    bool EnterNamed(FunctionRecord& record);
    // Takes every function of the library out of both indexes.
    void Unbind(const VLLibraryMgr& library);
    template <class Entry, class... Arguments> void CallAll(const char* name, Arguments... arguments) const;

    std::vector<std::unique_ptr<VLLibraryMgr>> libraries_;
    std::vector<std::unique_ptr<FunctionRecord>> records_;
    std::map<std::int32_t, FunctionRecord*> numbered_;
    std::map<std::string, FunctionRecord*> named_;
    bool initialised_ = false;
};

} // namespace kernel
