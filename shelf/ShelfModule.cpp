// The server's class table: only the librarian is registered and creatable; libraries, functions, arguments and
// results are made inside the server. The module reports the build's version, which the about boxes show for
// the function library.

#include "interfaces/VLShelfLib.h"
#include "platform/com/ServerModule.h"
#include "shelf/VelmorLibrarian.h"
#include "version/VelmorVersion.h"

namespace {

const com::ClassEntry classes[] = {{
    .clsid = CLSID_VelmorLibrarian,
    .progId = VelmorLibrarianProgId,
    .description = "VelmorLibrarian Class",
    .threadingModel = com::ThreadingModel::Apartment,
    .categories = {},
    .typeLib = LIBID_VLSHELFLib,
    .create = com::CreateObject<shelf::CVelmorLibrarian>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
VELMOR_COM_VERSION(version::Major, version::Minor, version::Patch)
