/*
 * Reads a scheme from a table store and turns its rows into diagram elements, connections and
 * declaration lists. Open comes first: it loads the database and checks the format version, and
 * the other readers then fetch their tables through OpenTable. LoadElements sends the element
 * tables through LoadTable, which reads each row, has a callback build the element and files it
 * under its kind and id. A missing table counts as empty. An unreadable row makes the loading of
 * elements and connections fail, while a dictionary list just ends there and keeps the entries
 * before it.
 */
#include "compiler/frontend/FbdDocumentReader.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/Empty.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodePositionSetter.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

using fbdformat::FbdField;

namespace frontend {

namespace {

using fbdformat::FbdRecord;
namespace kinds = SystemVariableKind;

std::optional<FbdRecord> ReadRecord(const tablestore::TableStoreTable& table, int32_t recordId) {
    const fbdformat::FbdTableDefinition& definition = fbdformat::SchemeTable(table.Instance());
    std::vector<uint8_t> bytes(static_cast<std::size_t>(definition.recordSize));
    if (!table.ReadRow(recordId, bytes))
        return std::nullopt;
    return FbdRecord(definition, bytes);
}

// The decimal number at the start of a text, after blanks; 0 when there is none.
int32_t LeadingInteger(const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

int PrefixOfVariableType(int32_t variableType) {
    static constexpr int Prefixes[] = {kinds::VA, kinds::AV, kinds::VD,  kinds::DV,
                                       kinds::RV, kinds::PV, kinds::PTS, kinds::PL};
    // Types count from 1, the table from 0: type 3 takes index 2 and gives VD. 0 stands for a type
    // outside 1 to 8.
    return variableType >= 1 && variableType <= 8 ? Prefixes[variableType - 1] : 0;
}

// The kind a message call passes for the prefix of its variable.
int32_t MessageVariableKind(int32_t prefix) {
    switch (prefix) {
    case kinds::VA:
        return 1;
    case kinds::AV:
        return 8;
    case kinds::RV:
        return 3;
    case kinds::VD:
        return 2;
    case kinds::DV:
        return 6;
    default:
        return 0;
    }
}

bool IsDatabasePattern(int32_t pattern) {
    // With these patterns LoadElements builds an element that refers to its variable by a prefix
    // code; with others it builds one that refers to it by name.
    return pattern == 1 || pattern == 2;
}

// The value contacts of a variable-like element: input 1 and output 1 of its value type.
void SetValueContacts(FbdElement& element, const FbdRecord& record) {
    const int type = FbdDocumentReader::ValueTypeToCode(record.GetInt(FbdField::FBDValueType));
    element.SetInputType(1, type);
    element.SetOutputType(1, type);
}

template <class Element> std::unique_ptr<FbdElement> Statement() {
    // Input 1 is logical for every element made here. The result is a base pointer, so a caller
    // that fills fields of Element casts it back, which holds because the object was made as
    // Element.
    auto element = std::make_unique<Element>();
    element->SetInputType(1, DataType::Logical);
    return element;
}

} // namespace

FbdDocumentReader::FbdDocumentReader() = default;

FbdDocumentReader::~FbdDocumentReader() {
    Close();
}

bool FbdDocumentReader::Open(const std::string& path) {
    // A reader can be opened again: the earlier database goes first, so a failed Open never leaves
    // the old scheme readable.
    Close();
    database = std::make_unique<tablestore::TableStoreDb>(fbdformat::SchemeDefinitions());
    bool opened = database->Open(path);
    std::string reason;
    // A file of another format version would be read wrongly field by field: it cannot be opened here.
    if (opened) {
        const tablestore::TableStoreTable* properties = OpenTable(fbdformat::FbdProperties);
        const std::vector<int32_t> ids = properties == nullptr ? std::vector<int32_t>() : properties->GetRowIds();
        // The version is compared when there is exactly one properties row; with none or several
        // the result of the database stands.
        if (ids.size() == 1) {
            const std::optional<FbdRecord> record = ReadRecord(*properties, ids.front());
            // An unreadable row also refuses the file, but gives no version to name, so the reason
            // is looked for below.
            opened = record && record->GetInt(FbdField::FBDSchemeVersion) == fbdformat::SchemeVersion;
            if (record && !opened) {
                reason = "версия формата схемы " + std::to_string(record->GetInt(FbdField::FBDSchemeVersion)) +
                         ", а не " + std::to_string(fbdformat::SchemeVersion);
            }
        }
    }
    if (!opened) {
        // The version text wins if there is one. Next comes what FileReadFailure says of the file,
        // and DamagedScheme is left for when that is empty too.
        if (reason.empty()) {
            reason = FileReadFailure(path);
        }
        Refuse(path, reason.empty() ? DamagedScheme : reason);
        // Without a database the loaders answer false and the dictionary readers give empty lists,
        // so a refused scheme cannot be read in part.
        Close();
    }
    return opened;
}

void FbdDocumentReader::Refuse(const std::string& path, const std::string& reason) {
    ReportError(Error(MessageId::CannotOpenFile, path));
    ReportFileFailure(path, reason);
}

void FbdDocumentReader::Close() {
    database.reset();
}

tablestore::TableStoreTable* FbdDocumentReader::OpenTable(int32_t instance) const {
    // Null means either no open database or no such table. Readers that must answer false for the
    // first test database themselves.
    return database ? database->OpenTable(group, instance) : nullptr;
}

// Reads one table into elements. build turns a row into an element, returns null to pass over it,
// or throws DamagedRowError to make the whole load fail. On false the elements stored before the
// bad row stay in the map.
template <class Build> bool FbdDocumentReader::LoadTable(int32_t instance, FbdElementMap& elements, Build build) {
    const tablestore::TableStoreTable* table = OpenTable(instance);
    if (table == nullptr)
        return true;
    for (const int32_t recordId : table->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*table, recordId);
        if (!record)
            return false;
        if (record->GetBool(FbdField::FBDComment))
            continue;
        std::unique_ptr<FbdElement> element;
        try {
            element = build(*record);
        } catch (const DamagedRowError&) {
            return false;
        }
        if (!element)
            continue;
        element->kind = instance;
        element->id = record->RecordId();
        element->ownerKind = record->GetInt(FbdField::FBDOwnerTable);
        element->ownerId = record->GetInt(FbdField::FBDOwnerNumber);
        element->ownerSection = record->GetInt(FbdField::FBDOwnerSection);
        // Not every table has a run order; without the field the element keeps its initial value.
        if (record->Table().FindField(FbdField::FBDRunOrder) != nullptr)
            element->runOrder = record->GetInt(FbdField::FBDRunOrder);
        // The key is made from kind and id before emplace takes the pointer, since std::move alone
        // moves nothing. A key that is already present fails the load.
        if (!elements.emplace(FbdElementKey(element->kind, element->id), std::move(element)).second)
            return false;
    }
    return true;
}

// Contacts lie in a table of their own, so they are gathered by owner first and each function then
// picks up its own in one lookup instead of another scan. No contact table means no functions,
// with success.
bool FbdDocumentReader::LoadFunctions(FbdElementMap& elements) {
    struct Contact {
        int32_t side;
        int32_t number;
        int32_t valueType;
    };
    const tablestore::TableStoreTable* contactTable = OpenTable(fbdformat::FbdContactKind);
    if (contactTable == nullptr)
        return true;
    std::multimap<int32_t, Contact> contacts;
    for (const int32_t recordId : contactTable->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*contactTable, recordId);
        if (!record)
            return false;
        // A contact's owner is given by table and number together; the number alone could match a
        // row of another table.
        if (record->GetInt(FbdField::FBDOwnerTable) == fbdformat::FbdFunctionKind) {
            contacts.emplace(record->GetInt(FbdField::FBDOwnerNumber),
                             Contact{record->GetInt(FbdField::FBDContType), record->GetInt(FbdField::FBDContNumber),
                                     record->GetInt(FbdField::FBDValueType)});
        }
    }
    return LoadTable(fbdformat::FbdFunctionKind, elements, [&](const FbdRecord& record) {
        auto element = std::make_unique<FbdFunction>();
        element->name = record.GetText(FbdField::FBDText);
        // Both flags are needed; otherwise the number keeps its initial value.
        if (record.GetBool(FbdField::FBDFunctionIsNumbering) && record.GetBool(FbdField::FBDFunctionIsNumberingEnable))
            element->algoblockNumber = LeadingInteger(record.GetText(FbdField::FBDFunctionAlgoblockNum));
        const auto [first, last] = contacts.equal_range(record.RecordId());
        for (auto contact = first; contact != last; ++contact) {
            const int type = ValueTypeToCode(contact->second.valueType);
            if (contact->second.side == 1)
                element->SetInputType(contact->second.number, type);
            else
                element->SetOutputType(contact->second.number, type);
        }
        return element;
    });
}

