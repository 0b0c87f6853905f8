/*
 * Checks reference counting and interface lookup in com::Object, and the ownership rules of
 * com::ComPtr. Probe implements two interfaces and counts its destructions in a variable of the
 * test, which shows when the last reference goes. Counts are read from what AddRef returns, so
 * each such value includes the reference just added, and a Release follows to restore the balance.
 */
#include "platform/com/Object.h"

#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

namespace {

inline constexpr IID IID_IFirst = com::MakeGuid("{11111111-0000-0000-0000-000000000001}");
inline constexpr IID IID_ISecond = com::MakeGuid("{11111111-0000-0000-0000-000000000002}");
inline constexpr IID IID_IUnimplemented = com::MakeGuid("{11111111-0000-0000-0000-000000000003}");

struct IFirst : IUnknown {
    virtual HRESULT First(LONG* value) = 0;
};
struct ISecond : IUnknown {
    virtual HRESULT Second(LONG* value) = 0;
};

} // namespace

VELMOR_INTERFACE_ID(IFirst, IID_IFirst);
VELMOR_INTERFACE_ID(ISecond, IID_ISecond);

namespace {

// Reports its own destruction, so the tests see exactly when the last reference goes.
class Probe final : public com::Object<IFirst, ISecond, com::SupportErrorInfo<ISecond>> {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the object.
    explicit Probe(int& destructions) : destructions_(destructions) {}
    ~Probe() override { ++destructions_; }

    HRESULT First(LONG* value) override {
        *value = 1;
        return S_OK;
    }
    HRESULT Second(LONG* value) override {
        *value = 2;
        return S_OK;
    }

private:
    int& destructions_;
};

TEST(ObjectTest, IsDestroyedExactlyWhenTheLastReferenceGoes) {
    int destructions = 0;
    IFirst* raw = nullptr;
    {
        com::ComPtr<Probe> probe = com::MakeObject<Probe>(destructions);
        // Holds no reference of its own. The two AddRef calls raise the count from 1 to 3, one
        // Release makes it 2, and the end of the block drops probe's, leaving one for the Release
        // outside.
        raw = probe.Get();
        EXPECT_EQ(raw->AddRef(), 2u);
        EXPECT_EQ(raw->AddRef(), 3u);
        EXPECT_EQ(raw->Release(), 2u);
    }
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(raw->Release(), 0u);
    EXPECT_EQ(destructions, 1);
}

TEST(ObjectTest, AnswersItsInterfacesWithOneIdentity) {
    int destructions = 0;
    com::ComPtr<Probe> probe = com::MakeObject<Probe>(destructions);

    com::ComPtr<IFirst> first;
    com::ComPtr<ISecond> second;
    ASSERT_EQ(probe.As(first), S_OK);
    ASSERT_EQ(probe.As(second), S_OK);
    LONG value = 0;
    // The two interfaces give different numbers, so 2 shows that the converted pointer calls
    // Second and not First.
    second->Second(&value);
    EXPECT_EQ(value, 2);

    // IUnknown is the same pointer whichever interface it is asked from.
    com::ComPtr<IUnknown> fromFirst, fromSecond;
    ASSERT_EQ(first.As(fromFirst), S_OK);
    ASSERT_EQ(second.As(fromSecond), S_OK);
    EXPECT_EQ(fromFirst.Get(), fromSecond.Get());

    com::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(first.As(support), S_OK);
    // Only ISecond is named in the SupportErrorInfo base of Probe, so IFirst, though implemented,
    // answers S_FALSE.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ISecond), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IFirst), S_FALSE);

    // A non-null start value, never dereferenced, shows that a failed query sets the out pointer
    // to null.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(probe->QueryInterface(IID_IUnimplemented, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IFirst, nullptr), E_POINTER);

    // Once the other pointers let go, only probe's reference is left.
    first = nullptr;
    second = nullptr;
    fromFirst = nullptr;
    fromSecond = nullptr;
    support = nullptr;
    EXPECT_EQ(probe->AddRef(), 2u);
    probe->Release();
    probe = nullptr;
    EXPECT_EQ(destructions, 1);
}

TEST(ObjectTest, LivingObjectsHoldTheModuleLockCount) {
    // Compared relative to this value, so the test does not depend on the count being zero when it
    // starts.
    const LONG before = com::Module::LockCount();
    int destructions = 0;
    {
        auto a = com::MakeObject<Probe>(destructions);
        auto b = com::MakeObject<Probe>(destructions);
        EXPECT_EQ(com::Module::LockCount(), before + 2);
    }
    EXPECT_EQ(com::Module::LockCount(), before);
}

TEST(ComPtrTest, CopiesMovesAttachesAndDetaches) {
    int destructions = 0;
    com::ComPtr<Probe> probe = com::MakeObject<Probe>(destructions);
    Probe* raw = probe.Get();

    com::ComPtr<Probe> copy = probe;
    com::ComPtr<Probe> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved, probe);
    EXPECT_EQ(raw->AddRef(), 3u); // probe, moved and this one
    raw->Release();

    // Gives up the reference without releasing it: the count stays the same, and the raw pointer
    // now owes one Release until Attach takes it over.
    Probe* detached = moved.Detach();
    EXPECT_FALSE(moved);
    com::ComPtr<Probe> attached;
    attached.Attach(detached); // takes over the reference without adding one
    EXPECT_EQ(raw->AddRef(), 3u);
    raw->Release();

    com::ComPtr<IFirst> converted = probe; // to a base interface
    // The four are probe, attached, converted and this call. Taking the address of converted below
    // releases one, which makes the next count 3.
    EXPECT_EQ(raw->AddRef(), 4u);
    raw->Release();

    // Address-of releases what is held, for use as an out parameter.
    IFirst** slot = &converted;
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(raw->AddRef(), 3u);
    raw->Release();

    // moved and converted are already empty, so attached and probe hold the last two references
    // and clearing both destroys the object.
    attached = nullptr;
    probe = nullptr;
    EXPECT_EQ(destructions, 1);
}

} // namespace
