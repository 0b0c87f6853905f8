#pragma once
// The enumerators of the library server over a snapshot of interface pointers: the snapshot holds one reference
// on each element and is shared by clones, so later changes of the list they were taken from do not reach them.

#include "interfaces/IVLEnum.h"
#include "platform/com/Com.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace shelf {

template <class Element> class SnapshotEnum final : public com::Object<IVLEnum<Element>> {
public:
    using Snapshot = std::shared_ptr<const std::vector<com::ComPtr<Element>>>;

    explicit SnapshotEnum(Snapshot items, std::size_t position = 0) : items_(std::move(items)), position_(position) {}

    // An enumerator over the items, or null and S_FALSE when there are none.
    static HRESULT Create(std::vector<com::ComPtr<Element>> items, IVLEnum<Element>** result) {
        *result = nullptr;
        if (items.empty()) {
            return S_FALSE;
        }
        auto snapshot = std::make_shared<const std::vector<com::ComPtr<Element>>>(std::move(items));
        *result = com::MakeObject<SnapshotEnum>(std::move(snapshot)).Detach();
        return S_OK;
    }

    HRESULT Next(ULONG count, Element** var, ULONG* fetch) override {
        if (count == 0) {
            return E_INVALIDARG;
        }
        if (!var || (count > 1 && !fetch)) {
            return E_POINTER;
        }
        const std::size_t handed = std::min<std::size_t>(count, items_->size() - position_);
        for (std::size_t i = 0; i < handed; ++i) {
            (*items_)[position_ + i].CopyTo(&var[i]);
        }
        position_ += handed;
        if (fetch) {
            *fetch = static_cast<ULONG>(handed);
        }
        return handed < count ? S_FALSE : S_OK;
    }

    HRESULT Skip(ULONG count) override {
        if (count == 0) {
            return E_INVALIDARG;
        }
        const std::size_t skipped = std::min<std::size_t>(count, items_->size() - position_);
        position_ += skipped;
        return skipped < count ? S_FALSE : S_OK;
    }

    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }

    HRESULT Clone(IVLEnum<Element>** p) override {
        if (!p) {
            return E_POINTER;
        }
        try {
            *p = com::MakeObject<SnapshotEnum>(items_, position_).Detach();
        } catch (const std::bad_alloc&) {
            *p = nullptr;
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    Snapshot items_;
    std::size_t position_;
};

} // namespace shelf
