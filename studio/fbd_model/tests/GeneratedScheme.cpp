/*
 * Builds a large scheme in two halves that meet at the stored rows. GenerateSchemeRows makes
 * elements with NewSchemeElement, joins them along the links that SchemeLinks lists, and writes
 * everything out as records; LoadScheme turns such records into a fresh model. Kinds, positions
 * and links are plain arithmetic on an element's index, so the same sizes and shape give the same
 * scheme. Ids tie the halves together: contacts, lines and points find their owners by them, so
 * owners have to be loaded first.
 */
#include "studio/fbd_model/tests/GeneratedScheme.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/tests/RealElements.h"

#include <map>
#include <stdexcept>

using fbdformat::FbdField;

namespace studio::testing {

namespace {

// A multiple of 5, the period of IsFunctionBlock, so the element one row below is of the same
// kind. The second-input lines of Fans rely on this to end at function blocks.
constexpr int32_t PerRow = 50;
// The element whose output feeds a function block's second input lies one row further down and one to the right.
constexpr int32_t LoopSpan = PerRow + 1;

const fbdformat::FbdRecord& Style() {
    return CFBDDefaultData::GetInstance().GetSchemeProperties();
}

// Places 4, 9, 14 and so on hold variables.
bool IsFunctionBlock(int32_t index) {
    return index % 5 != 4;
}

// A place anywhere in the scheme: steps by a large prime, which no scheme size shares a factor with, so that each
// input draws from every place once.
int32_t ScatteredSource(int32_t index, int32_t input, int32_t elements) {
    // 64 bits wide because the product outgrows int32_t: 104729 * 20506 no longer fits. With 500
    // elements, index 1 and input 1 give (7919 + 250) % 500 = 169.
    const int64_t step = input == 1 ? 7919 : 104729;
    return static_cast<int32_t>((index * step + elements / 2) % elements);
}

} // namespace

std::unique_ptr<CFBDElement> NewSchemeElement(int32_t index) {
    std::unique_ptr<CFBDElement> element;
    if (IsFunctionBlock(index)) {
        FunctionCallTemplate call = RealFunctionCall("СЛОЖ", "A", "B", "Q");
        call.LibraryName = "МАТ";
        element = CFBDElemFunction::CreateNew(Style(), call);
    } else {
        element = CFBDElemVariable::CreateNew(Style(), RealVariable("П" + std::to_string(index)));
    }
    // Index 51 is column 1 of row 1, hence x = 250 and y = 170.
    element->MoveTo(50 + 200 * (index % PerRow), 50 + 120 * (index / PerRow));
    return element;
}

std::vector<SchemeLink> SchemeLinks(int32_t elements, int32_t lines, SchemeShape shape) {
    std::vector<SchemeLink> links;
    // Drops a line without notice once the limit is reached or when its destination lies past the
    // end. Each shape therefore adds its first inputs before its second ones, which get what is
    // left of the limit.
    const auto add = [&](int32_t source, int32_t destination, int32_t input) {
        if (destination < elements && links.size() < static_cast<std::size_t>(lines))
            links.push_back({source, destination, input});
    };
    if (shape == SchemeShape::Scattered) {
        for (const int32_t input : {1, 2}) {
            for (int32_t index = 0; index < elements; ++index) {
                const int32_t source = ScatteredSource(index, input, elements);
                // An element the scatter maps to itself gets no line for that input, and a
                // variable has no second input to feed.
                if (source != index && (input == 1 || IsFunctionBlock(index)))
                    add(source, index, input);
            }
        }
        return links;
    }
    if (shape == SchemeShape::ChainWithLoops) {
        for (int32_t index = 1; index < elements; ++index)
            add(index - 1, index, 1);
        // With 200 elements and 230 lines the chain takes 199, leaving 31 for this loop.
        for (int32_t index = 0; index + LoopSpan < elements; ++index) {
            if (IsFunctionBlock(index))
                add(index + LoopSpan, index, 2);
        }
        return links;
    }
    for (int32_t index = 0; index < elements; ++index) {
        if (!IsFunctionBlock(index)) {
            // Variable 4 feeds blocks 5 to 8. Blocks 0 to 3 precede the first variable, so their
            // first inputs stay open.
            for (int32_t next = index + 1; next <= index + 4; ++next)
                add(index, next, 1);
        }
    }
    for (int32_t index = 0; index < elements; ++index) {
        if (IsFunctionBlock(index))
            add(index, index + PerRow, 2);
    }
    return links;
}

int32_t BenchmarkLineCount(int32_t elements) {
    // Multiplying first keeps the precision: 7 elements give 42 / 5 = 8 lines, while dividing
    // first would give 6.
    return elements * 6 / 5;
}

SchemeRows GenerateSchemeRows(int32_t elements, int32_t lines, SchemeShape shape) {
    SchemeRows rows;
    // Owns the elements until the rows are done, since each line below is built on raw pointers to
    // them.
    std::vector<std::unique_ptr<CFBDElement>> made;
    int32_t contactId = 0;
    for (int32_t index = 0; index < elements; ++index) {
        made.push_back(NewSchemeElement(index));
        CFBDElement& element = *made.back();
        element.SetId(index + 1);
        rows.elements.push_back(element.MakeRecord());
        if (element.GetKind() != fbdformat::FbdFunctionKind)
            continue;
        for (const auto* side : {&element.GetInputs(), &element.GetOutputs()}) {
            for (const auto& contact : *side) {
                // Contact ids run on from block to block, inputs before outputs, and must be set
                // before the row is written.
                contact->SetId(++contactId);
                fbdformat::FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdContactKind));
                contact->ToRecord(row);
                rows.contacts.push_back(row);
            }
        }
    }
    int32_t lineId = 0;
    int32_t pointId = 0;
    for (const SchemeLink& link : SchemeLinks(elements, lines, shape)) {
        CFBDConnection line(Style(), CFBDConnection::Ends{made[static_cast<std::size_t>(link.source)].get(), 1, false,
                                                          made[static_cast<std::size_t>(link.destination)].get(),
                                                          link.input, false});
        line.SetId(++lineId);
        rows.lines.push_back(line.MakeRecord());
        for (std::size_t i = 0; i < line.GetPoints().size(); ++i) {
            fbdformat::FbdRecord point = line.MakePointRecord(i);
            // Point ids are unique across the whole scheme, so they are counted here and not per
            // line.
            point.SetInt(FbdField::RecordID, ++pointId);
            rows.points.push_back(point);
        }
    }
    return rows;
}

