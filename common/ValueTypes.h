#pragma once
// The value types every program shares, made from ValueTypes.def: the translator, the interpreter, the IDE and the
// side programs find a type's name, VARTYPE, type code and sizes here rather than in tables of their own.

#include "platform/com/VarType.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

enum class ValueTypeId {
#define VALUE_TYPE(Id, name, varType, typeCode, valueSize, elementSize, use) Id,
#include "common/ValueTypes.def"
};

// Who has values of the type: see ValueTypes.def.
enum class ValueTypeUse { Variant, Declared, Attribute };

struct ValueType {
    ValueTypeId id;
    std::string_view name;
    VARTYPE varType;
    // The name of the VARTYPE constant ("VT_I2"), as files that store a type by that name write it.
    std::string_view varTypeName;
    int typeCode;
    std::uint32_t valueSize;
    std::uint32_t elementSize;
    ValueTypeUse use;
};

inline constexpr std::array ValueTypes{
#define VALUE_TYPE(Id, name, varType, typeCode, valueSize, elementSize, use)                                           \
    ValueType{ValueTypeId::Id, name, varType, #varType, typeCode, valueSize, elementSize, ValueTypeUse::use},
#include "common/ValueTypes.def"
};

constexpr const ValueType& ValueTypeOf(ValueTypeId id) {
    return ValueTypes[static_cast<std::size_t>(id)];
}

// Null for a VARTYPE no type of the language has.
constexpr const ValueType* FindValueTypeByVarType(unsigned varType) {
    for (const ValueType& type : ValueTypes) {
        if (type.varType == varType && type.varType != VT_EMPTY)
            return &type;
    }
    return nullptr;
}

// A type of a program's values by its VARIANT's VARTYPE; null for any other VARTYPE.
constexpr const ValueType* FindVariantValueType(unsigned varType) {
    const ValueType* type = FindValueTypeByVarType(varType);
    return type != nullptr && type->use == ValueTypeUse::Variant ? type : nullptr;
}

// Null for a code that names no value type (the bare "Цел" and "Вещ" of a declaration among them).
constexpr const ValueType* FindValueTypeByCode(int typeCode) {
    for (const ValueType& type : ValueTypes) {
        if (type.typeCode == typeCode)
            return &type;
    }
    return nullptr;
}

// A type programs declare by its code; null for an attribute's type or any other code.
constexpr const ValueType* FindDeclaredValueType(int typeCode) {
    const ValueType* type = FindValueTypeByCode(typeCode);
    return type != nullptr && type->use != ValueTypeUse::Attribute ? type : nullptr;
}

// By the name a user writes, exactly; null for any other text.
constexpr const ValueType* FindValueTypeByName(std::string_view name) {
    for (const ValueType& type : ValueTypes) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

// Each type is found again by its id, its code, its name and (where it has one) its VARTYPE.
static_assert([] {
    for (const ValueType& type : ValueTypes) {
        if (&ValueTypeOf(type.id) != &type || FindValueTypeByCode(type.typeCode) != &type ||
            FindValueTypeByName(type.name) != &type)
            return false;
        if (type.varType != VT_EMPTY && FindValueTypeByVarType(type.varType) != &type)
            return false;
    }
    return true;
}());

} // namespace common
