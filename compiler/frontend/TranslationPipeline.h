#pragma once
// The fixed sequence of passes over the syntax tree of one translation, after parsing. Each pass runs only
// when the ones before it counted no error.

#include <string>

namespace frontend {

class Project;
class ProjectSettings;

class TranslationPipeline {
public:
    // An empty program name translates the whole project.
    TranslationPipeline(const ProjectSettings& settings, Project& project, std::string programName);

    // True when the translation counted no error. A project without the program (or without any program)
    // says so in a progress line, which counts as no error, and fails.
    bool Run();

private:
    const ProjectSettings& settings_;
    Project& project_;
    std::string programName_;
};

} // namespace frontend
