/*
 * Creates a scheme file and adds rows to its tables through a table store. The specialised methods
 * set their own fields and go through Add, which obtains a row id, builds the record in the
 * table's layout and stores its bytes. Ids returned by AddElement and AddLine serve as owner or
 * end numbers in later calls, so owners are added before what belongs to them. Save comes last,
 * once the rows are in the store.
 */
#include "testing/FbdSchemeWriter.h"

#include "fbdformat/FbdSchemeFile.h"

using fbdformat::FbdField;

namespace testing_peers {

using fbdformat::FbdRecord;

// Takes definitions and layouts from outside, so the Add methods work for other table layouts too.
// It creates no file and writes no properties row itself.
FbdSchemeWriter::FbdSchemeWriter(tablestore::TableStoreDb::DefinitionSource definitions, Layout layout)
    : store_(std::move(definitions)), layout_(std::move(layout)) {}

// Delegates first, because the store needs its definitions before CreateSchemeFile uses it. The
// properties row is then written from the defaults with the scheme type put in.
FbdSchemeWriter::FbdSchemeWriter(const std::string& path, int32_t schemeType)
    : FbdSchemeWriter(fbdformat::SchemeDefinitions(), fbdformat::SchemeTable) {
    if (!fbdformat::CreateSchemeFile(store_, path))
        throw Error("cannot create " + path);
    FbdRecord properties = fbdformat::NewSchemeProperties();
    properties.SetInt(FbdField::FBDSchemeType, schemeType);
    store_.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
        ->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes());
}

// The row is inserted before the record is filled because the table assigns the id. RecordID is
// set after fill, so a value fill puts there is overwritten and the stored bytes agree with the
// row's id.
int32_t FbdSchemeWriter::Add(int32_t instance, const std::function<void(FbdRecord&)>& fill) {
    tablestore::TableStoreTable* table = store_.OpenTable(fbdformat::SchemeGroup, instance);
    if (table == nullptr)
        throw Error("no table " + std::to_string(instance));
    const int32_t recordId = table->InsertRow();
    FbdRecord record(layout_(instance));
    fill(record);
    record.SetInt(FbdField::RecordID, recordId);
    table->SetTableRowData(recordId, record.Bytes());
    return recordId;
}

// ownerKind 0 means no owner and gives level 1; other kinds give level 2. The caller's fill runs
// after the standard fields and can replace them, apart from RecordID, which Add sets last.
int32_t FbdSchemeWriter::AddElement(int32_t kind, int32_t runOrder, const std::function<void(FbdRecord&)>& fill,
                                    int32_t ownerKind, int32_t ownerId, int32_t ownerSection) {
    return Add(kind, [&](FbdRecord& record) {
        record.SetInt(FbdField::FBDLevel, ownerKind == 0 ? 1 : 2);
        record.SetInt(FbdField::FBDOwnerTable, ownerKind);
        record.SetInt(FbdField::FBDOwnerNumber, ownerId);
        record.SetInt(FbdField::FBDOwnerSection, ownerSection);
        // For a table without this field runOrder is ignored.
        if (record.Table().FindField(FbdField::FBDRunOrder) != nullptr)
            record.SetInt(FbdField::FBDRunOrder, runOrder);
        fill(record);
    });
}

// function is the record id of a row in the function table, which has to be added first to have an
// id. The contact's own id is not returned.
void FbdSchemeWriter::AddContact(int32_t function, int32_t side, int32_t number, int32_t valueType) {
    Add(fbdformat::FbdContactKind, [&](FbdRecord& record) {
        record.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdFunctionKind);
        record.SetInt(FbdField::FBDOwnerNumber, function);
        record.SetInt(FbdField::FBDContType, side);
        record.SetInt(FbdField::FBDContNumber, number);
        record.SetInt(FbdField::FBDValueType, valueType);
    });
}

// Each end is a table kind, a record id and a pin number, with its own inversion flag. The
// returned id is what AddLinePoint expects as line.
int32_t FbdSchemeWriter::AddLine(int32_t sourceKind, int32_t sourceId, int32_t outputPin, int32_t destinationKind,
                                 int32_t destinationId, int32_t inputPin, bool outputInverted, bool inputInverted) {
    return Add(fbdformat::FbdConnectionKind, [&](FbdRecord& record) {
        record.SetInt(FbdField::FBDSourceTable, sourceKind);
        record.SetInt(FbdField::FBDSourceNumber, sourceId);
        record.SetInt(FbdField::FBDOutputNumber, outputPin);
        record.SetBool(FbdField::FBDOutputInvert, outputInverted);
        record.SetInt(FbdField::FBDDestinTable, destinationKind);
        record.SetInt(FbdField::FBDDestinNumber, destinationId);
        record.SetInt(FbdField::FBDInputNumber, inputPin);
        record.SetBool(FbdField::FBDInputInvert, inputInverted);
    });
}

void FbdSchemeWriter::AddLinePoint(int32_t line, int32_t number, int32_t x, int32_t y) {
    Add(fbdformat::FbdConnectionPointKind, [&](FbdRecord& record) {
        record.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdConnectionKind);
        record.SetInt(FbdField::FBDOwnerNumber, line);
        // Stored as floats, which hold whole numbers up to 16777216 exactly.
        record.SetFloat(FbdField::FBDLeft, static_cast<float>(x));
        record.SetFloat(FbdField::FBDTop, static_cast<float>(y));
        record.SetInt(FbdField::FBDNumber, number);
    });
}

// The row belongs to the array through dataArray, its record id. Position 2 with value 50 stores
// FBDNumber 2 and FBDVariableNumber 50.
void FbdSchemeWriter::AddDataArrayValue(int32_t dataArray, int32_t position, int32_t value) {
    Add(fbdformat::FbdDataArrayNumberKind, [&](FbdRecord& record) {
        record.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdDataArrayKind);
        record.SetInt(FbdField::FBDOwnerNumber, dataArray);
        record.SetInt(FbdField::FBDNumber, position);
        record.SetInt(FbdField::FBDVariableNumber, value);
    });
}

// The store reports failure by returning false; turning that into an Error keeps a failed save
// from passing unnoticed.
void FbdSchemeWriter::Save() {
    if (!store_.Save())
        throw Error("cannot save " + store_.Path());
}

} // namespace testing_peers
