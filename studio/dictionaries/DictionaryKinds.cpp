#include "studio/dictionaries/DictionaryKinds.h"

#include <array>

namespace studio {

namespace {

using Kind = DictionaryColumnKind;

constexpr DictionaryColumnSpec Number{"Номер", Kind::SizeOrNumber, "FBDDictContNumber"};
constexpr DictionaryColumnSpec Name{"Имя", Kind::Name, "FBDDictName"};
constexpr DictionaryColumnSpec Type{"Тип", Kind::Type, "FBDDictType"};
constexpr DictionaryColumnSpec Value{"Значение", Kind::Value, "FBDDictValue"};
constexpr DictionaryColumnSpec Size{"Размер", Kind::SizeOrNumber, "FBDDictDimension"};
constexpr DictionaryColumnSpec Comment{"Комментарий", Kind::Comment, "FBDDictComment"};

constexpr std::array VariableColumns{Name, Type, Value, Size, Comment};
constexpr std::array ConstantColumns{Name, Type, Value, Comment};
constexpr std::array ParameterColumns{Number, Name, Type, Value, Comment};

} // namespace

VariableDictionary::VariableDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner)
    : DictionaryBase(VariableColumns, handles, owner) {}

ConstantDictionary::ConstantDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner)
    : DictionaryBase(ConstantColumns, handles, owner) {}

ArgumentDictionary::ArgumentDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner)
    : DictionaryBase(ParameterColumns, handles, owner) {}

ReturnDictionary::ReturnDictionary(DictionaryTableHandles handles, IDictionaryOwner& owner)
    : DictionaryBase(ParameterColumns, handles, owner) {}

} // namespace studio