bool FbdDocumentReader::LoadDataArrays(FbdElementMap& elements) {
    const tablestore::TableStoreTable* numberTable = OpenTable(fbdformat::FbdDataArrayNumberKind);
    if (numberTable == nullptr)
        return true;
    // Owner number, then position, then value. The inner map sorts by position, so rows may come
    // in any order; of two rows with the same position the later one wins.
    std::map<int32_t, std::map<int32_t, int32_t>> values;
    for (const int32_t recordId : numberTable->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*numberTable, recordId);
        if (!record)
            return false;
        if (record->GetInt(FbdField::FBDOwnerTable) == fbdformat::FbdDataArrayKind)
            values[record->GetInt(FbdField::FBDOwnerNumber)][record->GetInt(FbdField::FBDNumber)] =
                record->GetInt(FbdField::FBDVariableNumber);
    }
    return LoadTable(fbdformat::FbdDataArrayKind, elements, [&](const FbdRecord& record) {
        auto element = std::make_unique<FbdForParameter>();
        element->name = record.GetText(FbdField::FBDText);
        // Positions give the order only and gaps close up: 7 at position 3 and 5 at position 1
        // give 5, 7. An array without numbers finds an empty map here and gets no values.
        for (const auto& [position, value] : values[record.RecordId()])
            element->values.push_back(value);
        return element;
    });
}

