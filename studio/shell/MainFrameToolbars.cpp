#include "studio/shell/MainFrameToolbars.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/ShellStringTable.h"

namespace studio {

namespace {

constexpr ToolbarButton Main[] = {
    {CommandId::FileNew, "Новый"},
    {CommandId::FileOpen, "Открыть"},
    {CommandId::FileSave, "Сохранить"},
    {CommandId::SaveAll, "Сохранить все"},
    {CommandId::ProjectProperties, "Свойства проекта"},
    {0, nullptr},
    {CommandId::EditCut, "Вырезать"},
    {CommandId::EditCopy, "Копировать"},
    {CommandId::EditPaste, "Вставить"},
    {CommandId::EditUndo, "Отменить"},
    {CommandId::EditRedo, "Вернуть"},
    {0, nullptr},
    {CommandId::FilePrintPreview, "Предварительный просмотр"},
    {CommandId::FilePrint, "Печать"},
    {0, nullptr},
    {CommandId::About, "О программе"},
    {0, nullptr},
    {CommandId::ProjectWindow, "Окно проекта"},
    {CommandId::OutputWindow, "Окно вывода"},
    {CommandId::VariablesWindow, "Окно переменных"},
    {CommandId::AutoVariablesWindow, "Автоматическое окно переменных"},
    {CommandId::CrossReferences, "Перекрёстные ссылки"},
    {0, nullptr},
    {CommandId::ZoomBox, "Масштаб"},
    {CommandId::Zoom100, "Масштаб 100%"},
    {CommandId::ZoomIn, "Увеличить"},
    {CommandId::ZoomOut, "Уменьшить"},
    {0, nullptr},
    {CommandId::EditFind, "Найти"},
    {CommandId::PageMarking, "Разметка страницы"},
    {CommandId::ShowGrid, "Отображение сетки"},
    {CommandId::AttachToGrid, "Привязка к сетке"},
    {CommandId::RollingOutputMode, "Режим вывода протокола событий"},
    {CommandId::EditControllerDb, "Редактирование БД контроллера"},
    {CommandId::ConfigureTrends, "Конфигурирование трендов"},
    {0, nullptr},
};

constexpr ToolbarButton Debug[] = {
    {CommandId::ManualMode, "Ручной"},
    {CommandId::AutomaticMode, "Автоматический"},
    {CommandId::RealTimeMode, "В реальном времени"},
    {CommandId::CyclicMode, "Циклический"},
    {CommandId::StepMode, "Пошаговый"},
    {0, nullptr},
    {CommandId::RunProject, "Выполнить проект"},
    {CommandId::Run, "Выполнить"},
    {CommandId::Pause, "Пауза"},
    {CommandId::StopDebugging, "Выход из отладки"},
    {0, nullptr},
    {CommandId::StepOver, "Следующий шаг"},
    {CommandId::StepInto, "Следующий шаг с заходом"},
    {CommandId::StepOut, "Следующий шаг с выходом"},
    {CommandId::NextCycle, "Следующий цикл"},
    {CommandId::CycleCounterBox, "Счётчик циклов"},
    {CommandId::StepTimeBox, "Время шага"},
    {CommandId::CycleTimeBox, "Время цикла"},
    {CommandId::ToggleBreakpoint, "Установить точку останова"},
    {CommandId::RemoveAllBreakpoints, "Снять все точки останова"},
    {CommandId::DisableBreakpoint, "Отключить точки останова"},
    {CommandId::DisableAllBreakpoints, "Отключить все точки останова"},
    {CommandId::StopAtCursor, "С остановкой курсора"},
    {0, nullptr},
    {CommandId::WriteToDb, "Записывать в БД"},
    {CommandId::WriteAfterEachStep, "После каждого шага"},
    {CommandId::WriteAfterEachCycle, "После каждого цикла"},
};

constexpr ToolbarButton Elements[] = {
    {CommandId::EditMode, "Режим правки"},
    {CommandId::FunctionList, "Список функций"},
    {CommandId::VariableList, "Список переменных"},
    {CommandId::Constant, "Константа"},
    {CommandId::StExpression, "Выражение СТ"},
    {CommandId::Comment, "Комментарий"},
    {CommandId::MessageElement, "Элемент сообщение"},
    {CommandId::Output, "Выход"},
    {CommandId::Link, "Линия связи"},
    {CommandId::InvertedLink, "Линия связи с инверсией"},
    {0, nullptr},
    {CommandId::ForBlock, "Блок 'ДЛЯ'"},
    {CommandId::DataArray, "Массив данных"},
    {CommandId::DataArrayVariables, "Переменные МД"},
    {CommandId::Break, "Прервать"},
    {0, nullptr},
    {CommandId::IfBlock, "Блок 'ЕСЛИ'"},
    {CommandId::ProcedureList, "Список процедур"},
    {CommandId::OrderBlock, "Блок порядка выполнения"},
    {0, nullptr},
    {CommandId::EditDelete, "Удалить"},
    {CommandId::EditReplace, "Заменить"},
    {0, nullptr},
    {CommandId::PinTypes, "Типы контактов"},
    {CommandId::FunctionPinNames, "Названия контактов функций"},
    {CommandId::ExecutionOrder, "Порядок выполнения"},
    {CommandId::Position, "Позиция"},
    {0, nullptr},
    {CommandId::CommentOut, "Комментировать"},
    {CommandId::Uncomment, "Снять комментарий"},
    {CommandId::AddLine, "Добавить строку"},
    {CommandId::DeleteLine, "Удалить строку"},
};

constexpr ToolbarButton Translation[] = {
    {CommandId::TranslateProject, "Транслировать проект"},
    {CommandId::TranslateFile, "Транслировать программу"},
    {CommandId::PlatformBox, "Платформа"},
};

constexpr ToolbarDefinition Toolbars[] = {
    {FrameToolbars::Main, ShellStrings::MainToolbar, Main},
    {FrameToolbars::Debug, ShellStrings::DebugToolbar, Debug},
    {FrameToolbars::Elements, ShellStrings::ElementsToolbar, Elements},
    {FrameToolbars::Translation, ShellStrings::TranslationToolbar, Translation},
};

} // namespace

std::span<const ToolbarDefinition> DefaultToolbars() {
    return Toolbars;
}

} // namespace studio
