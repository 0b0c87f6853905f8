#pragma once
// The base of every COM object we implement: atomic reference counting, self-deletion at zero,
// and a QueryInterface that answers exactly the interfaces listed as bases.
//
//     class Translator final : public com::Object<IVelmorTranslator, com::SupportErrorInfo<IVelmorTranslator>> { ... };
//     com::ComPtr<Translator> translator = com::MakeObject<Translator>(arguments...);
//
// A base may be an interface, or an implementation of one that names it as `ExposedInterface`
// (com::SupportErrorInfo, com::ConnectionPointContainer). The first base stands for IUnknown, which
// keeps the object's identity. A living object holds its module's lock count up.

#include "platform/com/ComPtr.h"
#include "platform/com/Module.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <new>
#include <stdexcept>
#include <utility>

namespace com {

template <class Base> struct ExposedInterfaceOf { using type = Base; };
template <class Base>
requires requires {
    typename Base::ExposedInterface;
}
struct ExposedInterfaceOf<Base> {
    using type = typename Base::ExposedInterface;
};

template <class First, class... Rest> class Object : public First, public Rest... {
public:
    Object() { Module::Lock(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown)
            *object = static_cast<IUnknown*>(Exposed<First>());
        else
            static_cast<void>((Offer<First>(iid, object) || ... || Offer<Rest>(iid, object)));
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override {
        const ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    virtual ~Object() { Module::Unlock(); }

private:
    template <class Base> typename ExposedInterfaceOf<Base>::type* Exposed() { return static_cast<Base*>(this); }

    template <class Base> bool Offer(const IID& iid, void** object) {
        using Interface = typename ExposedInterfaceOf<Base>::type;
        if (iid != IidOf<Interface>())
            return false;
        *object = Exposed<Base>();
        return true;
    }

    std::atomic<ULONG> references_{0};
};

// Creates an object and hands back its first reference.
template <class T, class... Arguments> ComPtr<T> MakeObject(Arguments&&... arguments) {
    return ComPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

// The creator of a class-table entry: a new object of T asked for one of its interfaces.
template <class T> HRESULT CreateObject(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    try {
        return MakeObject<T>()->QueryInterface(iid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

} // namespace com