// Three message types share one table, so each call scans it for its own type and passes over the
// rest by returning null. A row has one type, so the scans for different types never store it
// twice.
bool FbdDocumentReader::LoadMessages(FbdElementMap& elements, int32_t messageType) {
    return LoadTable(fbdformat::FbdMessageKind, elements, [&](const FbdRecord& record) -> std::unique_ptr<FbdElement> {
        if (record.GetInt(FbdField::FBDMessageType) != messageType)
            return nullptr;
        if (messageType == 2) {
            auto element = Statement<FbdMessage>();
            static_cast<FbdMessage&>(*element).text = record.GetText(FbdField::FBDText);
            return element;
        }
        std::unique_ptr<FbdElement> element;
        if (messageType == 1) {
            auto message = std::make_unique<FbdMessage2>();
            int32_t prefix = 0;
            // A name that parses has its prefix code changed to the numbering of message calls:
            // дв7 gives number 7 and kind 6.
            if (ParseDbVariableName(record.GetText(FbdField::FBDMessageVarName), prefix, message->variableNumber))
                prefix = MessageVariableKind(prefix);
            message->variableKind = prefix;
            message->dictionary = record.GetInt(FbdField::FBDMessageDictCode);
            message->event = record.GetInt(FbdField::FBDMessageEventCode);
            element = std::move(message);
        } else {
            auto message = std::make_unique<FbdMessage3>();
            message->variableName = record.GetText(FbdField::FBDMessageVarName);
            message->dictionary = record.GetInt(FbdField::FBDMessageDictCode);
            message->event = record.GetInt(FbdField::FBDMessageEventCode);
            element = std::move(message);
        }
        element->SetInputType(1, DataType::Logical);
        // Lines number the inputs they enter in 16 bits: a count beyond that names inputs no line can reach, and
        // would only make the reader hold billions of them.
        const int32_t parameters = record.GetInt(FbdField::FBDMessageParamCount);
        // The limit is 65534: parameters start at input 2, so the last would then be 65535, the
        // highest 16-bit number. LoadTable turns the throw into a failed load.
        if (parameters > std::numeric_limits<uint16_t>::max() - 1)
            throw DamagedRowError{};
        // Three parameters give inputs 2, 3 and 4, not yet typed; a count of 0 or less gives none.
        for (int32_t pin = 2; pin <= parameters + 1; ++pin)
            element->SetInputType(pin, DataType::None);
        return element;
    });
}

