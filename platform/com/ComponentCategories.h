#pragma once
// Component categories: how a host finds the plug-in classes that implement its contract. A
// category is registered under "Component Categories\{catid}" with its description, and each
// class lists the categories it implements under its "Implemented Categories" key.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <string_view>
#include <vector>

namespace com {

// Enters the category with its description (stored as the value "409", as for English).
HRESULT RegisterCategory(const CATID& category, std::string_view description);
// Removes the category once no registered class implements it; S_FALSE while some still do.
HRESULT UnregisterCategoryIfUnused(const CATID& category);
HRESULT RegisterClassImplCategory(const CLSID& clsid, const CATID& category);
HRESULT UnregisterClassImplCategory(const CLSID& clsid, const CATID& category);
// The registered classes that implement the category, in the order they were registered.
HRESULT EnumClassesOfCategories(const CATID& category, std::vector<CLSID>& classes);

} // namespace com
