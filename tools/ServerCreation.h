#pragma once
// Creating a registered COM server from a command-line tool, and saying in one line why it could not be created:
// not registered at all, or registered with a module file that is gone (a build folder deleted since), each with
// the command that registers the module of this tool's own folder.

#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// "0x" and the eight hexadecimal digits of a failure code, as the tools print codes.
std::string HexCode(HRESULT hr);

class ServerCreation {
public:
    // `moduleName` is the file name of the module that serves the class ("VLCompiler.so").
    ServerCreation(std::string_view progId, std::string_view moduleName);

    // Creates the object with the interface; on failure returns the HRESULT and keeps its explanation.
    HRESULT Create(const IID& iid, void** object);
    template <class T> HRESULT Create(com::ComPtr<T>& object) { return Create(com::IidOf<T>(), object.VoidOut()); }

    // Why the last Create failed, e.g. "the module /old/build/bin/VLCompiler.so registered for
    // Tamo.VelmorTranslator no longer exists; register it again with: /new/bin/velmorreg /new/bin/VLCompiler.so".
    const std::string& FailureText() const { return failure_; }

private:

    std::string progId_;
    std::string moduleName_;
    std::string failure_;
};

// One text like FailureText's for every registered module whose file is gone (naming one of its classes), so that a tool can say so
// before a component it creates fails to create its own servers (the translator's library catalogue and
// plug-ins) without naming them.
std::vector<std::string> MissingModuleTexts();

} // namespace tools