std::unique_ptr<RecordingScheme> LoadScheme(const SchemeRows& rows) {
    auto scheme = std::make_unique<RecordingScheme>();
    for (const fbdformat::FbdRecord& row : rows.elements) {
        switch (row.Table().instance) {
        case fbdformat::FbdFunctionKind:
            scheme->Add(std::make_unique<CFBDElemFunction>(Style(), row));
            break;
        case fbdformat::FbdVariableKind:
            scheme->Add(std::make_unique<CFBDElemVariable>(Style(), row));
            break;
        default:
            throw std::invalid_argument("no generated element has table " + std::to_string(row.Table().instance));
        }
    }
    for (const fbdformat::FbdRecord& row : rows.contacts) {
        CFBDElement& owner = scheme->Element(fbdformat::FbdFunctionKind, row.GetInt(FbdField::FBDOwnerNumber));
        owner.AddContact(std::make_unique<CFBDContact>(&owner, row));
    }
    // Lines wait here, keyed by id, until their points are added; the scheme then receives them
    // complete and in ascending id order.
    std::map<int32_t, std::unique_ptr<CFBDConnection>> lines;
    for (const fbdformat::FbdRecord& row : rows.lines) {
        auto line = std::make_unique<CFBDConnection>(Style(), row);
        line->SetSource(&scheme->Element(line->GetSourceKind(), line->GetSourceId()));
        line->SetDestination(&scheme->Element(line->GetDestinationKind(), line->GetDestinationId()));
        // std::move alone does not empty the pointer; the assignment does, after the key has been
        // read.
        lines[line->GetId()] = std::move(line);
    }
    // A point whose line is not among the rows makes at() throw std::out_of_range.
    for (const fbdformat::FbdRecord& row : rows.points)
        lines.at(row.GetInt(FbdField::FBDOwnerNumber))->AddPoint(row);
    for (auto& [id, line] : lines)
        scheme->AddConnection(std::move(line));
    return scheme;
}

} // namespace studio::testing
