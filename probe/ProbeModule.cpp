// The server's class table: the local debugger.

#include "interfaces/VelmorProbeLib.h"
#include "platform/com/ServerModule.h"
#include "probe/CVLDebugger.h"

namespace {

// With the Apartment model COM runs an object's calls on its apartment's thread; Singleton creates
// and destroys its instance without a lock.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_VLDebugger,
    .progId = VLDebuggerProgId,
    .description = VLDebuggerDescription,
    .threadingModel = com::ThreadingModel::Apartment,
    .categories = {},
    .typeLib = LIBID_VELMORPROBELib,
    .create = com::CreateObject<probe::CVLDebugger>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
