// The module VLSeeker: its one class, the search server, and the four exports of a COM server.

#include "platform/com/ServerModule.h"
#include "seeker/Finder.h"

namespace {

const com::ClassEntry classes[] = {{
    .clsid = CLSID_VLSeeker,
    .progId = VLSeekerProgId,
    .description = VLSeekerDescription,
    .threadingModel = com::ThreadingModel::Apartment,
    .categories = {},
    .typeLib = LIBID_VLSeekerLib,
    .create = com::CreateObject<seeker::Finder>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
