#include "studio/shell/FrameCommandTable.h"

#include <algorithm>

namespace {

using E = FrameEnabling;

constexpr const char* File = "Файл";
constexpr const char* View = "Вид";
constexpr const char* Build = "Трансляция";
constexpr const char* Debug = "Отладка";
constexpr const char* Tools = "Сервис";
constexpr const char* Help = "Справка";

constexpr FrameCommand Commands[] = {
    {57600, "&Новый...\tCtrl+N", File, E::ProjectManager},
    {57601, "&Открыть...\tCtrl+O", File, E::ProjectManager},
    {57602, "Закрыть\tAlt+F3", File, E::ProjectManager},
    {57603, "&Сохранить\tCtrl+S", File, E::ProjectManager},
    {57604, "Сохранить как...", File, E::ProjectManager},
    {35005, "Сохранить все", File, E::ProjectManager},
    {33034, "Новый проект ...", File, E::Always},
    {33035, "Открыть проект ...", File, E::Always},
    {33036, "Сохранить проект", File, E::ProjectOpen},
    {35016, "Свойства проекта...", File, E::ProjectOpen},
    {33037, "Закрыть проект", File, E::ProjectOpen},
    {57606, "Параметры страницы...", File, E::PageSetup},
    {57609, "Предварительный просмотр", File, E::ActiveView},
    {57607, "&Печать...\tCtrl+P", File, E::ActiveView},
    {57636, "Найти...\tCtrl+F", View, E::ProjectOpen},
    {35018, "Найти далее\tF3", View, E::ProjectOpenAndChild},
    {32955, "Окно вывода", View, E::Pane},
    {33038, "Окно проекта", View, E::Pane},
    {35036, "Окно переменных", View, E::DebuggingPane},
    {35069, "Автоматическое окно переменных", View, E::DebuggingPane},
    {35059, "Перекрёстные ссылки", View, E::CrossReferences},
    {35071, "Отображение сетки", View, E::ViewOption},
    {35087, "Привязка к сетке", View, E::ViewOption},
    {35081, "Разметка страницы", View, E::ViewOption},
    {35073, "Параметры сетки...", View, E::ViewOption},
    {33044, "Транслировать программу\tF7", Build, E::ProjectManager},
    {33045, "Транслировать проект\tCtrl+F7", Build, E::ProjectManager},
    {35042, "Проверить словари", Build, E::ProjectOpen},
    {35023, "Выполнить проект\tCtrl+F5", Debug, E::ProjectManager},
    {34000, "Выполнить\tF5", Debug, E::ProjectManager},
    {34008, "Пауза\tShift+F5", Debug, E::ProjectManager},
    {34002, "Выход из отладки\tCtrl+Shift+F5", Debug, E::ProjectManager},
    {34104, "Ручной", Debug, E::ProjectManager},
    {34103, "Автоматический", Debug, E::ProjectManager},
    {35053, "В реальном времени", Debug, E::ProjectManager},
    {34102, "Пошаговый", Debug, E::ProjectManager},
    {34101, "Циклический", Debug, E::ProjectManager},
    {35055, "С остановкой курсора", Debug, E::ProjectManager},
    {35083, "Режим вывода протокола событий", Debug, E::RollingOutput},
    {34003, "Следующий шаг\tF10", Debug, E::ProjectManager},
    {34005, "Следующий шаг с заходом\tCtrl+F10", Debug, E::ProjectManager},
    {34007, "Следующий шаг с выходом\tShift+F10", Debug, E::ProjectManager},
    {34004, "Следующий цикл\tF11", Debug, E::ProjectManager},
    {35025, "Установить точку останова\tF9", Debug, E::ProjectManager},
    {35026, "Снять все точки останова", Debug, E::ProjectManager},
    {34203, "Отключить точки останова\tCtrl+F9", Debug, E::ProjectManager},
    {34204, "Отключить все точки останова", Debug, E::ProjectManager},
    {34107, "Записывать в БД", Debug, E::ScadaWrite},
    {34105, "После каждого шага", Debug, E::ScadaWrite},
    {34106, "После каждого цикла", Debug, E::ScadaWrite},
    {35054, "Программирование...", Tools, E::ProjectManager},
    {35092, "Редактирование БД контроллера...", Tools, E::StationBase},
    {35094, "Конфигурирование трендов...", Tools, E::CurveSheet},
    {32954, "Настройка...", Tools, E::Always},
    {33020, "Клавиатура...", Tools, E::Always},
    {35035, "Вызов помощи по среде разработки\tF1", Help, E::Always},
    {35086, "Вызов помощи по функциям", Help, E::Always},
    {57664, "О программе...", Help, E::Always},
};

constexpr int IdeModeDebug = 102;

bool ViewOptionChecked(std::uint32_t id, const FrameConditions& state) {
    switch (id) {
    case FrameCommandIds::AttachToGrid:
        return state.attachToGrid;
    case FrameCommandIds::PageMarking:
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
