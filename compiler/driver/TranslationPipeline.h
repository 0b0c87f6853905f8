#pragma once
// The fixed sequence of passes over the syntax tree of one translation, after parsing. Each pass runs only
// when the ones before it counted no error.

#include "common/RtsCode.h"

#include <string>

namespace frontend {
class Project;
class ProjectSettings;
} // namespace frontend

namespace driver {

class TranslationPipeline {
public:
    // An empty program name translates the whole project. With checkUsedTamoVariables the system variables the
    // programs reach are looked up in the target's system database.
    TranslationPipeline(const frontend::ProjectSettings& settings, frontend::Project& project, std::string programName,
                        bool checkUsedTamoVariables = false);

    // True when the translation counted no error. A project without the program (or without any program)
    // says so in a progress line, which counts as no error, and fails.
    bool Run();

private:
    // The used-variable check against the database of the target's run-time system; false when it could not run
    // or reported a missing variable.
    bool CheckUsedTamoVariables(common::RtsCode runtimeSystemCode);

    const frontend::ProjectSettings& settings_;
    frontend::Project& project_;
    std::string programName_;
    bool checkUsedTamoVariables_;
};

} // namespace driver
