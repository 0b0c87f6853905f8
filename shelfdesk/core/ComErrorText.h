#pragma once
// The description of the last error an object reported through its error information; empty when it reports none.

#include "platform/com/Unknown.h"

#include <string>

namespace shelfdesk {

std::string GetComErrorText(IUnknown* object, const IID& iid);

} // namespace shelfdesk
