/*
 * Translates a source text against a library saved by the test and hands back the finished tree
 * with its messages. A test saves its library first, because the catalogue is built during the
 * translation, and then asks for the translation with or without optimisation. The result owns
 * everything the passes worked on, so the tree can be inspected for as long as the caller keeps
 * it. The project and source files are written under the same names on every call.
 */
#pragma once
// Sources over a library of the test's own, taken through the passes as the pipeline runs them: the folding and
// the semantic analysis, then, when asked and no error was counted, the optimisation with its second folding.

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/FunctionCallOptimizer.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/tests/AnalysedSource.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <memory>
#include <string>
#include <vector>

namespace analysis::testing {

// One translation: its own messages, project file and tree.
struct CallTranslation {
    // The order of the members matters: the context takes the address of the sink, and the scope
    // refers to the context. Settings and factory come after the scope, so they are built and
    // destroyed while it exists.
    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;

    // The messages, each as "(LINE,0) ID: TEXT".
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const std::string& line : sink.lines) {
            // Cutting after ".lg" drops the path of the test's folder. It relies on each message
            // naming a source file with that ending.
            lines.push_back(line.substr(line.find(".lg") + 3));
        }
        return lines;
    }

    frontend::StatementList& Statements() {
        // The casts are unchecked and expect the first program to have a statement block as its
        // body; a project without programs makes at() throw.
        auto& program = static_cast<frontend::ProgramUnit&>(*factory.GetProject().programs.at(0));
        return static_cast<frontend::StatementList&>(*static_cast<frontend::StatementBlock&>(*program.body).statements);
    }

    // The value of an assignment, or the statement itself.
    frontend::Node& Expression(std::size_t statement) {
        // The result refers into the tree, so it is valid only while the translation lives and the
        // node is not replaced.
        frontend::Node& node = *Statements().elements.at(statement);
        auto* assignment = NodeCast<frontend::AssignmentStatement>(&node);
        return assignment ? *assignment->value : node;
    }

    std::string Dump(std::size_t statement) { return frontend::testing::DumpTree(&Expression(statement)); }
};

class CallPassesFixture : public ::testing::Test {
protected:
    void SaveLibrary(const std::vector<FunctionSpec>& functions) {
        ASSERT_TRUE(library.Prepare());
        library.SaveLibrary("test.kli", "Тестовая", functions);
    }

    std::unique_ptr<CallTranslation> Translate(const std::string& text, bool optimise) {
        // The translation is created on the heap and stays there, since its context holds a
        // pointer to its sink and its scope refers to its context. Handing over the pointer leaves
        // these addresses as they are.
        auto translation = std::make_unique<CallTranslation>();
        EXPECT_TRUE(translation->settings.Read(folder.WriteAnsi(
            "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\nfiles=0\n")));
        EXPECT_TRUE(frontend::ParseFile(folder.WriteAnsi("source.lg", text), translation->factory)) << text;
        frontend::Project& project = translation->factory.GetProject();
        {
            // The folding comes before the semantic analysis, which therefore sees constant
            // expressions already reduced to their values.
            ConstantExpressionsCalculator calculator(translation->settings);
            project.Accept(calculator);
        }
        {
            const LibrarianCache catalogue(translation->settings.Target());
            NoAttributes attributes;
            SemanticAnalyzer analyzer(translation->settings, catalogue, &attributes);
            project.Accept(analyzer);
        }
        // After an error the tree stays as the analysis left it, even when optimisation was asked
        // for.
        if (optimise && translation->context.ErrorCount() == 0) {
            FunctionCallOptimizer optimizer;
            project.Accept(optimizer);
            // A second folding follows, so that constant expressions present after the
            // optimisation are reduced too.
            ConstantExpressionsCalculator calculator(translation->settings);
            project.Accept(calculator);
        }
        return translation;
    }

    LibraryFolder library;
    frontend::testing::SourceFolder folder;
};

} // namespace analysis::testing
