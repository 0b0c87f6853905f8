#pragma once
// What the tests of the passes share: an active translation whose messages go to a transcript, a project file with
// the given dictionary sections, and sources parsed into one project.

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace analysis::testing {

class AnalysisFixture : public ::testing::Test {
protected:
    // Reads a project file of version 7 for run-time system 3 with the given extra sections (dictionaries).
    void ReadProject(const std::string& sections) {
        const std::string path = folder.WriteAnsi(
            "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=3\ntarget_os=1\ntarget_ver=1\nfiles=0\n" + sections);
        ASSERT_TRUE(settings.Read(path)) << sections;
        sink.lines.clear();
    }

    void Parse(std::string_view text) { ASSERT_TRUE(frontend::ParseString(text, factory)) << text; }

    frontend::Project& Project() { return factory.GetProject(); }

    // The statements of the first program.
    frontend::StatementList& Statements() {
        auto& program = static_cast<frontend::Program&>(*Project().programs.at(0));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        return static_cast<frontend::StatementList&>(*block.statements);
    }

    // The value of the first program's statement number index.
    std::string ValueOf(std::size_t index) {
        auto& assignment = dynamic_cast<frontend::AssignmentStatement&>(*Statements().elements.at(index));
        return frontend::testing::DumpTree(assignment.value.get());
    }

    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::testing::SourceFolder folder;
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;
};

} // namespace analysis::testing
