#include "testing/FbdSchemeWriter.h"

#include "fbdformat/FbdSchemeFile.h"

namespace testing_peers {

using fbdformat::FbdRecord;

FbdSchemeWriter::FbdSchemeWriter(tablestore::TableStoreDb::DefinitionSource definitions, Layout layout)
    : store_(std::move(definitions)), layout_(std::move(layout)) {}

FbdSchemeWriter::FbdSchemeWriter(const std::string& path, int32_t schemeType)
    : FbdSchemeWriter(fbdformat::SchemeDefinitions(), fbdformat::SchemeTable) {
    if (!fbdformat::CreateSchemeFile(store_, path))
        throw Error("cannot create " + path);
    FbdRecord properties = fbdformat::NewSchemeProperties();
    properties.SetInt("FBDSchemeType", schemeType);
    store_.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
        ->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes());
}

int32_t FbdSchemeWriter::Add(int32_t instance, const std::function<void(FbdRecord&)>& fill) {
    tablestore::TableStoreTable* table = store_.OpenTable(fbdformat::SchemeGroup, instance);
    if (table == nullptr)
        throw Error("no table " + std::to_string(instance));
    const int32_t recordId = table->InsertRow();
    FbdRecord record(layout_(instance));
    fill(record);
    record.SetInt("RecordID", recordId);
    table->SetTableRowData(recordId, record.Bytes());
    return recordId;
}

int32_t FbdSchemeWriter::AddElement(int32_t kind, int32_t runOrder, const std::function<void(FbdRecord&)>& fill,
                                    int32_t ownerKind, int32_t ownerId, int32_t ownerSection) {
    return Add(kind, [&](FbdRecord& record) {
        record.SetInt("FBDLevel", ownerKind == 0 ? 1 : 2);
        record.SetInt("FBDOwnerTable", ownerKind);
        record.SetInt("FBDOwnerNumber", ownerId);
        record.SetInt("FBDOwnerSection", ownerSection);
        if (record.Table().FindField("FBDRunOrder") != nullptr)
            record.SetInt("FBDRunOrder", runOrder);
        fill(record);
    });
}

void FbdSchemeWriter::AddContact(int32_t function, int32_t side, int32_t number, int32_t valueType) {
    Add(fbdformat::FbdContactKind, [&](FbdRecord& record) {
        record.SetInt("FBDOwnerTable", fbdformat::FbdFunctionKind);
        record.SetInt("FBDOwnerNumber", function);
        record.SetInt("FBDContType", side);
        record.SetInt("FBDContNumber", number);
        record.SetInt("FBDValueType", valueType);
    });
}

void FbdSchemeWriter::AddLine(int32_t sourceKind, int32_t sourceId, int32_t outputPin, int32_t destinationKind,
                              int32_t destinationId, int32_t inputPin, bool outputInverted, bool inputInverted) {
    Add(fbdformat::FbdConnectionKind, [&](FbdRecord& record) {
        record.SetInt("FBDSourceTable", sourceKind);
        record.SetInt("FBDSourceNumber", sourceId);
        record.SetInt("FBDOutputNumber", outputPin);
        record.SetBool("FBDOutputInvert", outputInverted);
        record.SetInt("FBDDestinTable", destinationKind);
        record.SetInt("FBDDestinNumber", destinationId);
        record.SetInt("FBDInputNumber", inputPin);
        record.SetBool("FBDInputInvert", inputInverted);
    });
}

void FbdSchemeWriter::AddDataArrayValue(int32_t dataArray, int32_t position, int32_t value) {
    Add(fbdformat::FbdDataArrayNumberKind, [&](FbdRecord& record) {
        record.SetInt("FBDOwnerTable", fbdformat::FbdDataArrayKind);
        record.SetInt("FBDOwnerNumber", dataArray);
        record.SetInt("FBDNumber", position);
        record.SetInt("FBDVariableNumber", value);
    });
}

void FbdSchemeWriter::Save() {
    if (!store_.Save())
        throw Error("cannot save " + store_.Path());
}

} // namespace testing_peers
