#pragma once
// The standard component categories manager, a class of the COM runtime itself: hosts create it with
// CoCreateInstance(CLSID_StdComponentCategoriesMgr) and ask it which classes implement a category, without
// knowing where categories are kept.

#include "platform/com/Guid.h"
#include "platform/com/Object.h"

#include <vector>

inline constexpr CLSID CLSID_StdComponentCategoriesMgr = com::MakeGuid("{0002E005-0000-0000-C000-000000000046}");
inline constexpr IID IID_IEnumCLSID = com::MakeGuid("{0002E000-0000-0000-C000-000000000046}");
inline constexpr IID IID_ICatInformation = com::MakeGuid("{0002E013-0000-0000-C000-000000000046}");

// A sequence of class identifiers read from the front.
struct IEnumCLSID : IUnknown {
    // Up to `count` identifiers into `classes`; S_FALSE when fewer were left. `fetched` may be null when `count`
    // is 1.
    virtual HRESULT Next(ULONG count, CLSID* classes, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumCLSID** clone) = 0;
};

VELMOR_INTERFACE_ID(IEnumCLSID, IID_IEnumCLSID);

struct ICatInformation : IUnknown {
    // The classes that implement any of the `implementedCount` categories, each once, in the order they were
    // registered. Classes here never require categories, so the required list changes nothing; (ULONG)-1 for it
    // says so explicitly. A class list taken at the call: later registrations do not show in it.
    virtual HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented, ULONG requiredCount,
                                            const CATID* required, IEnumCLSID** classes) = 0;
};

VELMOR_INTERFACE_ID(ICatInformation, IID_ICatInformation);

namespace com {

class ClassEnumerator final : public Object<IEnumCLSID> {
public:
    explicit ClassEnumerator(std::vector<CLSID> classes, std::size_t position = 0)
        : classes_(std::move(classes)), position_(position) {}

    HRESULT Next(ULONG count, CLSID* classes, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumCLSID** clone) override;

private:
    std::vector<CLSID> classes_;
    std::size_t position_;
};

class ComponentCategoriesManager final : public Object<ICatInformation> {
public:
    HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented, ULONG requiredCount,
                                    const CATID* required, IEnumCLSID** classes) override;
};

} // namespace com
