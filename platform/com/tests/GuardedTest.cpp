/*
 * Checks that com::Guarded turns a callable into an HRESULT: a body without a result gives S_OK, a
 * returned code passes through, and an exception goes to the failure handler, whose code is
 * returned. Classify() is that handler and records what it saw.
 */
#include "platform/com/Guarded.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Tells the exception being handled apart the way a server's failure handler does.
HRESULT Classify(std::string& seen) {
    try {
        // Rethrows the exception in flight, so this may be called only while one is being handled;
        // otherwise the program terminates. bad_alloc is caught before its base std::exception,
        // which would otherwise take it.
        throw;
    } catch (const std::bad_alloc&) {
        seen = "memory";
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        seen = error.what();
        return E_FAIL;
    } catch (...) {
        seen = "unknown";
        return E_UNEXPECTED;
    }
}

TEST(GuardedTest, ABodyThatReturnsNothingSucceedsAndOneThatReturnsACodeGivesIt) {
    bool ran = false;
    std::string seen;
    EXPECT_EQ(com::Guarded([&] { ran = true; }, [&] { return Classify(seen); }), S_OK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(com::Guarded([] { return S_FALSE; }, [&] { return Classify(seen); }), S_FALSE);
    EXPECT_EQ(com::Guarded([] { return E_INVALIDARG; }, [&] { return Classify(seen); }), E_INVALIDARG);
    // Still empty, so the handler was not called, not even for the returned error code
    // E_INVALIDARG.
    EXPECT_EQ(seen, "");
}

TEST(GuardedTest, TheFailureHandlerSeesWhateverTheBodyThrew) {
    struct Case {
        void (*body)();
        HRESULT expected;
        const char* seen;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("файл не найден"); }, E_FAIL, "файл не найден"},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY, "memory"},
        {[] { throw 42; }, E_UNEXPECTED, "unknown"},
    };
    for (const Case& c : cases) {
        std::string seen;
        EXPECT_EQ(com::Guarded(c.body, [&] { return Classify(seen); }), c.expected) << c.seen;
        EXPECT_EQ(seen, c.seen);
    }
}

} // namespace
