#pragma once
// A diagram document over a scheme laid out by the test, for the edits: elements placed where the test says,
// lines between variables, and a picture of the whole scheme to tell whether an undo gave back what was there.

#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDConnection.h"

#include <functional>
#include <sstream>

namespace studio::testing {

using fbdformat::FbdConditionalOpKind;
using fbdformat::FbdRecord;
using fbdformat::FbdSequenceOpKind;
using fbdformat::FbdVariableKind;

// A call of the named function with the inputs and one output of the types given.
inline FunctionCallTemplate CallOf(const char* name, std::vector<int32_t> inputs, int32_t output,
                                   bool numbered = false) {
    FunctionCallTemplate call;
    call.LibraryName = "Стандартная";
    call.FunctionName = name;
    for (uint32_t i = 0; i < inputs.size(); ++i)
        call.Inputs[i] = {static_cast<int32_t>(i + 1), inputs[i], "in" + std::to_string(i + 1)};
    call.Outputs[0] = {1, output, "out"};
    call.IsNumbering = numbered ? 1 : 0;
    call.HasNumber = numbered ? 1 : 0;
    return call;
}

class EditFixture : public DocumentFixture {
protected:
    EditFixture() : writer(std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1)) {}

    // An element of the kind in the place and the container; variables, data-array variables and constants take
    // the value type. An IF block is divided at divider, or in its middle.
    int32_t Put(int32_t kind, FbdRect place, FbdOwner owner = {}, int32_t level = 0, int32_t valueType = FbdReal32,
                int32_t divider = 0, const std::function<void(FbdRecord&)>& extra = {}) {
        return writer->AddElement(
            kind, 0,
            [&](FbdRecord& record) {
                record.SetFloat(fbdformat::FbdField::FBDLeft, static_cast<float>(place.left));
                record.SetFloat(fbdformat::FbdField::FBDTop, static_cast<float>(place.top));
                record.SetFloat(fbdformat::FbdField::FBDWidth, static_cast<float>(place.right - place.left));
                record.SetFloat(fbdformat::FbdField::FBDHeight, static_cast<float>(place.bottom - place.top));
                if (record.Table().FindField(fbdformat::FbdField::FBDValueType) != nullptr)
                    record.SetInt(fbdformat::FbdField::FBDValueType, valueType);
                if (kind == FbdConditionalOpKind) {
                    record.SetFloat(fbdformat::FbdField::FBDSeparatorPos,
                                    static_cast<float>(divider != 0 ? divider : (place.top + place.bottom) / 2));
                }
                if (level != 0)
                    record.SetInt(fbdformat::FbdField::FBDLevel, level);
                if (extra)
                    extra(record);
            },
            owner.kind, owner.id, owner.section);
    }

    // Saves what was put and opens the document over it.
    void Open() {
        writer->Save();
        writer.reset();
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }

    CFBDElement* Element(int32_t kind, int32_t id) const { return document->FindElement(kind, id); }
    CFbdSchemeBuilder& Scheme() const { return *document->GetSchemeBuilder(); }

    // Output 1 of the source to input 1 of the destination; null when refused.
    CFBDConnection* Connect(CFBDElement* source, CFBDElement* destination, int32_t input = 1, int32_t output = 1,
                            bool inverted = false) {
        CFBDConnection* line = nullptr;
        document->Insertion().InsertConnection(line, {source, output, inverted, destination, input, inverted});
        return line;
    }

    // Every element with its place, container and level, and every line with its ends and route.
    std::string Picture() const {
        std::ostringstream out;
        for (const auto& [key, element] : Scheme().GetElementMap()) {
            const FbdRect r = element->GetRect();
            out << key.kind << ':' << key.id << " (" << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
                << ") in " << element->GetOwnerKind() << ':' << element->GetOwnerId() << '/'
                << element->GetOwnerSection() << " level " << element->GetLevel()
                << (element->IsCommented() ? " commented" : "") << '\n';
        }
        for (const auto& [id, line] : Scheme().GetConnectionMap()) {
            out << "line " << id << ' ' << line->GetSourceKind() << ':' << line->GetSourceId() << '.'
                << line->GetOutputNumber() << " -> " << line->GetDestinationKind() << ':' << line->GetDestinationId()
                << '.' << line->GetInputNumber() << (line->IsInputInverted() ? " inverted" : "") << ' ';
            for (const auto& point : line->GetPoints())
                out << '(' << point.x << ',' << point.y << ')';
            out << '\n';
        }
        return out.str();
    }

    // The edit left exactly one undo step under the caption: one undo gives back the picture from before it.
    void ExpectOneStep(const std::string& before, const std::string& caption) {
        EXPECT_EQ(Scheme().GetUndoCaption(), caption);
        document->Undo();
        EXPECT_EQ(Picture(), before) << caption;
    }

    std::unique_ptr<testing_peers::FbdSchemeWriter> writer;
    std::unique_ptr<CFBDEditorDoc> document;
};

} // namespace studio::testing
