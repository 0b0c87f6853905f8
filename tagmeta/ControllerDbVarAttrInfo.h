#pragma once
// The attribute table of controller-database variables, read from the attribute database "atrs.mdb": one
// database table per variable kind, giving per attribute its type, the byte offset of its field in the variable's
// record and the bit of a logical attribute.

#include "tagmeta/AttrInfoTable.h"

#include <string>

namespace tagmeta {

class ControllerDbVarAttrInfo : public AttrInfoTable {
public:
    static constexpr const char* DatabaseName = "atrs.mdb";

    // Reads the database at `path`; IsLoaded tells whether that succeeded.
    explicit ControllerDbVarAttrInfo(const std::string& path);

    std::int32_t GetOffset(std::int32_t kind, std::int32_t number) const override;
    std::int32_t GetShift(std::int32_t kind, std::int32_t number) const override;
    std::int32_t GetSize(std::int32_t kind, std::int32_t number) const override;

    // The VARTYPE of the database's type code: 0 logical, 1 byte, 2 16-bit integer, 3 real, 6 text; 0 for
    // any other code.
    static std::int32_t MapType(long databaseType);

private:
    void Read(const std::string& path);
};

} // namespace tagmeta
