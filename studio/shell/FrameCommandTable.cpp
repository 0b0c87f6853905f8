#include "studio/shell/FrameCommandTable.h"

#include "studio/shell/CommandIds.h"

#include <algorithm>

namespace studio {

namespace {

using E = FrameEnabling;

constexpr const char* File = "Файл";
constexpr const char* Edit = "Правка";
constexpr const char* View = "Вид";
constexpr const char* Build = "Трансляция";
constexpr const char* Debug = "Отладка";
constexpr const char* Tools = "Сервис";
constexpr const char* Help = "Справка";

// The menu's commands in menu order, then the commands that only a toolbar offers.
constexpr FrameCommand Commands[] = {
    {CommandId::FileNew, "&Новый...", "Ctrl+N", "Новый", File, E::ProjectManager},
    {CommandId::FileOpen, "&Открыть...", "Ctrl+O", "Открыть", File, E::ProjectManager},
    {CommandId::FileClose, "Закрыть", "Alt+F3", nullptr, File, E::ProjectManager},
    {CommandId::FileSave, "&Сохранить", "Ctrl+S", nullptr, File, E::ProjectManager},
    {CommandId::FileSaveAs, "Сохранить как...", nullptr, nullptr, File, E::ProjectManager},
    {CommandId::SaveAll, "Сохранить все", nullptr, nullptr, File, E::ProjectManager},
    {CommandId::NewProject, "Новый проект ...", nullptr, nullptr, File, E::Always},
    {CommandId::OpenProject, "Открыть проект ...", nullptr, nullptr, File, E::Always},
    {CommandId::SaveProject, "Сохранить проект", nullptr, nullptr, File, E::ProjectOpen},
    {CommandId::ProjectProperties, "Свойства проекта...", nullptr, "Свойства проекта", File, E::ProjectOpen},
    {CommandId::CloseProject, "Закрыть проект", nullptr, nullptr, File, E::ProjectOpen},
    {CommandId::PageSetup, "Параметры страницы...", nullptr, nullptr, File, E::PageSetup},
    {CommandId::FilePrintPreview, "Предварительный просмотр", nullptr, nullptr, File, E::ActiveView},
    {CommandId::FilePrint, "&Печать...", "Ctrl+P", "Печать", File, E::ActiveView},
    // The key of "Выделить все" is the program windows' own, as the menu says: the frame leaves Ctrl+A to the
    // other windows, whose lists and fields select all of theirs with it.
    {CommandId::SelectAllText, "Выделить все\tCtrl+A", nullptr, nullptr, Edit, E::ActiveView},
    {CommandId::CopyAsPicture, "Копировать как метафайл", nullptr, nullptr, Edit, E::ActiveView},
    {CommandId::EditFind, "Найти...", "Ctrl+F", "Найти", View, E::ProjectOpen},
    {CommandId::EditFindNext, "Найти далее", "F3", nullptr, View, E::ProjectOpenAndChild},
    {CommandId::OutputWindow, "Окно вывода", nullptr, nullptr, View, E::Pane},
    {CommandId::ProjectWindow, "Окно проекта", nullptr, nullptr, View, E::Pane},
    {CommandId::VariablesWindow, "Окно переменных", nullptr, nullptr, View, E::DebuggingPane},
    {CommandId::AutoVariablesWindow, "Автоматическое окно переменных", nullptr, nullptr, View, E::DebuggingPane},
    {CommandId::CrossReferences, "Перекрёстные ссылки", nullptr, nullptr, View, E::CrossReferences},
    {CommandId::ShowGrid, "Отображение сетки", nullptr, nullptr, View, E::ViewOption},
    {CommandId::AttachToGrid, "Привязка к сетке", nullptr, nullptr, View, E::ViewOption},
    {CommandId::PageMarking, "Разметка страницы", nullptr, nullptr, View, E::ViewOption},
    {CommandId::GridSettings, "Параметры сетки...", nullptr, nullptr, View, E::ViewOption},
    {CommandId::SchemeStyle, "Стиль схемы...", nullptr, "Стиль схемы", View, E::ActiveView},
    {CommandId::TranslateFile, "Транслировать программу", "F7", nullptr, Build, E::ProjectManager},
    {CommandId::TranslateProject, "Транслировать проект", "Ctrl+F7", nullptr, Build, E::ProjectManager},
    {CommandId::CheckDictionaries, "Проверить словари", nullptr, nullptr, Build, E::ProjectOpen},
    {CommandId::RunProject, "Выполнить проект", "Ctrl+F5", nullptr, Debug, E::ProjectManager},
    {CommandId::Run, "Выполнить", "F5", nullptr, Debug, E::ProjectManager},
    {CommandId::Pause, "Пауза", "Shift+F5", nullptr, Debug, E::ProjectManager},
    {CommandId::StopDebugging, "Выход из отладки", "Ctrl+Shift+F5", nullptr, Debug, E::ProjectManager},
    {CommandId::ManualMode, "Ручной", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::AutomaticMode, "Автоматический", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::RealTimeMode, "В реальном времени", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::StepMode, "Пошаговый", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::CyclicMode, "Циклический", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::StopAtCursor, "С остановкой курсора", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::RollingOutputMode, "Режим вывода протокола событий", nullptr, nullptr, Debug, E::RollingOutput},
    {CommandId::StepOver, "Следующий шаг", "F10", nullptr, Debug, E::ProjectManager},
    {CommandId::StepInto, "Следующий шаг с заходом", "Ctrl+F10", nullptr, Debug, E::ProjectManager},
    {CommandId::StepOut, "Следующий шаг с выходом", "Shift+F10", nullptr, Debug, E::ProjectManager},
    {CommandId::NextCycle, "Следующий цикл", "F11", nullptr, Debug, E::ProjectManager},
    {CommandId::ToggleBreakpoint, "Установить точку останова", "F9", nullptr, Debug, E::ProjectManager},
    {CommandId::RemoveAllBreakpoints, "Снять все точки останова", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::DisableBreakpoint, "Отключить точки останова", "Ctrl+F9", nullptr, Debug, E::ProjectManager},
    {CommandId::DisableAllBreakpoints, "Отключить все точки останова", nullptr, nullptr, Debug, E::ProjectManager},
    {CommandId::WriteToDb, "Записывать в БД", nullptr, nullptr, Debug, E::ScadaWrite},
    {CommandId::WriteAfterEachStep, "После каждого шага", nullptr, nullptr, Debug, E::ScadaWrite},
    {CommandId::WriteAfterEachCycle, "После каждого цикла", nullptr, nullptr, Debug, E::ScadaWrite},
    {CommandId::Programming, "Программирование...", nullptr, nullptr, Tools, E::ProjectManager},
    {CommandId::EditControllerDb, "Редактирование БД контроллера...", nullptr, "Редактирование БД контроллера", Tools,
     E::StationBase},
    {CommandId::ConfigureTrends, "Конфигурирование трендов...", nullptr, "Конфигурирование трендов", Tools,
     E::CurveSheet},
    {CommandId::EditLibraries, "Библиотекарь...", nullptr, nullptr, Tools, E::ShelfDesk},
    {CommandId::Customize, "Настройка...", nullptr, nullptr, Tools, E::Always},
    {CommandId::Keyboard, "Клавиатура...", nullptr, nullptr, Tools, E::Always},
    {CommandId::HelpIde, "Вызов помощи по среде разработки", "F1", nullptr, Help, E::Always},
    {CommandId::HelpFunctions, "Вызов помощи по функциям", nullptr, nullptr, Help, E::Always},
    {CommandId::About, "О программе...", nullptr, "О программе", Help, E::Always},
    {CommandId::EditCut, nullptr, nullptr, "Вырезать", nullptr, E::Target},
    {CommandId::EditCopy, nullptr, nullptr, "Копировать", nullptr, E::Target},
    {CommandId::EditPaste, nullptr, nullptr, "Вставить", nullptr, E::Target},
    {CommandId::EditUndo, nullptr, nullptr, "Отменить", nullptr, E::Target},
    {CommandId::EditRedo, nullptr, nullptr, "Вернуть", nullptr, E::Target},
    {CommandId::ZoomBox, nullptr, nullptr, "Масштаб", nullptr, E::Target},
    {CommandId::Zoom100, nullptr, nullptr, "Масштаб 100%", nullptr, E::Target},
    {CommandId::ZoomIn, nullptr, nullptr, "Увеличить", nullptr, E::Target},
    {CommandId::ZoomOut, nullptr, nullptr, "Уменьшить", nullptr, E::Target},
    {CommandId::CycleCounterBox, nullptr, nullptr, "Счётчик циклов", nullptr, E::Target},
    {CommandId::StepTimeBox, nullptr, nullptr, "Время шага", nullptr, E::Target},
    {CommandId::CycleTimeBox, nullptr, nullptr, "Время цикла", nullptr, E::Target},
    {CommandId::EditMode, nullptr, nullptr, "Режим правки", nullptr, E::Target},
    {CommandId::FunctionList, nullptr, nullptr, "Список функций", nullptr, E::Target},
    {CommandId::VariableList, nullptr, nullptr, "Список переменных", nullptr, E::Target},
    {CommandId::Constant, nullptr, nullptr, "Константа", nullptr, E::Target},
    {CommandId::StExpression, nullptr, nullptr, "Выражение СТ", nullptr, E::Target},
    {CommandId::Comment, nullptr, nullptr, "Комментарий", nullptr, E::Target},
    {CommandId::MessageElement, nullptr, nullptr, "Элемент сообщение", nullptr, E::Target},
    {CommandId::Output, nullptr, nullptr, "Выход", nullptr, E::Target},
    {CommandId::Link, nullptr, nullptr, "Линия связи", nullptr, E::Target},
    {CommandId::InvertedLink, nullptr, nullptr, "Линия связи с инверсией", nullptr, E::Target},
    {CommandId::ForBlock, nullptr, nullptr, "Блок 'ДЛЯ'", nullptr, E::Target},
    {CommandId::DataArray, nullptr, nullptr, "Массив данных", nullptr, E::Target},
    {CommandId::DataArrayVariables, nullptr, nullptr, "Переменные МД", nullptr, E::Target},
    {CommandId::Break, nullptr, nullptr, "Прервать", nullptr, E::Target},
    {CommandId::IfBlock, nullptr, nullptr, "Блок 'ЕСЛИ'", nullptr, E::Target},
    {CommandId::ProcedureList, nullptr, nullptr, "Список процедур", nullptr, E::Target},
    {CommandId::OrderBlock, nullptr, nullptr, "Блок порядка выполнения", nullptr, E::Target},
    {CommandId::EditDelete, nullptr, nullptr, "Удалить", nullptr, E::Target},
    {CommandId::EditReplace, nullptr, nullptr, "Заменить", nullptr, E::Target},
    {CommandId::PinTypes, nullptr, nullptr, "Типы контактов", nullptr, E::Target},
    {CommandId::FunctionPinNames, nullptr, nullptr, "Названия контактов функций", nullptr, E::Target},
    {CommandId::ExecutionOrder, nullptr, nullptr, "Порядок выполнения", nullptr, E::Target},
    {CommandId::AutoExecutionOrder, nullptr, nullptr, "Автоматический порядок выполнения", nullptr, E::Target},
    {CommandId::Position, nullptr, nullptr, "Позиция", nullptr, E::Target},
    {CommandId::CommentOut, nullptr, nullptr, "Комментировать", nullptr, E::Target},
    {CommandId::Uncomment, nullptr, nullptr, "Снять комментарий", nullptr, E::Target},
    {CommandId::AddLine, nullptr, nullptr, "Добавить строку", nullptr, E::Target},
    {CommandId::DeleteLine, nullptr, nullptr, "Удалить строку", nullptr, E::Target},
    {CommandId::PlatformBox, nullptr, nullptr, "Платформа", nullptr, E::Target},
};

constexpr std::size_t MenuCommandCount = static_cast<std::size_t>(
    std::find_if(std::begin(Commands), std::end(Commands), [](const FrameCommand& c) { return c.menu == nullptr; }) -
    std::begin(Commands));
static_assert(std::none_of(std::begin(Commands) + MenuCommandCount, std::end(Commands),
                           [](const FrameCommand& c) { return c.menu != nullptr; }),
              "the menu's commands stand before the toolbars' own");

// The choices of the menu "Отладка": the debug mode, the debug type and when the data are written.
constexpr std::uint32_t DebugModes[] = {CommandId::ManualMode, CommandId::AutomaticMode, CommandId::RealTimeMode};
constexpr std::uint32_t DebugTypes[] = {CommandId::StepMode, CommandId::CyclicMode};
constexpr std::uint32_t WriteMoments[] = {CommandId::WriteAfterEachStep, CommandId::WriteAfterEachCycle};
constexpr std::span<const std::uint32_t> RadioGroups[] = {DebugModes, DebugTypes, WriteMoments};

// The items whose rule answers a checked state besides those of the panes and the view options.
constexpr std::uint32_t CheckItems[] = {CommandId::RunProject,   CommandId::Run,       CommandId::Pause,
                                        CommandId::StopAtCursor, CommandId::WriteToDb, CommandId::RollingOutputMode};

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

std::span<const FrameCommand> AllCommands() {
    return Commands;
}

std::span<const FrameCommand> FrameCommandList() {
    return AllCommands().first(MenuCommandCount);
}

const FrameCommand* FindCommand(std::uint32_t id) {
    const auto found =
        std::find_if(std::begin(Commands), std::end(Commands), [id](const FrameCommand& c) { return c.id == id; });
    return found == std::end(Commands) ? nullptr : found;
}

const FrameCommand* FindFrameCommand(std::uint32_t id) {
    const FrameCommand* command = FindCommand(id);
    return command != nullptr && command->menu != nullptr ? command : nullptr;
}

std::string MenuText(const FrameCommand& command) {
    std::string text = command.menuText != nullptr ? command.menuText : "";
    std::erase(text, '&');
    return text.substr(0, text.find('\t'));
}

std::string ButtonText(const FrameCommand& command) {
    return command.buttonText != nullptr ? command.buttonText : MenuText(command);
}

const char* CommandMenuText(std::uint32_t id) {
    const FrameCommand* command = FindCommand(id);
    if (command == nullptr) {
        return "";
    }
    return command->menuText != nullptr ? command->menuText : command->buttonText;
}

FrameMark CommandMark(std::uint32_t id) {
    if (!RadioGroup(id).empty())
        return FrameMark::Radio;
    if (std::ranges::find(CheckItems, id) != std::end(CheckItems))
        return FrameMark::Check;
    const FrameCommand* command = FindCommand(id);
    if (command == nullptr)
        return FrameMark::None;
    switch (command->enabling) {
    case E::Pane:
    case E::DebuggingPane:
    case E::ViewOption:
        return FrameMark::Check;
    default:
        return FrameMark::None;
    }
}

std::span<const std::uint32_t> RadioGroup(std::uint32_t id) {
    for (const std::span<const std::uint32_t> group : RadioGroups) {
        if (std::ranges::find(group, id) != group.end())
            return group;
    }
    return {};
}

std::optional<ui::CommandState> DecideFrameCommand(const FrameCommand& command, const FrameConditions& state) {
    switch (command.enabling) {
    case E::ProjectManager:
    case E::Target:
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
    case E::ShelfDesk:
        return ui::CommandState{state.shelfDeskPresent, false};
    }
    return std::nullopt;
}

} // namespace studio
