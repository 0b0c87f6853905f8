#pragma once
// A source taken through passes 1 and 2 as the pipeline runs them, for the tests of the later passes: its own
// messages, project file (run-time system 3 with the given target code) and tree.

#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace analysis::testing {

// The target code of version 8.0 targets.
inline constexpr int Version80 = 14;

class NoAttributes : public AttributeTypeSource {
public:
    std::optional<int> AttributeValueType(int, int32_t) const override { return std::nullopt; }
};

struct AnalysedSource {
    // dictionaries: sections of the project file after its head.
    AnalysedSource(int targetCode, const std::string& text, const std::string& dictionaries = "") {
        EXPECT_TRUE(settings.Read(folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=3\ntarget_os=1\n"
                                                                  "target_ver=" +
                                                                      std::to_string(targetCode) + "\nfiles=0\n" +
                                                                      dictionaries)));
        EXPECT_TRUE(frontend::ParseFile(folder.WriteAnsi("source.lg", text), factory));
        ConstantExpressionsCalculator calculator(settings);
        factory.GetProject().Accept(calculator);
        const LibrarianCache catalogue(settings.Target());
        NoAttributes attributes;
        SemanticAnalyzer analyzer(settings, catalogue, &attributes);
        factory.GetProject().Accept(analyzer);
        EXPECT_EQ(sink.lines, std::vector<std::string>{}) << text;
    }

    // The messages since passes 1 and 2, each as "(line,0) id: text".
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const std::string& line : sink.lines)
            lines.push_back(line.substr(line.find(".lg") + 3));
        return lines;
    }

    frontend::testing::SourceFolder folder;
    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;
};

} // namespace analysis::testing
