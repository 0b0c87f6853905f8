#pragma once
// The four kinds of dictionary, each over its table's layout: variables (name, type, value, size, comment),
// constants (name, type, value, comment), and input and output parameters (number, name, type, value, comment).

#include "studio/dictionaries/DictionaryBase.h"

namespace studio {

class VariableDictionary : public DictionaryBase {
public:
    VariableDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner);
};

class ConstantDictionary : public DictionaryBase {
public:
    ConstantDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner);
};

class ArgumentDictionary : public DictionaryBase {
public:
    ArgumentDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner);
};

class ReturnDictionary : public DictionaryBase {
public:
    ReturnDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner);
};

} // namespace studio
