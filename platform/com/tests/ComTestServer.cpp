// A COM server module for the tests: one class with a ProgID, a category, an event interface and
// error information, registered by the tests themselves.

#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ServerModule.h"
#include "platform/com/tests/ComTestInterfaces.h"

namespace {

// One object answers for its own interface, for the connection points of IComTestEvents and for
// error information. Fire comes from the container base and reaches the sinks that clients have
// advised.
class ComTestServer final : public com::Object<IComTestServer, com::ConnectionPointContainer<IComTestEvents>,
                                               com::SupportErrorInfo<IComTestServer>> {
public:
    HRESULT Add(LONG first, LONG second, LONG* sum) override {
        if (!sum)
            return E_POINTER;
        *sum = first + second;
        return S_OK;
    }

    HRESULT Notify(LONG value) override {
        // The result of each sink is dropped, so Notify returns S_OK even when a sink fails.
        Fire<IComTestEvents>([value](IComTestEvents& sink) { sink.OnNotify(value); });
        return S_OK;
    }

    HRESULT Fail(LONG value) override {
        // data() passes no length, which works because the view covers a whole literal and its
        // terminator follows.
        return com::ReportError(ComTestServerVersionedProgId.data(), ComTestFailureText(value), IID_IComTestServer,
                                E_INVALIDARG);
    }
};

// The one table for the module's classes: the tests check that registration writes these names,
// the threading model and the category, and that the null typeLib leaves no TypeLib key.
const com::ClassEntry classes[] = {{
    .clsid = CLSID_ComTestServer,
    .progId = ComTestServerProgId,
    .description = ComTestServerDescription,
    .threadingModel = com::ThreadingModel::Apartment,
    .categories = {{CATID_ComTestServers, ComTestServersCategory}},
    .typeLib = GUID_NULL,
    .create = com::CreateObject<ComTestServer>,
}};

} // namespace

VELMOR_COM_SERVER(classes)
VELMOR_COM_VERSION(3, 2, 1)
