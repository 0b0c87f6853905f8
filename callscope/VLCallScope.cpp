// The module VLCallScope: the message-call analyser, a plug-in that the translator finds through the component
// category of call analysers, and the four exports of a COM server.

#include "callscope/CMsg2Msg3KvitAnalyzer.h"
#include "platform/com/ServerModule.h"

namespace {

// No threading model: the class lives in its client's main single-threaded apartment.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_Msg2Msg3KvitAnalyzer,
    .progId = Msg2Msg3KvitAnalyzerProgId,
    .description = Msg2Msg3KvitAnalyzerDescription,
    .threadingModel = com::ThreadingModel::None,
    .categories = {{CATID_VelmorFunctionCallAnalyzers, VelmorFunctionCallAnalyzersDescription}},
    .typeLib = LIBID_VLCallScopeLib,
    .create = com::CreateObject<CMsg2Msg3KvitAnalyzer>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
