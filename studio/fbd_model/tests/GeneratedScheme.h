#pragma once
// A large scheme made up for the benchmarks and the painting tests: its elements and the lines between them, its
// stored rows, and the model built from them as the storage builds it when a scheme is opened.

#include "fbdformat/FbdRecord.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace studio::testing {

// How the lines run between the elements, which lie 50 to a row, 200 units apart and 120 between rows, four
// function blocks of two inputs to one variable.
enum class SchemeShape {
    // Lines from each element to the next one's first input, and the rest from the element 51 further on (in the
    // row below) into a function block's second input, so that every such line closes a loop.
    ChainWithLoops,
    // Lines from each variable to the first inputs of the four function blocks after it, and the rest from each
    // function block into the second input of the one below it: no loop, and a variable starts each fan.
    Fans,
    // Lines into every first input and then into the function blocks' second inputs, each from an element
    // anywhere in the scheme (a fixed scatter of the places), so that the lines of neighbours lead far apart.
    Scattered,
};

// A line of the generated scheme, by the elements' places in the scheme (from 0).
struct SchemeLink {
    int32_t source = 0;
    int32_t destination = 0;
    int32_t input = 0;
};

// Element `index` of the scheme, new (id 0) and in its place.
std::unique_ptr<CFBDElement> NewSchemeElement(int32_t index);
// The lines of a scheme of `elements` elements, at most `lines` of them, in the order of their ids.
std::vector<SchemeLink> SchemeLinks(int32_t elements, int32_t lines, SchemeShape shape);

struct SchemeRows {
    std::vector<fbdformat::FbdRecord> elements;
    // The contacts of the function blocks, the only ones stored in rows of their own.
    std::vector<fbdformat::FbdRecord> contacts;
    std::vector<fbdformat::FbdRecord> lines;
    std::vector<fbdformat::FbdRecord> points;
};

// The lines the benchmarks give a scheme of `elements` elements: 1.2 to an element.
int32_t BenchmarkLineCount(int32_t elements);

// The rows of the scheme. Ids count from 1 in each table, an element's id being its place plus 1.
SchemeRows GenerateSchemeRows(int32_t elements, int32_t lines, SchemeShape shape = SchemeShape::ChainWithLoops);

// The elements, the function blocks' contacts, then the lines with their route points, each line linked to its
// elements and attached to their contacts.
std::unique_ptr<RecordingScheme> LoadScheme(const SchemeRows& rows);

} // namespace studio::testing