bool FbdDocumentReader::LoadElements(FbdElementMap& elements) {
    using namespace fbdformat;
    if (!database)
        return false;
    // The chain runs left to right and stops at the first table that fails, so on false the map
    // may hold part of the scheme.
    return LoadFunctions(elements) &&
           LoadTable(FbdProcedureCallKind, elements,
                     [](const FbdRecord& record) {
                         auto element = Statement<FbdProcedureCall>();
                         static_cast<FbdProcedureCall&>(*element).name = record.GetText(FbdField::FBDText);
                         return element;
                     }) &&
           LoadTable(FbdConditionalOpKind, elements, [](const FbdRecord&) { return Statement<FbdIfStatement>(); }) &&
           LoadDataArrays(elements) &&
           LoadTable(FbdVariableDAKind, elements,
                     [](const FbdRecord& record) -> std::unique_ptr<FbdElement> {
                         std::unique_ptr<FbdElement> element;
                         // A database variable keeps its prefix code and attribute number;
                         // otherwise the array's own name is kept. In both cases the index is the
                         // name of a data array.
                         if (IsDatabasePattern(record.GetInt(FbdField::FBDVariablePattern))) {
                             auto variable = std::make_unique<FbdTamoIndexedVariable>();
                             variable->prefix = PrefixOfVariableType(record.GetInt(FbdField::FBDVariableType));
                             variable->indexName = record.GetText(FbdField::FBDDataArrayName);
                             variable->attribute = record.GetInt(FbdField::FBDVariableAttrNumber);
                             element = std::move(variable);
                         } else {
                             auto variable = std::make_unique<FbdIndexedArrayElement>();
                             variable->name = record.GetText(FbdField::FBDVariableName);
                             variable->indexName = record.GetText(FbdField::FBDDataArrayName);
                             element = std::move(variable);
                         }
                         SetValueContacts(*element, record);
                         return element;
                     }) &&
           LoadTable(FbdSequenceOpKind, elements, [](const FbdRecord&) { return Statement<FbdForStatement>(); }) &&
           LoadTable(FbdBreakKind, elements, [](const FbdRecord&) { return Statement<FbdBreakStatement>(); }) &&
           LoadTable(FbdExitKind, elements, [](const FbdRecord&) { return Statement<FbdReturnStatement>(); }) &&
           LoadTable(FbdVariableKind, elements,
                     [](const FbdRecord& record) -> std::unique_ptr<FbdElement> {
                         std::unique_ptr<FbdElement> element;
                         // The pattern is tested first, so the dimension decides only among named
                         // variables: nonzero makes an array element, 0 a plain variable.
                         if (IsDatabasePattern(record.GetInt(FbdField::FBDVariablePattern))) {
                             auto variable = std::make_unique<FbdTamoVariable>();
                             variable->prefix = PrefixOfVariableType(record.GetInt(FbdField::FBDVariableType));
                             variable->number = record.GetInt(FbdField::FBDVariableNumber);
                             variable->attribute = record.GetInt(FbdField::FBDVariableAttrNumber);
                             element = std::move(variable);
                         } else if (record.GetInt(FbdField::FBDVariableDimension) != 0) {
                             auto variable = std::make_unique<FbdArrayElement>();
                             variable->name = record.GetText(FbdField::FBDVariableName);
                             variable->index = LeadingInteger(record.GetText(FbdField::FBDVariableIndex));
                             element = std::move(variable);
                         } else {
                             auto variable = std::make_unique<FbdVariable>();
                             variable->name = record.GetText(FbdField::FBDVariableName);
                             element = std::move(variable);
                         }
                         SetValueContacts(*element, record);
                         return element;
                     }) &&
           LoadTable(FbdConstantKind, elements,
                     [](const FbdRecord& record) {
                         auto element = std::make_unique<FbdConstant>();
                         element->text = record.GetText(FbdField::FBDText);
                         element->SetOutputType(1, ValueTypeToCode(record.GetInt(FbdField::FBDValueType)));
                         return element;
                     }) &&
           LoadMessages(elements, 2) && LoadMessages(elements, 1) && LoadMessages(elements, 3) &&
           LoadTable(FbdBlockOrderKind, elements,
                     [](const FbdRecord&) { return std::make_unique<FbdExecutionOrder>(); }) &&
           LoadTable(FbdExpressionKind, elements, [](const FbdRecord& record) {
               auto element = std::make_unique<FbdExpression>();
               element->text = record.GetText(FbdField::FBDText);
               element->SetOutputType(1, ValueTypeToCode(record.GetInt(FbdField::FBDValueType)));
               return element;
           });
}

