// Function calls renamed over a catalogue that the library core itself wrote (the library server registered
// into the test's own registry), in a scheme file written with the test writer and opened by the builder.

#include "compiler/analysis/tests/LibraryFolder.h"
#include "studio/fbd_storage/CFuncNameConverter.h"
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using analysis::testing::LinuxTarget;
using fbdformat::FbdRecord;

// A call as the scheme stores it: its function, library, variable-argument flag and count, and the data type of
// its one output.
struct Call {
    std::string function;
    std::string library;
    int32_t extraInputs = 0;
    int32_t extraInputCount = 0;
    // Data type 2 is what a VT_I2 result maps to, as the last test shows.
    int32_t outputType = 2;

    bool operator==(const Call&) const = default;
};

// Lets a failed comparison print a readable call, for example "И@Новая 1/2 out 3".
std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << call.function << "@" << call.library << " " << call.extraInputs << "/" << call.extraInputCount
               << " out " << call.outputType;
}

class FuncNameConverterTest : public SchemeBuilderFixture {
protected:
    // Each call becomes a function element with two contacts. The one added with 0 is the output
    // that StoredCalls looks for, and it alone carries the call's outputType.
    void WriteCalls(const std::vector<Call>& calls) const {
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        for (const Call& call : calls) {
            const int32_t id = writer.AddElement(fbdformat::FbdFunctionKind, 0, [&](FbdRecord& record) {
                record.SetText(FbdField::FBDText, call.function);
                record.SetText(FbdField::FBDLibraryName, call.library);
                record.SetInt(FbdField::FBDFunctionIsIndefinite, call.extraInputs);
                record.SetInt(FbdField::FBDFunctionIndefiniteCount, call.extraInputCount);
                record.SetFloat(FbdField::FBDWidth, 40);
                record.SetFloat(FbdField::FBDHeight, 40);
            });
            writer.AddContact(id, 1, 1, 2);
            writer.AddContact(id, 0, 1, call.outputType);
        }
        writer.Save();
    }
    // The calls as saved, in the order of their rows.
    std::vector<Call> StoredCalls() const {
        std::vector<Call> calls;
        for (const int32_t id : StoredIds(fbdformat::FbdFunctionKind)) {
            const FbdRecord record = StoredRecord(fbdformat::FbdFunctionKind, id);
            // The output type starts as 0 and is filled in from the contacts below, so a call that
            // lost its output would show up as a mismatch.
            calls.push_back({record.GetText(FbdField::FBDText), record.GetText(FbdField::FBDLibraryName),
                             record.GetInt(FbdField::FBDFunctionIsIndefinite),
                             record.GetInt(FbdField::FBDFunctionIndefiniteCount), 0});
        }
        for (const int32_t id : StoredIds(fbdformat::FbdContactKind)) {
            const FbdRecord contact = StoredRecord(fbdformat::FbdContactKind, id);
            // Owner numbers count from 1 in the order the calls were written, so owner 1 is
            // calls[0]. This holds because WriteCalls puts no elements but functions into the
            // file.
            if (contact.GetInt(FbdField::FBDContType) == 0)
                calls[static_cast<std::size_t>(contact.GetInt(FbdField::FBDOwnerNumber) - 1)].outputType =
                    contact.GetInt(FbdField::FBDValueType);
        }
        return calls;
    }
    // "Mix" is in both A and B, to show which library wins. "Свой" is in A although the calls name
    // project libraries, and "Cos_r32" also carries the older name "cos".
    void WriteCatalogue() {
        ASSERT_TRUE(libraries.Prepare());
        libraries.SaveLibrary("a.kli", "A", {{"Mix", "", 1, {}, {VT_I2}}, {"Свой", "", 2, {}, {VT_I2}}});
        libraries.SaveLibrary("b.kli", "B", {{"Mix", "", 1, {}, {VT_I2}}});
        libraries.SaveLibrary("c.kli", "Новая",
                              {{"Cos_r32", "cos", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}},
                               {"И", "", 2, {{"a", VT_BOOL, std::nullopt}}, {VT_BOOL}}});
    }
    // Opens the scheme and the catalogue afresh, so a test writes its libraries and calls before
    // this. True converts the function names, false only the libraries.
    bool Convert(bool names) {
        const analysis::LibrarianCache catalogue(LinuxTarget);
        const auto builder = OpenBuilder();
        CFuncNameConverter converter(*builder, catalogue);
        return names ? converter.ConvertFunctionNames() : converter.ConvertLibraryNames();
    }

    analysis::testing::LibraryFolder libraries;
};

