#pragma once
// The open scheme as the model's visitors and the run order work on it: the maps that own its elements and
// lines, and the writing and deleting of their rows. The scheme storage's builder is one; tests record what is
// written.

#include "studio/fbd_model/FbdObjectMemory.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace studio {

class CFBDConnection;
class CFBDElement;

// An element is named by its kind and its row id, which is unique within the kind's table.
struct FbdObjectKey {
    int32_t kind = 0;
    int32_t id = 0;

    auto operator<=>(const FbdObjectKey&) const = default;
};

using FbdElementMap = std::map<FbdObjectKey, std::unique_ptr<CFBDElement>, std::less<>,
                               FbdObjectAllocator<std::pair<const FbdObjectKey, std::unique_ptr<CFBDElement>>>>;
using FbdConnectionMap = std::map<int32_t, std::unique_ptr<CFBDConnection>, std::less<>,
                                  FbdObjectAllocator<std::pair<const int32_t, std::unique_ptr<CFBDConnection>>>>;

class FbdScheme {
public:
    // How much of an object UpdateElement writes.
    enum UpdateMode : int32_t { RowOnly = 1, RowAndRoute = 3 };

    virtual ~FbdScheme() = default;

    virtual const FbdElementMap& GetElementMap() const = 0;
    // Lines by id.
    virtual const FbdConnectionMap& GetConnectionMap() const = 0;
    // Writes the object's row (and a line's route points with RowAndRoute); false when there is no such object.
    virtual bool UpdateElement(int32_t kind, int32_t id, int32_t mode) = 0;
    // Deletes the object's rows and the object; a line must be detached from its elements first. False when
    // there is no such object.
    virtual bool RemoveElement(int32_t kind, int32_t id) = 0;
};

} // namespace studio