// Appends to the list and never clears it; on false the connections read before the bad row
// remain.
bool FbdDocumentReader::ReadConnections(FbdConnectionList& connections) {
    if (!database)
        return false;
    const tablestore::TableStoreTable* table = OpenTable(fbdformat::FbdConnectionKind);
    if (table == nullptr)
        return true;
    for (const int32_t recordId : table->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*table, recordId);
        if (!record)
            return false;
        if (record->GetBool(FbdField::FBDComment))
            continue;
        connections.push_back(
            FbdConnectionInfo{record->GetInt(FbdField::FBDSourceTable), record->GetInt(FbdField::FBDSourceNumber),
                              record->GetInt(FbdField::FBDOutputNumber), record->GetBool(FbdField::FBDOutputInvert),
                              record->GetInt(FbdField::FBDDestinTable), record->GetInt(FbdField::FBDDestinNumber),
                              record->GetInt(FbdField::FBDInputNumber), record->GetBool(FbdField::FBDInputInvert)});
    }
    return true;
}

bool FbdDocumentReader::ReadSchemeType(int32_t& schemeType) {
    if (!database)
        return false;
    const tablestore::TableStoreTable* table = OpenTable(fbdformat::FbdProperties);
    // Without exactly one properties row the answer is true and schemeType is left alone, so the
    // caller has to set a default before the call.
    if (table == nullptr || table->GetRowIds().size() != 1)
        return true;
    const std::optional<FbdRecord> record = ReadRecord(*table, table->GetRowIds().front());
    if (!record)
        return false;
    const int32_t type = record->GetInt(FbdField::FBDSchemeType);
    // Outside 1 to 4 the call fails, again without writing schemeType.
    if (type < 1 || type > 4)
        return false;
    schemeType = type;
    return true;
}

int FbdDocumentReader::ValueTypeToCode(int32_t valueType) {
    switch (valueType) {
    case 1:
        return DataType::Real32;
    case 2:
        return DataType::Integer16;
    case 3:
        return DataType::Logical;
    case 4:
        return DataType::String;
    case 6:
        return DataType::Real64;
    case 7:
        return DataType::Integer8;
    case 8:
        return DataType::Integer32;
    case 9:
        return DataType::Integer64;
    // 5 lands here, like any number outside 1 to 9.
    default:
        return DataType::None;
    }
}

