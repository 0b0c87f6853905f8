#pragma once
// Reads one scheme file for the translator: the element graph, the lines, the scheme type and the four
// dictionaries as declaration nodes. It never writes to the file and never throws to its caller.

#include "compiler/frontend/FbdElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tablestore {
class TableStoreDb;
class TableStoreTable;
} // namespace tablestore

namespace frontend {

class Node;
class NodeFactory;
class VariableDeclarationList;
class ConstantDeclarationList;

class FbdDocumentReader {
public:
    // Why a scheme file whose tables or rows cannot be read is refused.
    static constexpr const char* DamagedScheme = "файл повреждён или не является файлом схемы";

    // Reports CannotOpenFile with the path, then the reason.
    static void Refuse(const std::string& path, const std::string& reason);

    FbdDocumentReader();
    ~FbdDocumentReader();
    FbdDocumentReader(const FbdDocumentReader&) = delete;
    FbdDocumentReader& operator=(const FbdDocumentReader&) = delete;

    // Reports CannotOpenFile with the path, and then why, when the file is no scheme file of the current version.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return database != nullptr; }

    // False when a row cannot be read or two rows of one table share a number; the elements read so far stay.
    bool LoadElements(FbdElementMap& elements);
    bool ReadConnections(FbdConnectionList& connections);
    // Leaves the type as it was when the properties table does not hold exactly one row; false for a row that
    // cannot be read or a type other than 1 to 4.
    bool ReadSchemeType(int32_t& schemeType);

    // Never null; empty on a closed reader. A row that cannot be read or whose type is not known ends the list.
    VariableDeclarationList* ReadVariableDictionary(NodeFactory& factory);
    ConstantDeclarationList* ReadConstantDictionary(NodeFactory& factory);
    VariableDeclarationList* ReadArgumentDictionary(NodeFactory& factory);
    VariableDeclarationList* ReadReturnDictionary(NodeFactory& factory);

    // The data type of a Latin type name, ignoring case; 0 for any other text.
    static int TypeNameToCode(std::string_view name);
    // A system-database variable name such as "ва12": its prefix code and number.
    static bool ParseDbVariableName(std::string_view text, int32_t& prefix, int32_t& number);
    // A constant of the type from its text: an Empty node for an empty text, null for a type it does not make.
    static Node* MakeConstant(int type, const std::string& value, int32_t pos1, int32_t pos2, NodeFactory& factory);
    // The data type of a diagram's value-type number; 0 for "any type" and unknown numbers.
    static int ValueTypeToCode(int32_t valueType);

    int32_t group = 300;

private:
    // A row whose fields no scheme written by the editor holds; its loader fails like one for an unreadable row.
    struct DamagedRowError {};

    template <class Build> bool LoadTable(int32_t instance, FbdElementMap& elements, Build build);
    bool LoadFunctions(FbdElementMap& elements);
    bool LoadDataArrays(FbdElementMap& elements);
    bool LoadMessages(FbdElementMap& elements, int32_t messageType);
    VariableDeclarationList* ReadVariableList(int32_t instance, NodeFactory& factory);
    tablestore::TableStoreTable* OpenTable(int32_t instance) const;

    std::unique_ptr<tablestore::TableStoreDb> database;
};

} // namespace frontend
