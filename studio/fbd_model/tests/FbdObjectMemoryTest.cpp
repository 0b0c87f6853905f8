#include "studio/fbd_model/tests/GeneratedScheme.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

// How often the next of the addresses lies below the one before.
std::size_t StepsBack(const std::vector<const void*>& addresses) {
    std::size_t back = 0;
    for (std::size_t i = 1; i < addresses.size(); ++i) {
        if (reinterpret_cast<std::uintptr_t>(addresses[i]) < reinterpret_cast<std::uintptr_t>(addresses[i - 1]))
            ++back;
    }
    return back;
}

// Making the rows first builds and frees a model of the same scheme, as a scheme opened after other work finds the
// heap full of holes; the objects loaded next must still lie in the order the maps walk them, so that a walk over
// a large scheme reads memory forward. A new block of the pools may lie below the last one, hence a few steps back.
TEST(FbdObjectMemoryTest, ALoadedSchemeLiesInTheOrderOfItsMaps) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap takes the place of the pools";
#endif
    const SchemeRows rows = GenerateSchemeRows(3000, 3600);
    const auto scheme = LoadScheme(rows);
    std::vector<const void*> elements;
    std::vector<const void*> elementNodes;
    std::vector<const void*> contacts;
    for (const auto& entry : scheme->GetElementMap()) {
        elementNodes.push_back(&entry);
        elements.push_back(entry.second.get());
        for (const auto& contact : entry.second->GetInputs())
            contacts.push_back(contact.get());
    }
    std::vector<const void*> lines;
    std::vector<const void*> lineNodes;
    for (const auto& entry : scheme->GetConnectionMap()) {
        lineNodes.push_back(&entry);
        lines.push_back(entry.second.get());
    }
    const struct {
        const char* objects;
        const std::vector<const void*>& addresses;
    } walks[] = {{"elements", elements},
                 {"nodes of the element map", elementNodes},
                 {"inputs", contacts},
                 {"lines", lines},
                 {"nodes of the line map", lineNodes}};
    for (const auto& walk : walks) {
        ASSERT_GT(walk.addresses.size(), 2000u) << walk.objects;
        EXPECT_LE(StepsBack(walk.addresses), 10u) << walk.objects;
    }
}

} // namespace
