#pragma once
// An owner's place for the dictionary object of one category: each new object destroys the one held before, so
// a caller never keeps a dictionary across a request for a new one.

#include "studio/dictionaries/IDictionaryInt.h"

#include <memory>

namespace studio {

class DictionarySlot {
public:
    IDictionaryInt& Replace(std::unique_ptr<IDictionaryInt> dictionary);
    void Reset() { dictionary_.reset(); }
    IDictionaryInt* Get() const { return dictionary_.get(); }

private:
    std::unique_ptr<IDictionaryInt> dictionary_;
};

} // namespace studio