// The whole name is compared without regard to case: "real64" gives Real64. Plain INT and REAL
// mean 16 and 32 bits. An unknown name gives None, which makes the dictionary readers stop.
int FbdDocumentReader::TypeNameToCode(std::string_view name) {
    static constexpr std::pair<std::string_view, int> Names[] = {
        {"BOOL", DataType::Logical},    {"INT", DataType::Integer16},   {"INT8", DataType::Integer8},
        {"INT16", DataType::Integer16}, {"INT32", DataType::Integer32}, {"INT64", DataType::Integer64},
        {"REAL", DataType::Real32},     {"REAL32", DataType::Real32},   {"REAL64", DataType::Real64},
        {"STRING", DataType::String}};
    for (const auto& [text, code] : Names) {
        if (win::lstrcmpiA(name, text) == 0)
            return code;
    }
    return DataType::None;
}

// Splits a name such as ва12 into prefix code and number. Both outputs are written as soon as they
// are found, so they may change even when the answer is false: ва0 sets prefix VA and number 0,
// yet fails because 0 is not accepted as a number.
bool FbdDocumentReader::ParseDbVariableName(std::string_view text, int32_t& prefix, int32_t& number) {
    // Prefixes are two Cyrillic letters: the text is taken in the code page where a letter is one character.
    const std::string ansi = win::Utf8ToAnsi(text);
    if (ansi.size() < 3)
        return false;
    static constexpr std::pair<std::string_view, int> Prefixes[] = {
        {"ва", kinds::VA}, {"ав", kinds::AV}, {"вд", kinds::VD},  {"дв", kinds::DV},
        {"рв", kinds::RV}, {"пв", kinds::PV}, {"пц", kinds::PTS}, {"пл", kinds::PL}};
    // The two letters go back to UTF-8 to be compared with the table, without regard to case.
    const std::string head = win::AnsiToUtf8(ansi.substr(0, 2));
    bool matched = false;
    for (const auto& [letters, code] : Prefixes) {
        if (win::lstrcmpiA(head, letters) == 0) {
            prefix = code;
            matched = true;
            break;
        }
    }
    char* end = nullptr;
    const char* rest = ansi.c_str() + 2;
    const long value = std::strtol(rest, &end, 10);
    // strtol leaves end at the start when it finds no digits; text behind the number is ignored,
    // so ва12.а3 gives 12.
    if (end != rest)
        number = static_cast<int32_t>(value);
    return matched && end != rest && value != 0;
}

// Makes an initial value from its dictionary text. An empty text gives an Empty node; a type not
// handled here gives null, and then no node has been made. The position is not a place in a text
// but the table instance and the row.
Node* FbdDocumentReader::MakeConstant(int type, const std::string& value, int32_t pos1, int32_t pos2,
                                      NodeFactory& factory) {
    Node* constant = nullptr;
    switch (type) {
    case DataType::Logical:
    case DataType::Integer8:
    case DataType::Integer16:
    case DataType::Integer32:
    case DataType::Integer64:
        constant = value.empty() ? static_cast<Node*>(factory.CreateEmpty())
                                 : factory.CreateIntegerConstant(LeadingInteger(value), DataType::None);
        break;
    case DataType::String:
        constant = value.empty() ? static_cast<Node*>(factory.CreateEmpty()) : factory.CreateStringConstant(value);
        break;
    case DataType::Real32:
    case DataType::Real64:
        if (value.empty()) {
            constant = factory.CreateEmpty();
        } else {
            // strtod sets errno on a range error but never clears it, so an old ERANGE would be
            // taken for this value's. A value such as 1e999 is reported and still becomes a
            // constant, so reading goes on.
            errno = 0;
            const double number = std::strtod(value.c_str(), nullptr);
            if (errno == ERANGE)
                ReportError(Error(MessageId::ConstantOutOfRange, pos1, pos2));
            constant = factory.CreateRealConstant(number, DataType::None);
        }
        break;
    default:
        return nullptr;
    }
    constant->pos1 = pos1;
    constant->pos2 = pos2;
    return constant;
}

