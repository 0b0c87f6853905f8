#pragma once
// A system database by kind and number: the controller database (a folder of record files) or the SCADA server
// database. The operands of the interpreter reach system variables through these thirteen operations whichever
// database is open, so their order is fixed. Pointers point into storage that the database owns.

#include "common/DbVarKind.h"

#include <cstdint>

namespace common {

class VLSystemDBInt {
public:
    virtual int Exists(DbVarKind kind, std::uint32_t number) = 0;
    virtual std::uint8_t* GetRecord(DbVarKind kind, std::uint32_t number) = 0;
    virtual int RecordSize(DbVarKind kind) = 0;
    virtual void* GetValue(DbVarKind kind, std::uint32_t number) = 0;
    virtual void* GetValue2(DbVarKind kind, std::uint32_t number) = 0;
    virtual int ValueSize(DbVarKind kind) = 0;
    virtual int Value2Size(DbVarKind kind) = 0;
    virtual int GetFieldOffset(DbVarKind kind, std::uint32_t fieldId) = 0;
    virtual int GetValueOffset(DbVarKind kind) = 0;
    virtual std::uint8_t* GetFirstRecord(DbVarKind kind) = 0;
    virtual std::uint32_t* GetChangedFlag(DbVarKind kind, std::uint32_t number) = 0;
    virtual std::uint32_t* GetFirstChangedFlag(DbVarKind kind) = 0;
    virtual int GetRecordIndex(DbVarKind kind, std::uint32_t number) = 0;

protected:
    // Databases are owned by their concrete type; nobody deletes one through this interface.
    ~VLSystemDBInt() = default;
};

} // namespace common
