#include "compiler/driver/TranslationDriver.h"

#include "common/FileNameError.h"
#include "common/WindowsPath.h"
#include "compiler/analysis/DependenciesFinder.h"
#include "compiler/codegen/OutputFile.h"
#include "compiler/driver/TranslationPipeline.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/FbdParser.h"
#include "compiler/frontend/NodeArena.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SourceFileName.h"
#include "compiler/frontend/UnitHeaderScanner.h"
#include "platform/win/AnsiCompare.h"

#include <exception>
#include <map>
#include <new>
#include <utility>

namespace driver {

using namespace frontend;

namespace {

using NameSet = analysis::DependenciesFinder::NameSet;

// The abort signal: stops a translation, carries nothing, and is caught only by the translate methods.
struct Abort {};

// Tells why a translation stopped when something other than the abort signal ended it (a file a writer could not
// write, one a reader could not read): the failure line alone would leave the user guessing. Called in a handler.
void ReportEscapedFailure() {
    try {
        throw;
    } catch (const Abort&) {
    } catch (const codegen::OutputFileError& error) {
        ReportProgress(codegen::UnwrittenFileText(error.FileName(), error.Reason()));
    } catch (const common::FileNameError& error) {
        ReportFileFailure(error.FileName(), error.Reason());
    } catch (const std::bad_alloc&) {
        ReportProgress("Недостаточно памяти");
    } catch (const std::exception& error) {
        ReportProgress(error.what());
    } catch (...) {
    }
}

// A source file of a program translation that is not parsed yet, with the units it declares.
struct PendingFile {
    std::string fileName;
    NameSet units;
};

// The files of a program translation not parsed yet, by full path ignoring case, as the file system of the
// projects' origin compares paths; and which of them declares each unit, so that neither a declaration nor the
// choice of the next file looks through every file.
struct PendingFiles {
    using Files = std::map<std::string, PendingFile, win::AnsiLessNoCase>;

