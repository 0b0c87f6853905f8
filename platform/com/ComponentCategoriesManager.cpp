/*
 * Offers category look-ups through COM interfaces: the manager gathers the matching classes into a
 * list and hands it to a ClassEnumerator, which walks it by position. The list is complete before
 * the enumerator exists, so later registry changes do not show in it. Next and Skip clamp each
 * step to what is left, which keeps them from moving past the end.
 */
#include "platform/com/ComponentCategoriesManager.h"

#include "platform/com/ComponentCategories.h"

#include <algorithm>
#include <new>

namespace com {

HRESULT ClassEnumerator::Next(ULONG count, CLSID* classes, ULONG* fetched) {
    // Without `fetched` a caller could not tell how many items a short result holds, except when
    // asking for one, where S_OK or S_FALSE says it.
    if (!classes || (!fetched && count != 1))
        return E_POINTER;
    // With five classes and position 3, a request for 4 takes 2, moves to 5 and returns S_FALSE.
    const std::size_t taken = std::min<std::size_t>(count, classes_.size() - position_);
    std::copy_n(classes_.begin() + static_cast<std::ptrdiff_t>(position_), taken, classes);
    position_ += taken;
    if (fetched)
        *fetched = static_cast<ULONG>(taken);
    return taken == count ? S_OK : S_FALSE;
}

HRESULT ClassEnumerator::Skip(ULONG count) {
    const std::size_t skipped = std::min<std::size_t>(count, classes_.size() - position_);
    position_ += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT ClassEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT ClassEnumerator::Clone(IEnumCLSID** clone) {
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    try {
        return ComPtr<IEnumCLSID>(MakeObject<ClassEnumerator>(classes_, position_)).CopyTo(clone);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ComponentCategoriesManager::EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented, ULONG,
                                                            const CATID*, IEnumCLSID** classes) {
    if (!classes)
        return E_POINTER;
    *classes = nullptr;
    // Every registered class regardless of category is not a question any host asks.
    if (implementedCount == static_cast<ULONG>(-1))
        return E_INVALIDARG;
    // A count of zero may come with a null list and gives an empty enumerator.
    if (implementedCount != 0 && !implemented)
        return E_POINTER;
    try {
        std::vector<CLSID> found;
        for (ULONG i = 0; i < implementedCount; ++i) {
            std::vector<CLSID> ofCategory;
            // The qualifier is needed: unqualified, the name would find this method instead of the
            // registry function.
            const HRESULT hr = com::EnumClassesOfCategories(implemented[i], ofCategory);
            if (FAILED(hr))
                return hr;
            for (const CLSID& clsid : ofCategory) {
                // A class in several of the requested categories is listed once, at the place
                // where it was first found.
                if (std::find(found.begin(), found.end(), clsid) == found.end())
                    found.push_back(clsid);
            }
        }
        return ComPtr<IEnumCLSID>(MakeObject<ClassEnumerator>(std::move(found))).CopyTo(classes);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
