#include "studio/shell/FrameCommandTable.h"

#include "studio/shell/CommandIds.h"

#include <algorithm>

namespace studio {

namespace {

using E = FrameEnabling;

constexpr const char* File = "Файл";
constexpr const char* View = "Вид";
constexpr const char* Build = "Трансляция";
constexpr const char* Debug = "Отладка";
constexpr const char* Tools = "Сервис";
constexpr const char* Help = "Справка";

constexpr FrameCommand Commands[] = {
    {CommandId::FileNew, "&Новый...\tCtrl+N", File, E::ProjectManager},
    {CommandId::FileOpen, "&Открыть...\tCtrl+O", File, E::ProjectManager},
    {CommandId::FileClose, "Закрыть\tAlt+F3", File, E::ProjectManager},
    {CommandId::FileSave, "&Сохранить\tCtrl+S", File, E::ProjectManager},
    {CommandId::FileSaveAs, "Сохранить как...", File, E::ProjectManager},
    {CommandId::SaveAll, "Сохранить все", File, E::ProjectManager},
    {CommandId::NewProject, "Новый проект ...", File, E::Always},
    {CommandId::OpenProject, "Открыть проект ...", File, E::Always},
    {CommandId::SaveProject, "Сохранить проект", File, E::ProjectOpen},
    {CommandId::ProjectProperties, "Свойства проекта...", File, E::ProjectOpen},
    {CommandId::CloseProject, "Закрыть проект", File, E::ProjectOpen},
    {CommandId::PageSetup, "Параметры страницы...", File, E::PageSetup},
    {CommandId::FilePrintPreview, "Предварительный просмотр", File, E::ActiveView},
    {CommandId::FilePrint, "&Печать...\tCtrl+P", File, E::ActiveView},
    {CommandId::EditFind, "Найти...\tCtrl+F", View, E::ProjectOpen},
    {CommandId::EditFindNext, "Найти далее\tF3", View, E::ProjectOpenAndChild},
    {CommandId::OutputWindow, "Окно вывода", View, E::Pane},
    {CommandId::ProjectWindow, "Окно проекта", View, E::Pane},
    {CommandId::VariablesWindow, "Окно переменных", View, E::DebuggingPane},
    {CommandId::AutoVariablesWindow, "Автоматическое окно переменных", View, E::DebuggingPane},
    {CommandId::CrossReferences, "Перекрёстные ссылки", View, E::CrossReferences},
    {CommandId::ShowGrid, "Отображение сетки", View, E::ViewOption},
    {CommandId::AttachToGrid, "Привязка к сетке", View, E::ViewOption},
    {CommandId::PageMarking, "Разметка страницы", View, E::ViewOption},
    {CommandId::GridSettings, "Параметры сетки...", View, E::ViewOption},
    {CommandId::TranslateFile, "Транслировать программу\tF7", Build, E::ProjectManager},
    {CommandId::TranslateProject, "Транслировать проект\tCtrl+F7", Build, E::ProjectManager},
    {CommandId::CheckDictionaries, "Проверить словари", Build, E::ProjectOpen},
    {CommandId::RunProject, "Выполнить проект\tCtrl+F5", Debug, E::ProjectManager},
    {CommandId::Run, "Выполнить\tF5", Debug, E::ProjectManager},
    {CommandId::Pause, "Пауза\tShift+F5", Debug, E::ProjectManager},
    {CommandId::StopDebugging, "Выход из отладки\tCtrl+Shift+F5", Debug, E::ProjectManager},
    {CommandId::ManualMode, "Ручной", Debug, E::ProjectManager},
    {CommandId::AutomaticMode, "Автоматический", Debug, E::ProjectManager},
    {CommandId::RealTimeMode, "В реальном времени", Debug, E::ProjectManager},
    {CommandId::StepMode, "Пошаговый", Debug, E::ProjectManager},
    {CommandId::CyclicMode, "Циклический", Debug, E::ProjectManager},
    {CommandId::StopAtCursor, "С остановкой курсора", Debug, E::ProjectManager},
    {CommandId::RollingOutputMode, "Режим вывода протокола событий", Debug, E::RollingOutput},
    {CommandId::StepOver, "Следующий шаг\tF10", Debug, E::ProjectManager},
    {CommandId::StepInto, "Следующий шаг с заходом\tCtrl+F10", Debug, E::ProjectManager},
    {CommandId::StepOut, "Следующий шаг с выходом\tShift+F10", Debug, E::ProjectManager},
    {CommandId::NextCycle, "Следующий цикл\tF11", Debug, E::ProjectManager},
    {CommandId::ToggleBreakpoint, "Установить точку останова\tF9", Debug, E::ProjectManager},
    {CommandId::RemoveAllBreakpoints, "Снять все точки останова", Debug, E::ProjectManager},
    {CommandId::DisableBreakpoint, "Отключить точки останова\tCtrl+F9", Debug, E::ProjectManager},
    {CommandId::DisableAllBreakpoints, "Отключить все точки останова", Debug, E::ProjectManager},
    {CommandId::WriteToDb, "Записывать в БД", Debug, E::ScadaWrite},
    {CommandId::WriteAfterEachStep, "После каждого шага", Debug, E::ScadaWrite},
    {CommandId::WriteAfterEachCycle, "После каждого цикла", Debug, E::ScadaWrite},
    {CommandId::Programming, "Программирование...", Tools, E::ProjectManager},
    {CommandId::EditControllerDb, "Редактирование БД контроллера...", Tools, E::StationBase},
    {CommandId::ConfigureTrends, "Конфигурирование трендов...", Tools, E::CurveSheet},
    {CommandId::Customize, "Настройка...", Tools, E::Always},
    {CommandId::Keyboard, "Клавиатура...", Tools, E::Always},
    {CommandId::HelpIde, "Вызов помощи по среде разработки\tF1", Help, E::Always},
    {CommandId::HelpFunctions, "Вызов помощи по функциям", Help, E::Always},
    {CommandId::About, "О программе...", Help, E::Always},
};

bool ViewOptionChecked(std::uint32_t id, const FrameConditions& state) {
    switch (id) {
    case CommandId::AttachToGrid:
        return state.attachToGrid;
    case CommandId::PageMarking:
        return state.pageMarking;
    default: // the grid itself and its settings
        return state.showGrid;
    }
}

} // namespace

std::span<const FrameCommand> FrameCommandList() {
    return Commands;
}

const FrameCommand* FindFrameCommand(std::uint32_t id) {
    const auto found =
        std::find_if(std::begin(Commands), std::end(Commands), [id](const FrameCommand& c) { return c.id == id; });
    return found == std::end(Commands) ? nullptr : found;
}

std::optional<ui::CommandState> DecideFrameCommand(const FrameCommand& command, const FrameConditions& state) {
    switch (command.enabling) {
    case E::ProjectManager:
        return std::nullopt;
    case E::Always:
        return ui::CommandState{true, false};
    case E::ProjectOpen:
        return ui::CommandState{state.projectOpen, false};
    case E::ProjectOpenAndChild:
        return ui::CommandState{state.projectOpen && state.childActive, false};
    case E::Pane:
        return ui::CommandState{true, state.paneShown};
    case E::DebuggingPane:
        return ui::CommandState{state.debugging, state.paneShown};
    case E::CrossReferences:
        return state.projectOpen ? std::nullopt : std::optional(ui::CommandState{false, false});
    case E::ViewOption:
        return ui::CommandState{state.projectOpen, ViewOptionChecked(command.id, state)};
    case E::RollingOutput: {
        const bool remote = state.remoteDebugging && state.ideMode == IdeModeDebug;
        return ui::CommandState{remote, remote && state.rollingOutputMode == 2};
    }
    case E::ScadaWrite:
        return state.standalone ? std::optional(ui::CommandState{false, false}) : std::nullopt;
    case E::PageSetup:
        return ui::CommandState{state.printerInstalled && state.projectOpen && state.documentOpen, false};
    case E::ActiveView:
        return ui::CommandState{false, false};
    case E::StationBase:
        return ui::CommandState{state.stationBasePresent, false};
    case E::CurveSheet:
        return ui::CommandState{state.curveSheetPresent, false};
    }
    return std::nullopt;
}

} // namespace studio