ConstantDeclarationList* FbdDocumentReader::ReadConstantDictionary(NodeFactory& factory) {
    ConstantDeclarationList* list = factory.CreateConstantDeclarationList();
    const tablestore::TableStoreTable* table = OpenTable(fbdformat::FbdDictionaryConstantKind);
    if (table == nullptr)
        return list;
    for (const int32_t recordId : table->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*table, recordId);
        if (!record)
            break;
        const int type = TypeNameToCode(record->GetText(FbdField::FBDDictType));
        // The value is made before the name: when it is null, nothing has been created for this
        // row that would have to be deleted.
        Node* value = MakeConstant(type, record->GetText(FbdField::FBDDictValue), table->Instance(), recordId, factory);
        if (value == nullptr)
            break;
        Node* declaration =
            factory.CreateConstantInfo(type, factory.CreateIdentifier(record->GetText(FbdField::FBDDictName)), value);
        // The declaration gets the table and the row as its position, the same pair MakeConstant
        // gave the value.
        NodePositionSetter position(table->Instance(), recordId);
        declaration->Accept(position);
        factory.AppendToConstantList(list, declaration);
    }
    return list;
}

// The three dictionaries of variables, arguments and returns differ in the table read; arrays are
// possible in this one alone.
VariableDeclarationList* FbdDocumentReader::ReadVariableDictionary(NodeFactory& factory) {
    return ReadVariableList(fbdformat::FbdDictionaryVariableKind, factory);
}

VariableDeclarationList* FbdDocumentReader::ReadArgumentDictionary(NodeFactory& factory) {
    return ReadVariableList(fbdformat::FbdDictionaryArgumentKind, factory);
}

VariableDeclarationList* FbdDocumentReader::ReadReturnDictionary(NodeFactory& factory) {
    return ReadVariableList(fbdformat::FbdDictionaryReturnKind, factory);
}

VariableDeclarationList* FbdDocumentReader::ReadVariableList(int32_t instance, NodeFactory& factory) {
    VariableDeclarationList* list = factory.CreateVariableDeclarationList();
    const tablestore::TableStoreTable* table = OpenTable(instance);
    if (table == nullptr)
        return list;
    for (const int32_t recordId : table->GetRowIds()) {
        const std::optional<FbdRecord> record = ReadRecord(*table, recordId);
        if (!record)
            break;
        const int type = TypeNameToCode(record->GetText(FbdField::FBDDictType));
        Node* name = factory.CreateIdentifier(record->GetText(FbdField::FBDDictName));
        Node* declaration = nullptr;
        // The instance is tested first, so the dimension field is read from the variable
        // dictionary alone.
        const bool isArray =
            instance == fbdformat::FbdDictionaryVariableKind && record->GetInt(FbdField::FBDDictDimension) != 0;
        if (isArray) {
            // An array gets no initial value, so MakeConstant is not there to reject an unknown
            // type and the test is made here.
            if (type == DataType::None) {
                // The name belongs to no declaration yet, so it is deleted here before the list
                // ends.
                factory.DeleteNode(name);
                break;
            }
            // Type INT with dimension 10 gives an Integer16 array with the constant 10; with
            // dimension 0 and value 5 it gives a plain variable that starts at 5.
            declaration = factory.CreateArrayInfo(
                type, name, factory.CreateIntegerConstant(record->GetInt(FbdField::FBDDictDimension), DataType::None));
        } else {
            Node* value = MakeConstant(type, record->GetText(FbdField::FBDDictValue), instance, recordId, factory);
            if (value == nullptr) {
                factory.DeleteNode(name);
                break;
            }
            declaration = factory.CreateVariableInfo(type, name, value);
        }
        NodePositionSetter position(instance, recordId);
        declaration->Accept(position);
        factory.AppendToVariableList(list, declaration);
    }
    return list;
}

} // namespace frontend
