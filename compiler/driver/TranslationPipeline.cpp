#include "compiler/driver/TranslationPipeline.h"

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/ControllerDb.h"
#include "compiler/analysis/ControllerDbVarAttrLoader.h"
#include "compiler/analysis/FunctionCallAnalyzer.h"
#include "compiler/analysis/FunctionCallOptimizer.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/analysis/RecursiveCallAnalyzer.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/ServerDb.h"
#include "compiler/analysis/ServerDbVarAttrLoader.h"
#include "compiler/analysis/UsedTamoVariablesChecker.h"
#include "compiler/analysis/VersionInfoChecker_v2_2.h"
#include "compiler/codegen/CodeGenerator.h"
#include "compiler/codegen/FbdConnectionsReallocator.h"
#include "compiler/codegen/MapFileGenerator.h"
#include "compiler/codegen/OldCodeGenerator.h"
#include "compiler/codegen/StSourceCodeGenerator.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"

#include <memory>
#include <optional>
#include <utility>

namespace driver {

using namespace frontend;

namespace {

bool ErrorsCounted() {
    const TranslationContext* context = TranslationContext::Active();
    return context != nullptr && context->ErrorCount() != 0;
}

// Controllers and operator stations each have their own attribute table; null for any other system or when the
// table could not be loaded. A loader exists once per process and reports a missing table only when first
// asked, so a later translation in the same process is told here why it stops.
const analysis::TamoVarAttrInfo* AttributeTable(common::RtsCode runtimeSystemCode) {
    const analysis::TamoVarAttrInfo* table = nullptr;
    MessageId unavailableErrorId{};
    switch (runtimeSystemCode) {
    case common::OldControllerRts:
    case common::ControllerRts:
        table = analysis::ControllerDbVarAttrLoader::Instance();
        unavailableErrorId = analysis::ControllerDbVarAttrLoader::UnavailableErrorId;
        break;
    case common::OldStationRts:
    case common::StationRts:
        table = analysis::ServerDbVarAttrLoader::Instance();
        unavailableErrorId = analysis::ServerDbVarAttrLoader::UnavailableErrorId;
        break;
    default:
        return nullptr;
    }
    if (table == nullptr && !ErrorsCounted()) {
        ReportError(Error(unavailableErrorId));
    }
    return table;
}

// Constructs the pass, lets the project accept it and destroys it; true when no error has been counted so far.
template <class Pass, class... Arguments> bool RunPass(Project& project, Arguments&&... arguments) {
    {
        Pass pass(std::forward<Arguments>(arguments)...);
        project.Accept(pass);
    }
    return !ErrorsCounted();
}

// The system database that the used-variable check asks: the controller database of the project for controllers,
// the SCADA server's for operator stations. Null for any other system, or when the database did not open (it has
// reported why).
std::unique_ptr<analysis::SysDatabase> OpenSystemDatabase(const ProjectSettings& settings,
                                                          common::RtsCode runtimeSystemCode) {
    switch (runtimeSystemCode) {
    case common::OldControllerRts:
    case common::ControllerRts: {
        auto database = std::make_unique<analysis::ControllerDb>(settings.ControllerDbFolder());
        return database->IsLoaded() ? std::move(database) : nullptr;
    }
    case common::OldStationRts:
    case common::StationRts: {
        auto database = std::make_unique<analysis::ServerDb>();
        return database->IsUsable() ? std::move(database) : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

TranslationPipeline::TranslationPipeline(const ProjectSettings& settings, Project& project, std::string programName,
                                         bool checkUsedTamoVariables)
    : settings_(settings), project_(project), programName_(std::move(programName)),
      checkUsedTamoVariables_(checkUsedTamoVariables) {}

bool TranslationPipeline::CheckUsedTamoVariables(common::RtsCode runtimeSystemCode) {
    ReportProgress("Проверка наличия в базе данных используемых системных переменных...");
    const std::unique_ptr<analysis::SysDatabase> database = OpenSystemDatabase(settings_, runtimeSystemCode);
    return database != nullptr && RunPass<analysis::UsedTamoVariablesChecker>(project_, *database, std::string());
}

bool TranslationPipeline::Run() {
    if (project_.programs.empty()) {
        ReportProgress(programName_.empty() ? "Проект не содержит программ."
                                            : "В проекте отсутствует программа с именем " + programName_ + ".");
        return false;
    }
    if (ErrorsCounted() || !RunPass<analysis::ConstantExpressionsCalculator>(project_, settings_)) {
        return false;
    }
    const common::RtsCode runtimeSystemCode = common::RtsCodeOf(settings_.Target().m_rts);
    const analysis::LibrarianCache catalogue(settings_.Target());
    ReportProgress("Семантический анализ...");
    const analysis::TamoVarAttrInfo* attributes = AttributeTable(runtimeSystemCode);
    if (attributes == nullptr) {
        return false;
    }
    // Each pass up to the map report is followed by the same check.
    if (!RunPass<analysis::SemanticAnalyzer>(project_, settings_, catalogue, attributes) ||
        !RunPass<analysis::FunctionCallAnalyzer>(project_, settings_)) {
        return false;
    }
    ReportProgress("Проверка отсутствия рекурсивных вызовов процедур и функций...");
    if (!RunPass<analysis::RecursiveCallAnalyzer>(project_)) {
        return false;
    }
    ReportProgress("Оптимизация...");
    if (!RunPass<analysis::FunctionCallOptimizer>(project_) ||
        !RunPass<analysis::ConstantExpressionsCalculator>(project_, settings_)) {
        return false;
    }
    if (checkUsedTamoVariables_ && !CheckUsedTamoVariables(runtimeSystemCode)) {
        return false;
    }
    ReportProgress("Версионный контроль возможностей среды исполнения...");
    if (!RunPass<analysis::VersionInfoChecker_v2_2>(project_, settings_)) {
        return false;
    }
    ReportProgress("Генерация кода...");
    std::optional<analysis::ProjectCallGraph> mapCallGraph;
    {
        codegen::MapFileGenerator map(settings_);
        project_.Accept(map);
        mapCallGraph = map.TakeCallGraph();
    }
    if (ErrorsCounted()) {
        return false;
    }
    // The calls the map reports recorded serve the code generator and the source generator too. Generation for the
    // old run-time systems transforms no call; the newer generator's transformations add calls of built-in functions
    // and take out calls of the library's conversion functions, neither of them a unit, and the generators ask the
    // record only which units a program reaches, so the record made before them gives them the same answers.
    std::optional<analysis::ProjectCallGraph> callGraph;
    if (common::IsOldRts(runtimeSystemCode)) {
        {
            codegen::FbdConnectionsReallocator reallocator;
            project_.Accept(reallocator);
        }
        codegen::OldCodeGenerator generator(settings_.Folder(), &catalogue, programName_, runtimeSystemCode,
                                            std::move(mapCallGraph));
        project_.Accept(generator);
        callGraph = generator.TakeCallGraph();
    } else if (runtimeSystemCode == common::ControllerRts || runtimeSystemCode == common::StationRts) {
        codegen::CodeGenerator generator(settings_, catalogue, attributes, programName_, settings_.Folder(),
                                         std::move(mapCallGraph));
        project_.Accept(generator);
        if (generator.ProgramsGenerated() == 0 && !ErrorsCounted()) {
            ReportProgress("В проекте отсутствует программа с именем " + programName_ + ".");
            return false;
        }
        callGraph = generator.TakeCallGraph();
    }
    // Written even after errors of code generation.
    {
        codegen::StSourceCodeGenerator source(settings_.Folder(), programName_, callGraph ? &*callGraph : nullptr);
        project_.Accept(source);
    }
    return !ErrorsCounted();
}

} // namespace driver
