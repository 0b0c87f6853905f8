#pragma once
// The contract of the test server module ComTestServer, shared by the module and its tests.

#include "platform/com/Bstr.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Unknown.h"

#include <string>
#include <string_view>

inline constexpr CLSID CLSID_ComTestServer = com::MakeGuid("{6F1B2C4D-8E3A-4F57-9B21-0C7D5E8A9F13}");
inline constexpr CATID CATID_ComTestServers = com::MakeGuid("{3A9E5D71-2B4C-4E8F-A1D6-7C0B9F2E4D58}");
inline constexpr IID IID_IComTestServer = com::MakeGuid("{B84F1E27-5C93-4A6D-8E02-F17A3D9C6B40}");
inline constexpr IID IID_IComTestEvents = com::MakeGuid("{D2C7A915-4E6B-4F38-9A0D-5B8E1C3F7A26}");

inline constexpr std::string_view ComTestServerProgId = "Tamo.ComTestServer";
inline constexpr std::string_view ComTestServerVersionedProgId = "Tamo.ComTestServer.1";
inline constexpr std::string_view ComTestServerDescription = "ComTestServer Class";
inline constexpr std::string_view ComTestServersCategory = "Velmor COM Test Servers";
// What Fail reports.
inline std::string ComTestFailureText(LONG value) {
    return "Недопустимое значение «" + std::to_string(value) + "» в тестовом сервере";
}

struct IComTestServer : IUnknown {
    virtual HRESULT Add(LONG first, LONG second, LONG* sum) = 0;
    // Fires IComTestEvents::OnNotify(value) to every advised sink.
    virtual HRESULT Notify(LONG value) = 0;
    // Fails with E_INVALIDARG and error information made from ComTestFailureText.
    virtual HRESULT Fail(LONG value) = 0;
};

struct IComTestEvents : IUnknown {
    virtual HRESULT OnNotify(LONG value) = 0;
};

VELMOR_INTERFACE_ID(IComTestServer, IID_IComTestServer);
VELMOR_INTERFACE_ID(IComTestEvents, IID_IComTestEvents);
