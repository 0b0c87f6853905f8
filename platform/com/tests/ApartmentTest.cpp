/*
 * Checks that initialisation is counted per thread: a repeated call answers S_FALSE even with
 * another mode, a new thread starts with S_OK, and a surplus CoUninitialize leaves the next
 * initialisation unaffected.
 */
#include "platform/com/Apartment.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ApartmentTest, CountsInitialisationsPerThread) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    HRESULT other = E_UNEXPECTED;
    std::thread([&] {
        other = CoInitialize(nullptr);
        CoUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // one too many does no harm
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

} // namespace
