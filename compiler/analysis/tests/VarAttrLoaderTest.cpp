#include "compiler/analysis/ControllerDbVarAttrLoader.h"
#include "compiler/analysis/ServerDbVarAttrLoader.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

// The stand-in VLTagMeta beside this test gives a controller table and no server table. The loaders are
// process-wide, so each is looked at in one test only.
class VarAttrLoaderTest : public ::testing::Test {
protected:
    frontend::testing::TranscriptSink sink_;
    frontend::TranslationContext context_{&sink_};
    frontend::TranslationContext::Scope scope_{context_};
};

TEST_F(VarAttrLoaderTest, ControllerTableGivesTheAttributeRecords) {
    ControllerDbVarAttrLoader* loader = ControllerDbVarAttrLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(ControllerDbVarAttrLoader::Instance(), loader);

    TamoVarAttribute attribute;
    ASSERT_TRUE(loader->GetAttribute(common::DbVarAnalogInput, 5, attribute));
    EXPECT_EQ(attribute.name, "Позиция");
    EXPECT_EQ(attribute.type, 8);
    EXPECT_EQ(attribute.offset, 4);
    EXPECT_EQ(attribute.shift, 3);
    EXPECT_EQ(attribute.id, 7);
    EXPECT_EQ(attribute.size, 8);
    ASSERT_TRUE(loader->GetAttribute(common::DbVarAnalogInput, 1, attribute));
    EXPECT_EQ(attribute.name, "Значение");
    EXPECT_EQ(attribute.offset, 103);
    EXPECT_FALSE(loader->GetAttribute(common::DbVarAnalogInput, 2, attribute));
    EXPECT_FALSE(loader->GetAttribute(common::DbVarDiscreteInput, 1, attribute));

    const AttributeTypeSource& types = *loader;
    EXPECT_EQ(types.AttributeValueType(common::DbVarAnalogInput, 1), 4);
    EXPECT_EQ(types.AttributeValueType(common::DbVarAnalogInput, 5), 8);
    EXPECT_EQ(types.AttributeValueType(common::DbVarAnalogInput, 2), std::nullopt);
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(VarAttrLoaderTest, MissingServerTableIsReportedByTheFirstCallOnly) {
    EXPECT_EQ(ServerDbVarAttrLoader::Instance(), nullptr);
    EXPECT_EQ(ServerDbVarAttrLoader::Instance(), nullptr);
    EXPECT_EQ(sink_.lines,
              std::vector<std::string>{
                  "message: Недоступна информация об атрибутах системных переменных сервера базы данных."});
}

// A loader of a library that is not there.
class MissingLibraryLoader : public TamoVarAttrInfo {
public:
    MissingLibraryLoader()
        : TamoVarAttrInfo("NoSuchTagMeta.dll", GetControllerDbVarAttrInfoName,
                          frontend::MessageId::ControllerAttributesUnavailable) {}
};

class MissingExportLoader : public TamoVarAttrInfo {
public:
    MissingExportLoader()
        : TamoVarAttrInfo(VLTagMetaLibrary, "NoSuchExport", frontend::MessageId::ControllerAttributesUnavailable) {}
};

TEST_F(VarAttrLoaderTest, LibraryOrExportMissingIsReported) {
    MissingLibraryLoader noLibrary;
    MissingExportLoader noExport;
    EXPECT_FALSE(noLibrary.HasTable());
    EXPECT_FALSE(noExport.HasTable());
    TamoVarAttribute attribute;
    EXPECT_FALSE(noLibrary.GetAttribute(common::DbVarAnalogInput, 1, attribute));
    const std::string message =
        "message: Недоступна информация об атрибутах системных переменных базы данных контроллера.";
    EXPECT_EQ(sink_.lines, (std::vector{message, message}));
}

} // namespace
} // namespace analysis
