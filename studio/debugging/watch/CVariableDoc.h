#pragma once
// The names one watch tab shows, and the exchange of their values with the debugger thread: values are read
// through the online-value updater, which keeps every watched name subscribed, and written through it too.

#include "platform/com/Variant.h"
#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace studio {

namespace mediator {
class Mediator;
}

struct WatchedValue {
    // Empty when the updater does not hold the name.
    com::Variant value;
    // The index a name indexed by a variable used; 0 otherwise.
    std::int32_t index = 0;
};

class CVariableDoc : public mediator::MAbonent {
public:
    // Called after a value was written, so that every pane shows what the program holds now.
    using WriteNotice = std::function<void()>;

    // Subscribes on the calling thread, which must have its place in the mediator.
    CVariableDoc(mediator::Mediator& mediator, WriteNotice written);

    // No check for duplicates.
    void AddName(std::string name) { names_.push_back(std::move(name)); }
    void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
    void ClearNames() { names_.clear(); }
    const std::vector<std::string>& GetNames() const { return names_; }

    WatchedValue GetValue(const std::string& name);
    // The values of many names at one crossing to the debugger thread, in the order of the names.
    std::vector<WatchedValue> GetValues(const std::vector<std::string>& names);
    // False, and nothing sent, for a text that names no variable.
    bool SetValue(const std::string& name, const com::Variant& value);

private:
    // The updater's answer; false when nobody handled the request.
    bool SendToUpdater(std::uint32_t code, void* data);

    std::vector<std::string> names_;
    WriteNotice written_;
};

} // namespace studio
