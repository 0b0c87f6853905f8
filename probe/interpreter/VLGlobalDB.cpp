/*
 * Keeps one storage per global, so that programs declaring the same name share its values.
 * AddVariable and AddArray both go through Add, which creates the array on the first declaration
 * and afterwards demands the same type and count. The readers find the array through GetValues and
 * give null or 0 for an unknown name.
 */
#include "probe/interpreter/VLGlobalDB.h"

#include "platform/win/AnsiCase.h"

namespace interpreter {

// The base is initialised before the members, so the message is built from name_ before the move
// empties it.
VLGlobalDB::VariableTypeError::VariableTypeError(std::string name_, std::uint32_t existingType_,
                                                 std::uint32_t existingCount_, std::uint32_t type_,
                                                 std::uint32_t count_)
    : Error("global variable '" + name_ + "' declared again with another type or count"), name(std::move(name_)),
      existingType(existingType_), existingCount(existingCount_), type(type_), count(count_) {}

TypedValueArray& VLGlobalDB::Add(const std::string& name, std::uint32_t type, std::uint32_t count, bool& added) {
    const std::string key = win::CharLowerA(name);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        TypedValueArray& existing = *found->second;
        // A scalar is held with count 1 and so agrees with a one-element array of its type. The
        // check precedes any change: a refused declaration leaves the stored values as they were.
        if (existing.GetType() != type || existing.GetCount() != count) {
            throw VariableTypeError(name, existing.GetType(), existing.GetCount(), type, count);
        }
        added = false;
        return existing;
    }
    added = true;
    return *values_.emplace(key, std::make_unique<TypedValueArray>(type, count)).first->second;
}

void VLGlobalDB::AddVariable(const std::string& name, std::uint32_t type, const InitialValue& value) {
    bool added = false;
    TypedValueArray& values = Add(name, type, 1, added);
    // Declared first with 5 and later with 7, the global keeps 5, or whatever was written since.
    if (added) {
        values.SetFirst(value);
    }
}

void VLGlobalDB::AddArray(const std::string& name, std::uint32_t type, std::uint32_t count) {
    bool added = false;
    Add(name, type, count, added);
}

TypedValueArray* VLGlobalDB::GetValues(const std::string& name) const {
    const auto found = values_.find(win::CharLowerA(name));
    return found == values_.end() ? nullptr : found->second.get();
}

std::uint8_t* VLGlobalDB::GetData(const std::string& name) const {
    const TypedValueArray* values = GetValues(name);
    return values != nullptr && values->GetCount() > 0 ? values->GetElement(0) : nullptr;
}

std::uint32_t VLGlobalDB::GetElementSize(const std::string& name) const {
    const TypedValueArray* values = GetValues(name);
    return values != nullptr ? values->GetElementSize() : 0;
}

std::uint32_t VLGlobalDB::GetCount(const std::string& name) const {
    const TypedValueArray* values = GetValues(name);
    return values != nullptr ? values->GetCount() : 0;
}

} // namespace interpreter
