#pragma once
// Writes scheme files for tests and examples, record by record through the table store: elements with the
// fields a test names, pins of function blocks, lines and data-array values.

#include "fbdformat/FbdRecord.h"
#include "platform/tablestore/TableStoreDb.h"
#include "testing/DescriptionText.h"

#include <cstdint>
#include <functional>
#include <string>

namespace testing_peers {

class FbdSchemeWriter {
public:
    // A fault of the store, or of a description the scheme is written from.
    using Error = DescriptionText::Error;

    // A new scheme of the type (1 program, 2 procedure, 3 function, 4 algoblock) to be saved under the path.
    FbdSchemeWriter(const std::string& path, int32_t schemeType);

    // A row of the table with the instance id, filled by the function; its record id.
    int32_t Add(int32_t instance, const std::function<void(fbdformat::FbdRecord&)>& fill);
    // An element at the top level or in a block, with its execution number.
    int32_t AddElement(int32_t kind, int32_t runOrder, const std::function<void(fbdformat::FbdRecord&)>& fill,
                       int32_t ownerKind = 0, int32_t ownerId = 0, int32_t ownerSection = 0);
    // A pin of a function block: side 1 input, 0 output; the value type as the diagram numbers it.
    void AddContact(int32_t function, int32_t side, int32_t number, int32_t valueType);
    // A line from an output pin to an input pin; its record id.
    int32_t AddLine(int32_t sourceKind, int32_t sourceId, int32_t outputPin, int32_t destinationKind,
                    int32_t destinationId, int32_t inputPin, bool outputInverted = false, bool inputInverted = false);
    // A point of the line's route; the points are numbered from 1 in the order of the route.
    void AddLinePoint(int32_t line, int32_t number, int32_t x, int32_t y);
    void AddDataArrayValue(int32_t dataArray, int32_t position, int32_t value);
    void Save();

    tablestore::TableStoreDb& Store() { return store_; }

protected:
    // The layout a row of the table is written in.
    using Layout = std::function<const fbdformat::FbdTableDefinition&(int32_t instance)>;
    // A store of the definitions with nothing created yet.
    FbdSchemeWriter(tablestore::TableStoreDb::DefinitionSource definitions, Layout layout);

private:
    tablestore::TableStoreDb store_;
    Layout layout_;
};

} // namespace testing_peers
