#pragma once
// The attribute tables of system variables that the library VLTagMeta hands out: for a variable kind (DbVarKind
// 0x200, 0x300, 0x400, 0x500, 0x600) and an attribute number, the attribute's name, its VARTYPE and where it
// lies. Clients load the library by name, take one of the two exports and keep the table it returns; the table
// belongs to the library and lives until the library is unloaded. A null table means the library could not read
// its attribute databases.
//
// The operations keep their slot order, since clients call them through the table's virtual table: destructor,
// Exists, GetType, GetOffset, GetShift, GetId, GetSize, GetName (the library's tables add Find after them).

#include <cstdint>
#include <string>

class VLTagMeta {
public:
    virtual ~VLTagMeta() = default;

    virtual bool Exists(std::int32_t /*kind*/, std::int32_t /*number*/) const { return false; }
    // VT_BOOL, VT_UI1, VT_I2, VT_I4, VT_R4, VT_BSTR, or 0 for a type the databases name otherwise.
    virtual std::int32_t GetType(std::int32_t /*kind*/, std::int32_t /*number*/) const { return 0; }
    // Controller table: the byte offset in the variable's record; server table: 0.
    virtual std::int32_t GetOffset(std::int32_t /*kind*/, std::int32_t /*number*/) const { return 0; }
    // Controller table: the bit of a logical attribute; server table: 0.
    virtual std::int32_t GetShift(std::int32_t /*kind*/, std::int32_t /*number*/) const { return 0; }
    // Server table: the field id in the server's table; controller table: 0.
    virtual std::int32_t GetId(std::int32_t /*kind*/, std::int32_t /*number*/) const { return 0; }
    // Controller table: 8 for a text attribute, else 0; server table: the length of a text attribute, else 0.
    virtual std::int32_t GetSize(std::int32_t /*kind*/, std::int32_t /*number*/) const { return 0; }
    // The attribute's name in UTF-8; the empty text, never null, for an attribute the table lacks.
    virtual const char* GetName(std::int32_t /*kind*/, std::int32_t /*number*/) const { return ""; }
};

// One attribute as a client copies it out of a table.
struct VarAttribute {
    std::string name;
    std::int32_t type = 0; // a VARTYPE
    std::int32_t offset = 0;
    std::int32_t shift = 0;
    std::int32_t id = 0;
    std::int32_t size = 0;
};

// Copies attribute `number` of `kind` out of a table; false when there is no table or it lacks the attribute.
inline bool CopyVarAttribute(const VLTagMeta* table, std::int32_t kind, std::int32_t number, VarAttribute& attribute) {
    if (table == nullptr || !table->Exists(kind, number)) {
        return false;
    }
    attribute.name = table->GetName(kind, number);
    attribute.type = table->GetType(kind, number);
    attribute.offset = table->GetOffset(kind, number);
    attribute.shift = table->GetShift(kind, number);
    attribute.id = table->GetId(kind, number);
    attribute.size = table->GetSize(kind, number);
    return true;
}

// The two exports of VLTagMeta, taken by these names: each builds its table on the first call and answers the
// same table afterwards; null when the table cannot be built (the next call tries again).
using GetVarAttrInfoFunction = VLTagMeta* (*)();
inline constexpr const char* VLTagMetaLibrary = "VLTagMeta.dll";
inline constexpr const char* GetControllerDbVarAttrInfoName = "GetControllerDbVarAttrInfo";
inline constexpr const char* GetServerDbVarAttrInfoName = "GetServerDbVarAttrInfo";