    Files files;
    std::map<std::string, std::string, win::AnsiLessNoCase> declaringPath;
};

// Where a file named by the project lies: in the project's folder, its letter case as on disk.
std::string SourcePath(const ProjectSettings& settings, const std::string& fileName) {
    return common::FindPathIgnoringCase(settings.Folder() + fileName);
}

// Enters a unit of a file, or stops the translation with `duplicateId` when any file declares it already.
void DeclareUnit(PendingFiles& pending, const std::string& path, const std::string& fileName, const std::string& unit,
                 MessageId duplicateId) {
    if (!pending.declaringPath.try_emplace(unit, path).second) {
        ReportError(Error(duplicateId, unit));
        throw Abort{};
    }
    PendingFile& file = pending.files[path];
    file.fileName = fileName;
    file.units.insert(unit);
}

// The next file to parse: the one that declares the first needed name that any file declares (a name has one
// declaring file). The shorter of the two ordered lists is walked.
PendingFiles::Files::iterator ChooseFile(PendingFiles& pending, const NameSet& needed) {
    if (needed.size() <= pending.declaringPath.size()) {
        for (const std::string& name : needed) {
            if (const auto declared = pending.declaringPath.find(name); declared != pending.declaringPath.end())
                return pending.files.find(declared->second);
        }
    } else {
        for (const auto& [name, path] : pending.declaringPath) {
            if (needed.contains(name))
                return pending.files.find(path);
        }
    }
    return pending.files.end();
}

// Takes a file chosen to be parsed out of the pending ones.
void RemovePending(PendingFiles& pending, PendingFiles::Files::iterator file) {
    for (const std::string& unit : file->second.units)
        pending.declaringPath.erase(unit);
    pending.files.erase(file);
}

} // namespace

TranslationDriver::TranslationDriver(TranslatorEventSink& sink, std::string projectFilePath,
                                     bool checkUsedTamoVariables)
    : context_(&sink), projectFilePath_(std::move(projectFilePath)), checkUsedTamoVariables_(checkUsedTamoVariables) {}

bool TranslationDriver::TranslateProgram(const std::string& programName) {
    TranslationContext::Scope scope(context_);
    context_.StartTranslation();
    context_.ReportProgress("Трансляция программы " + programName + " ...");
    try {
        ProjectSettings settings;
        ReadProject(settings, true);
        NodeArena arena;
        NodeArena::Scope nodes(arena);
        NodeFactory factory;
        ParseNeededFiles(settings, programName, factory);
        if (!TranslationPipeline(settings, factory.GetProject(), programName, checkUsedTamoVariables_).Run())
            throw Abort{};
        context_.ReportProgress("\nОК. Трансляция прошла успешно.\n");
        return true;
    } catch (...) {
        // The abort signal, and whatever else escapes a step (memory exhaustion, a file error of a writer):
        // a failed translation either way.
        ReportEscapedFailure();
        context_.ReportProgress(ProgramFailureLine());
        return false;
    }
}

bool TranslationDriver::TranslateProject() {
    TranslationContext::Scope scope(context_);
    context_.StartTranslation();
    try {
        NodeArena arena;
        NodeArena::Scope nodes(arena);
        NodeFactory factory;
        context_.ReportProgress("Трансляция проекта...");
        ProjectSettings settings;
        ReadProject(settings, false);
        context_.ReportProgress("Синтаксический анализ...");
        for (const std::string& fileName : settings.Files()) {
            context_.ReportProgress(std::string(BareName(fileName)));
            if (!ParseSource(SourcePath(settings, fileName), factory))
                throw Abort{};
        }
        if (!TranslationPipeline(settings, factory.GetProject(), std::string(), checkUsedTamoVariables_).Run())
            throw Abort{};
        context_.ReportProgress(ProjectSummaryLine(true));
        return true;
    } catch (...) {
        ReportEscapedFailure();
        context_.ReportProgress(ProjectSummaryLine(false));
        return false;
    }
}

void TranslationDriver::ReadProject(ProjectSettings& settings, bool reportFormatError) {
    if (settings.Read(projectFilePath_))
        return;
    if (reportFormatError && context_.ErrorCount() == 0)
        ReportError(Error(MessageId::ProjectFormatError, projectFilePath_));
    throw Abort{};
}

void TranslationDriver::ParseNeededFiles(const ProjectSettings& settings, const std::string& programName,
                                         NodeFactory& factory) {
    PendingFiles pending;
    for (const std::string& fileName : settings.Files()) {
        const std::string path = SourcePath(settings, fileName);
        if (HasExtension(fileName, TextSourceExtension)) {
            UnitHeaderScanner scanner;
            scanner.ScanFile(path);
            const std::pair<const UnitHeaderScanner::NameTable&, MessageId> tables[] = {
                {scanner.Programs(), MessageId::ProgramNotUnique},
                {scanner.Procedures(), MessageId::ProcedureNotUnique},
                {scanner.Functions(), MessageId::FunctionNotUnique},
                {scanner.Algoblocks(), MessageId::AlgoblockNotUnique},
            };
            for (const auto& [table, duplicateId] : tables) {
                for (const std::string& unit : table)
                    DeclareUnit(pending, path, fileName, unit, duplicateId);
            }
        } else if (HasExtension(fileName, DiagramExtension)) {
            DeclareUnit(pending, path, fileName, std::string(Stem(fileName)), MessageId::DiagramNotUnique);
        }
    }

    NameSet needed{programName};
    // Every unit parsed so far that calls something, and every name it calls, is needed; the finder walks each unit
    // once, when its file has been parsed.
    analysis::DependenciesFinder finder(needed, std::string());
    context_.ReportProgress("Синтаксический анализ...");
    for (auto file = ChooseFile(pending, needed); file != pending.files.end(); file = ChooseFile(pending, needed)) {
        const std::string path = file->first;
        const std::string fileName = file->second.fileName;
        RemovePending(pending, file);
        context_.ReportProgress(std::string(BareName(fileName)));
        if (!ParseSource(path, factory))
            throw Abort{};
        factory.GetProject().Accept(finder);
    }
}

bool TranslationDriver::ParseSource(const std::string& path, NodeFactory& factory) {
    if (HasExtension(path, TextSourceExtension))
        return ParseFile(path, factory);
    if (HasExtension(path, DiagramExtension))
        return FbdParser().ParseFile(path, factory);
    return false;
}

std::string TranslationDriver::ProgramFailureLine() const {
    std::string line = "\nТрансляция прошла неудачно.";
    if (context_.ErrorCount() != 0)
        line += " Количество ошибок - " + std::to_string(context_.ErrorCount()) + "\n";
    return line;
}

std::string TranslationDriver::ProjectSummaryLine(bool succeeded) const {
    std::string line = succeeded ? "\nОК. Трансляция прошла успешно." : "\nТрансляция прошла неудачно.";
    if (!succeeded && context_.ErrorCount() != 0)
        line += " Количество ошибок - " + std::to_string(context_.ErrorCount()) + ".";
    if (context_.WarningCount() != 0)
        line += " Количество предупреждений - " + std::to_string(context_.WarningCount()) + ".";
    return line + "\n";
}

} // namespace driver
