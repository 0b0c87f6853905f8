#include "compiler/frontend/FbdParser.h"

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TemporaryFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"
#include "fbdformat/FbdSchemeFile.h"
#include "testing/FbdSchemeWriter.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriter;
using namespace fbdformat;

class FbdParserTest : public ::testing::Test {
protected:
    FbdParserTest() : sink_(folder_.Path()), context_(&sink_), scope_(context_) {}

    std::string Path(const std::string& name = "Pump.dfb") const { return folder_.File(name); }

    // Parses the file; the dump of the unit's statements, or of the whole project when asked.
    bool Parse(const std::string& path) { return FbdParser().ParseFile(path, factory_); }

    std::string Statements() {
        const auto& programs = factory_.GetProject().programs;
        if (programs.empty())
            return "no program";
        auto* block = dynamic_cast<StatementBlock*>(static_cast<ProgramUnit*>(programs.front().get())->body.get());
        return testing::DumpTree(block->statements.get());
    }
    std::string Variables() {
        auto* block = dynamic_cast<StatementBlock*>(
            static_cast<ProgramUnit*>(factory_.GetProject().programs.front().get())->body.get());
        return testing::DumpTree(block->variables.get());
    }

    static int32_t Function(FbdSchemeWriter& writer, int32_t runOrder, const std::string& name, int inputs, int outputs,
                            int32_t valueType = 2) {
        const int32_t id =
            writer.AddElement(FbdFunctionKind, runOrder, [&](FbdRecord& r) { r.SetText("FBDText", name); });
        for (int pin = 1; pin <= inputs; ++pin)
            writer.AddContact(id, 1, pin, valueType);
        for (int pin = 1; pin <= outputs; ++pin)
            writer.AddContact(id, 0, pin, valueType);
        return id;
    }
    static int32_t Variable(FbdSchemeWriter& writer, int32_t runOrder, const std::string& name, int32_t valueType = 2) {
        return writer.AddElement(FbdVariableKind, runOrder, [&](FbdRecord& r) {
            r.SetText("FBDVariableName", name);
            r.SetInt("FBDValueType", valueType);
        });
    }

    testing::TemporaryFolder folder_;
    testing::TranscriptSink sink_;
    TranslationContext context_;
    TranslationContext::Scope scope_;
    NodeFactory factory_;
};

TEST_F(FbdParserTest, ElementsRunInTheOrderOfTheirExecutionNumbers) {
    FbdSchemeWriter writer(Path(), 1);
    for (const auto& [order, name] : std::vector<std::pair<int, std::string>>{{5, "e"}, {2, "b"}, {2, "a"}, {9, "z"}})
        writer.AddElement(FbdProcedureCallKind, order, [&](FbdRecord& r) { r.SetText("FBDText", name); });
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // Equal numbers keep the order of the element numbers.
    EXPECT_EQ(Statements(), "(StatementList (ProcedureCall (Identifier \"b\")) (ProcedureCall (Identifier \"a\")) "
                            "(ProcedureCall (Identifier \"e\")) (ProcedureCall (Identifier \"z\")))");
}

} // namespace
} // namespace frontend
