// The server's class table: the remote debugger.

#include "interfaces/VelmorNetProbeLib.h"
#include "netprobe/CDebugger.h"
#include "platform/com/ServerModule.h"

namespace {

// Ties the class identifiers to netprobe::CDebugger; under the Apartment model, COM delivers calls
// to an object on the thread of the apartment it lives in.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_VelmorNetProbe,
    .progId = VelmorNetProbeProgId,
    .description = VelmorNetProbeDescription,
    .threadingModel = com::ThreadingModel::Apartment,
    .categories = {},
    .typeLib = LIBID_VelmorNetProbeLib,
    .create = com::CreateObject<netprobe::CDebugger>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
