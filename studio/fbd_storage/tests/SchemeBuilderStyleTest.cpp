/*
 * Checks which fields of the scheme properties change when an element's look is made the default
 * of its kind. The fixture writes one element of each kind, and a test gives it a look unlike the
 * defaults and lets the builder store it. Comparing the properties before and after yields field
 * names, sorted into frame and font groups by what follows the kind's prefix. The last test
 * follows the values into the saved file.
 */
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDNamedBlock.h"
#include "studio/fbd_model/CFBDTextElement.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;

const FbdFont TextFont{0x555555, "Courier", 0, 1, 2, 14};
const FbdFont NameFont{0x666666, "Mono", 0, 2, 0, 16};

// The fields of the record whose bytes differ from the other's.
std::vector<std::string> ChangedFields(const FbdRecord& before, const FbdRecord& after) {
    // Offsets come from the first record, so both records must belong to the same table.
    std::vector<std::string> changed;
    for (const fbdformat::FbdFieldDefinition& field : before.Table().fields) {
        const auto begin = static_cast<std::ptrdiff_t>(field.offset);
        const auto end = begin + field.size;
        if (!std::equal(before.Bytes().begin() + begin, before.Bytes().begin() + end, after.Bytes().begin() + begin))
            changed.emplace_back(field.name);
    }
    return changed;
}

// Takes a field name with its kind's prefix cut off and wants an exact match, unlike the font
// check below, which goes by how the name begins and ends.
bool IsFrameField(const std::string& suffix) {
    static const std::string frame[] = {"Width",         "Height",        "LineColor",     "LineWidth",
                                        "LineStyle",     "FillColor",     "FillStyle",     "ContLineColor",
                                        "ContLineWidth", "ContLineStyle", "ContFillColor", "ContFillStyle"};
    return std::find(std::begin(frame), std::end(frame), suffix) != std::end(frame);
}

// Language fields count as neither font nor frame, so a stored style that changed one would fail
// the test of the groups.
bool IsFontField(const std::string& suffix) {
    return (suffix.starts_with("Text") || suffix.starts_with("Name")) && !suffix.ends_with("Lang");
}

class SchemeBuilderStyleTest : public SchemeBuilderFixture {
protected:
    void SetUp() override {
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        for (const int32_t kind : ElementKinds)
            writer.AddElement(kind, 0, [](FbdRecord&) {});
        writer.Save();
        builder = OpenBuilder();
    }

    // The element of the kind with a look that no default has.
    CFBDElement& Restyled(int32_t kind) {
        // Each kind has a table of its own, so the single element written for it has id 1.
        CFBDElement& element = *builder->GetElementMap().at({kind, 1});
        element.SetBounds(40, 40, 170, 90);
        element.SetLinePen({0x111111, 3, 2});
        element.SetFill({0x222222, 4});
        element.SetContactPen({0x333333, 2, 1});
        element.SetContactFill({0x444444, 5});
        if (auto* text = dynamic_cast<CFBDTextElement*>(&element))
            text->SetTextFont(TextFont);
        if (auto* block = dynamic_cast<CFBDNamedBlock*>(&element))
            block->SetNameFont(NameFont);
        // The message takes its caption font through its own SetNameFont, apart from the named
        // blocks above.
        if (auto* message = dynamic_cast<CFBDElemMessage*>(&element))
            message->SetNameFont(NameFont);
        return element;
    }

    std::unique_ptr<CFbdSchemeBuilder> builder;
};

TEST_F(SchemeBuilderStyleTest, AnElementsLookBecomesTheDefaultOfItsKindOnlyInTheGroupsAsked) {
    struct Case {
        bool text;
        bool frame;
    };
    const Case cases[] = {{false, true}, {true, false}, {true, true}};
    for (const Case& test : cases) {
        for (const int32_t kind : ElementKinds) {
            // The reset gives each kind the same starting point. The copy has to be taken before
            // the call, because StoreDefaultStyle writes into the builder's own record.
            builder->GetSchemeProperties() = fbdformat::NewSchemeProperties();
            const FbdRecord before = builder->GetSchemeProperties();
            builder->StoreDefaultStyle(Restyled(kind), test.text, test.frame);
            const std::vector<std::string> changed = ChangedFields(before, builder->GetSchemeProperties());
            const std::string prefix = FieldName("FBD", StyleBlockName(kind));
            bool sawFrame = false;
            bool sawFont = false;
            for (const std::string& field : changed) {
                ASSERT_TRUE(field.starts_with(prefix)) << kind << ": " << field;
                const std::string suffix = field.substr(prefix.size());
                sawFrame = sawFrame || IsFrameField(suffix);
                sawFont = sawFont || IsFontField(suffix);
                // No field outside the groups asked for may change; after the loop, each group
                // asked for must show at least one change. That second check works only because
                // Restyled departs from the defaults.
                EXPECT_TRUE((test.frame && IsFrameField(suffix)) || (test.text && IsFontField(suffix)))
                    << kind << ": " << field;
            }
            EXPECT_EQ(sawFrame, test.frame) << kind;
            EXPECT_EQ(sawFont, test.text) << kind;
        }
    }
}

TEST_F(SchemeBuilderStyleTest, AMessageGivesItsTextAndCaptionFontsAndTheLineItsPen) {
    builder->StoreDefaultStyle(Restyled(fbdformat::FbdMessageKind), true, false);
    const FbdRecord& properties = builder->GetSchemeProperties();
    EXPECT_EQ(properties.GetText(FbdField::FBDMessageTextFont), "Courier");
    EXPECT_EQ(properties.GetText(FbdField::FBDMessageNameFont), "Mono");
    EXPECT_EQ(properties.GetFloat(FbdField::FBDMessageNameHeight), 16.0f);
    EXPECT_EQ(properties.GetInt(FbdField::FBDMessageTextLang), 204);

    // The line is not inserted into the scheme; it only carries a pen for StoreConnectionStyle.
    CFBDConnection line(properties, FbdRecord(fbdformat::SchemeTable(fbdformat::FbdConnectionKind)));
    line.SetPen({0x0A0B0C, 2, 1});
    builder->StoreConnectionStyle(line);
    // Must come before Save, since the check below reads the file and not the builder's record.
    builder->SaveSchemeProperties();
    ASSERT_TRUE(builder->Save());
    const FbdRecord stored = StoredRecord(fbdformat::FbdProperties, 1);
    EXPECT_EQ(ReadPen(stored, "FBDConnection"), (FbdPen{0x0A0B0C, 2, 1}));
    EXPECT_EQ(stored.GetText(FbdField::FBDMessageNameFont), "Mono");
}

} // namespace
} // namespace studio::testing
