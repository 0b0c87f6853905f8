#pragma once
// Writes scheme files of format versions 6, 7 and 8 for tests, each table in the layout that version stored it in:
// the tables of the version (a test may leave some out), the properties row under the version, and rows filled
// field by field.

#include "fbdformat/FbdRecord.h"
#include "platform/tablestore/TableStoreDb.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace testing_peers {

class FbdSchemeWriterV6to8 {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A file of the version holding every table of that version but those named, and a new file's properties.
    FbdSchemeWriterV6to8(const std::string& path, int32_t version, std::initializer_list<int32_t> missing = {});

    const fbdformat::FbdTableDefinition& Layout(int32_t instance) const;
    // The properties as they are, changed by the function and written.
    void SetProperties(const std::function<void(fbdformat::FbdRecord&)>& fill);
    // A row of the table filled by the function, under the id it sets or else the next free one; its id.
    int32_t Add(int32_t instance, const std::function<void(fbdformat::FbdRecord&)>& fill);
    void Save();

private:
    int32_t version_;
    fbdformat::FbdRecord properties_;
    tablestore::TableStoreDb store_;
};

} // namespace testing_peers
