#pragma once
// A large scheme made up for the benchmarks and the painting tests: its stored rows, and the model built from
// them as the storage builds it when a scheme is opened.

#include "fbdformat/FbdRecord.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace studio::testing {

struct SchemeRows {
    std::vector<fbdformat::FbdRecord> elements;
    // The contacts of the function blocks, the only ones stored in rows of their own.
    std::vector<fbdformat::FbdRecord> contacts;
    std::vector<fbdformat::FbdRecord> lines;
    std::vector<fbdformat::FbdRecord> points;
};

// `elements` elements, 50 to a row, 200 units apart and 120 between rows: four function blocks of two inputs to
// one variable. Lines run from each element to the next one's first input, and the rest, up to `lines` in all,
// from the element 51 further on (in the row below) into a function block's second input, so that every such
// line closes a loop. Ids count from 1 in each table.
SchemeRows GenerateSchemeRows(int32_t elements, int32_t lines);

// The elements, the function blocks' contacts, then the lines with their route points, each line linked to its
// elements and attached to their contacts.
std::unique_ptr<RecordingScheme> LoadScheme(const SchemeRows& rows);

} // namespace studio::testing
