// The module VLCompiler: its one class, the translator, and the four exports of a COM server.

#include "compiler/CVelmorTranslator.h"
#include "platform/com/ServerModule.h"

namespace {

// No threading model: the class lives in its client's main single-threaded apartment.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_VelmorTranslator,
    .progId = VelmorTranslatorProgId,
    .description = VelmorTranslatorDescription,
    .threadingModel = com::ThreadingModel::None,
    .categories = {},
    .typeLib = LIBID_VLCompilerLib,
    .create = com::CreateObject<CVelmorTranslator>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