TEST_F(FuncNameConverterTest, StandardFunctionsAreRenamedAndEachCallGetsTheLibraryThatHoldsItsFunction) {
    WriteCatalogue();
    // Old names are found whatever their case. "sin" starts with the flag and count 1/3 and must
    // lose both, yet it keeps its library because no catalogue library holds "Sin_r32". The two
    // "Свой" calls keep their project libraries although A has a function of that name. "mix"
    // names a library without it and so moves to A, the first that has it, with its spelling
    // unchanged.
    WriteCalls({
        {"COS", "Старая", 0, 0, 2},
        {"и", "Старая", 0, 0, 2},
        {"sin", "Старая", 1, 3, 2},
        {"Свой", "Функции проекта"},
        {"Свой", "Алгоблоки проекта"},
        {"Нет", "Старая"},
        {"Mix", "B"},
        {"mix", "Старая"},
    });
    EXPECT_TRUE(Convert(true));
    EXPECT_EQ(StoredCalls(), (std::vector<Call>{
                                 {"Cos_r32", "Новая", 0, 0, 2},
                                 // Its result is a logical value in the catalogue.
                                 {"И", "Новая", 1, 2, 3},
                                 {"Sin_r32", "Старая", 0, 0, 2},
                                 {"Свой", "Функции проекта"},
                                 {"Свой", "Алгоблоки проекта"},
                                 {"Нет", "Старая"},
                                 // The library named holds it, though one before it does too.
                                 {"Mix", "B"},
                                 {"mix", "A"},
                             }));
}

// "cos" finds its library through the older name that the catalogue keeps beside "Cos_r32", and is
// still not renamed. "И" keeps flag 0 and output type 2, so this mode touches neither the inputs
// nor the types, even where the catalogue says otherwise.
TEST_F(FuncNameConverterTest, RewritingLibrariesLeavesTheNames) {
    WriteCatalogue();
    WriteCalls({{"cos", "Старая"}, {"Cos_r32", "Старая"}, {"И", "Новая"}});
    EXPECT_TRUE(Convert(false));
    EXPECT_EQ(StoredCalls(), (std::vector<Call>{{"cos", "Новая"}, {"Cos_r32", "Новая"}, {"И", "Новая"}}));
}

// No libraries are written here, so the new names and the variable-input settings cannot come from
// the catalogue. "И" and "СреднееИз_в32" still get flag 1 and count 2, but the output of "И" stays
// 2 where the catalogue would have made it 3.
TEST_F(FuncNameConverterTest, WithoutCatalogueNamesChangeButNeitherTypesNorLibraries) {
    WriteCalls({{"и", "Старая", 0, 0, 2}, {"асдвл", "Старая"}, {"асдвп", "Старая"}, {"СреднееИз", "Старая"}});
    EXPECT_TRUE(Convert(true));
    EXPECT_EQ(StoredCalls(), (std::vector<Call>{{"И", "Старая", 1, 2, 2},
                                                {"АСдВп_ц16", "Старая"},
                                                {"АСдВл_ц16", "Старая"},
                                                {"СреднееИз_в32", "Старая", 1, 2}}));
}

TEST_F(FuncNameConverterTest, ASchemeWithoutFunctionsIsSavedStill) {
    WriteCalls({});
    const analysis::LibrarianCache catalogue(LinuxTarget);
    // The builder is opened here and not through Convert because the scheme name has to change
    // between opening and conversion.
    const auto builder = OpenBuilder();
    builder->GetSchemeProperties().SetText(FbdField::FBDShemeName, "Насосная");
    builder->SaveSchemeProperties();
    EXPECT_TRUE(CFuncNameConverter(*builder, catalogue).ConvertFunctionNames());
    // Read back from the file, so the new name shows that the conversion saved although there was
    // no call to rename.
    EXPECT_EQ(StoredRecord(fbdformat::FbdProperties, 1).GetText(FbdField::FBDShemeName), "Насосная");
}

// VT_EMPTY, a result with no type, gives the same data type 5 as VT_UI1.
TEST(FuncNameConverterResultTest, EachResultTypeHasItsDataType) {
    const std::pair<uint16_t, int32_t> types[] = {{VT_I2, 2},   {VT_I4, 8}, {VT_R4, 1},  {VT_R8, 6},   {VT_BSTR, 4},
                                                  {VT_BOOL, 3}, {VT_I1, 7}, {VT_UI1, 5}, {VT_EMPTY, 5}};
    for (const auto& [variant, dataType] : types)
        EXPECT_EQ(CFuncNameConverter::ResultDataType(variant), dataType) << variant;
}

} // namespace
} // namespace studio::testing
