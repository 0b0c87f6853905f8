// The module VLCallScope: the message-call analyser, a plug-in that the translator finds through the component
// category of call analysers, and the four exports of a COM server.

#include "callscope/CMsg2Msg3KvitAnalyzer.h"
#include "platform/com/ServerModule.h"

namespace {

// No threading model: the class lives in its client's main single-threaded apartment.
const com::ClassEntry classes[] = {{
    .clsid = callscope::CLSID_Msg2Msg3KvitAnalyzer,
    .progId = callscope::Msg2Msg3KvitAnalyzerProgId,
    .description = callscope::Msg2Msg3KvitAnalyzerDescription,
    .threadingModel = com::ThreadingModel::None,
    .categories = {{CATID_VelmorFunctionCallAnalyzers, VelmorFunctionCallAnalyzersDescription}},
    .typeLib = callscope::LIBID_VLCallScopeLib,
    .create = com::CreateObject<callscope::CMsg2Msg3KvitAnalyzer>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
