#pragma once
// The attribute table of server-database variables, read from the server's attribute databases: the link tables
// of "Gbd_sys.mde" name, per variable kind, each attribute with the field id of the server table that holds it,
// and the property register of "Gbd_krnl.mde" gives each field's type and length.

#include "tagmeta/AttrInfoTable.h"

#include <string>

namespace tagmeta {

class ServerDbVarAttrInfo : public AttrInfoTable {
public:
    static constexpr const char* LinkDatabaseName = "Gbd_sys.mde";
    static constexpr const char* PropertyDatabaseName = "Gbd_krnl.mde";

    // Reads the two databases; IsLoaded tells whether that succeeded. A link row whose field the register lacks
    // gives an attribute of type 0.
    ServerDbVarAttrInfo(const std::string& linkPath, const std::string& propertyPath);

    // The field id.
    std::int32_t GetId(std::int32_t kind, std::int32_t number) const override;
    // The length of a text attribute, else 0.
    std::int32_t GetSize(std::int32_t kind, std::int32_t number) const override;

    // The VARTYPE of the register's type code and length: 1 logical; 2 a number by its length (2 byte, 3 16-bit
    // integer, 4 32-bit integer, 6 real); 10 text; 0 for anything else.
    static std::int32_t MapType(long databaseType, long length);

private:
    void Read(const std::string& linkPath, const std::string& propertyPath);
};

} // namespace tagmeta
