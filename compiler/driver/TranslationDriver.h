#pragma once
// One translation of a project: reads the project file, chooses and parses the source files, runs the passes
// and sends the progress lines and the closing summary. Its messages go to the given sink; the counters and
// the current file belong to this translation alone.

#include "compiler/frontend/TranslationContext.h"

#include <string>

namespace frontend {
class NodeFactory;
class ProjectSettings;
} // namespace frontend

namespace driver {


class TranslationDriver {
public:
    // With checkUsedTamoVariables the translation looks the system variables its programs reach up in the target's
    // system database.
    TranslationDriver(frontend::TranslatorEventSink& sink, std::string projectFilePath, bool checkUsedTamoVariables = false);

    // Translates the program with every unit it needs: only the files that declare the program, or a name
    // called by a unit parsed so far, are parsed. True on success.
    bool TranslateProgram(const std::string& programName);
    // Translates every source file of the project. True on success.
    bool TranslateProject();

    const frontend::TranslationContext& Context() const { return context_; }

private:
    // Each step stops the translation by throwing the abort signal, which only the translate methods catch.
    void ReadProject(frontend::ProjectSettings& settings, bool reportFormatError);
    void ParseNeededFiles(const frontend::ProjectSettings& settings, const std::string& programName,
                          frontend::NodeFactory& factory);
    // Parses one source by its extension; false (after the parser's messages) when it fails.
    bool ParseSource(const std::string& path, frontend::NodeFactory& factory);
    std::string ProgramFailureLine() const;
    std::string ProjectSummaryLine(bool succeeded) const;

    frontend::TranslationContext context_;
    std::string projectFilePath_;
    bool checkUsedTamoVariables_;
};

} // namespace driver
