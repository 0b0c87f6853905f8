/*
 * Fixes the column layout of each dictionary kind and hands it to the base constructor, which
 * compares it with the real table. The classes add no behaviour of their own; they differ only in
 * the layout they pass, and the two parameter kinds share one.
 */
#include "studio/dictionaries/DictionaryKinds.h"

#include <array>

namespace studio {

namespace {

using fbdformat::FbdField;
using Kind = DictionaryColumnKind;

// Each entry ties a caption and a kind to the table field that must carry the column.
constexpr DictionaryColumnSpec Number{"Номер", Kind::SizeOrNumber, FbdField::FBDDictContNumber};
constexpr DictionaryColumnSpec Name{"Имя", Kind::Name, FbdField::FBDDictName};
constexpr DictionaryColumnSpec Type{"Тип", Kind::Type, FbdField::FBDDictType};
constexpr DictionaryColumnSpec Value{"Значение", Kind::Value, FbdField::FBDDictValue};
constexpr DictionaryColumnSpec Size{"Размер", Kind::SizeOrNumber, FbdField::FBDDictDimension};
constexpr DictionaryColumnSpec Comment{"Комментарий", Kind::Comment, FbdField::FBDDictComment};

// The order must be that of the table's fields after the record id: Name is compared with the
// second field, Type with the third. Moving an entry here makes the constructor throw
// TableMismatch.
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
