// Opens one of the dialogs with sample contents on the screen, as the diagram editor will open it, so that it can
// be looked at and tried by hand:
//   show_element_dialog numbering|functions|style|value|procedures|constant|davariable|message|dbvariable|events|
//                       controllerevents|replace

#include "platform/ui/MessageService.h"
#include "platform/ui/QtTranslations.h"
#include "studio/element_dialogs/CDADlg.h"
#include "studio/element_dialogs/CDlgConstant.h"
#include "studio/element_dialogs/CDlgVariableDA.h"
#include "studio/element_dialogs/CEventDictViewDlg.h"
#include "studio/element_dialogs/CFontPage.h"
#include "studio/element_dialogs/CFuncsListDlg.h"
#include "studio/element_dialogs/CMessageProperties.h"
#include "studio/element_dialogs/CNewValue1.h"
#include "studio/element_dialogs/CProcDlg.h"
#include "studio/element_dialogs/CSchemeStyleDlg.h"
#include "studio/element_dialogs/CStylePage.h"
#include "studio/element_dialogs/DialogMessagePickers.h"
#include "studio/element_dialogs/DialogMessageService.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/ShellTexts.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

using namespace studio;

// Stands in for the project's function catalogue with a fixed list held in memory. The refresh and
// setting calls do nothing, so whatever is changed in the list dialog is neither kept nor
// reflected in the catalogue.
class SampleCatalogue : public FunctionListHost {
public:
    SampleCatalogue() {
        CatalogueItem all{nullptr, "...", "Список всех функций", 0, 0, {}};
        CatalogueItem library{nullptr, "Math", "Математические функции", 0, 0, {}};
        // Wraps one function in a group of its own. The group and its single member carry the same
        // names and description, and the second name keys both maps, so two samples with the same
        // second name would collapse into one.
        const auto add = [&](const char* name1, const char* name2, const char* description, int numbering) {
            CatalogueGroup group{name1, name2, description, {}};
            CatalogueFunction member;
            member.Name1 = name1;
            member.Name2 = name2;
            member.Description = description;
            member.IsNumbering = numbering;
            group.Members.emplace(name2, member);
            library.Groups.emplace(CatalogueKey{name2, 2, 1}, group);
        };
        add("Слож", "Add", "Сложение", 0);
        add("Макс", "Max", "Максимум из двух значений", 0);
        add("Таймер", "Timer", "Таймер с задержкой включения", 1);
        // The empty first name gives the list one function that has only its second name to show.
        add("", "Limit", "Ограничение значения", 0);
        // The "..." entry takes a copy of the groups, so this must come after the last add call.
        // Done earlier, the entry for all functions would lack whatever was added later.
        all.Groups = library.Groups;
        items = {all, library, CatalogueItem{nullptr, "Функции проекта", "Пользовательские функции", 0, 0, {}},
                 CatalogueItem{nullptr, "Алгоблоки проекта", "Пользовательские алгоблоки", 0, 0, {}}};
    }
    const std::vector<CatalogueItem>& GetItems() const override { return items; }
    void RefreshProjectItems() override {}
    void SetShowTypedFunctions(int) override {}
    // Reports success without touching the template, so the caller goes on with whatever the
    // template held before the call.
    bool FillCallTemplate(const std::string&, const std::string&, const std::string&, const std::string&, int, int,
                          FunctionCallTemplate&) override {
        return true;
    }
    int ReadShowTypedSetting() const override { return 0; }
    void WriteShowTypedSetting(int) override {}
    std::optional<float> GetPlatformVersion() const override { return 8.0f; }
    int GetTargetVersionId() const override { return 14; }

private:
    std::vector<CatalogueItem> items;
};

int ShowNumbering() {
    CDADlg dialog;
    // The numbers 5, 9 and 12 used in the two arrays have a row in the database list below, while
    // 14 has none, so both situations can be seen.
    dialog.AddArray(0, "Уставки", -555, 3, {"5", "...", "9"});
    dialog.AddArray(1, "Давления", -555, 2, {"12", "14"});
    dialog.SetDatabaseRows(1, {{5, "TI-105", "Т печи", "Зона 1"},
                               {6, "TI-106", "Т печи", "Зона 2"},
                               {9, "TI-109", "Т воды", ""},
                               {12, "PI-012", "Давление", "Вход"}});
    dialog.SetArrayVariables({{"Массив1", 10}});
    return dialog.exec();
}

int ShowFunctions() {
    // Declared ahead of the dialog and so destroyed after it. The dialog is given this object as
    // its host, and GetItems hands out a reference into it.
    SampleCatalogue catalogue;
    CFuncsListDlg dialog(catalogue);
    dialog.SetInitialFunction("Timer", "Math");
    return dialog.exec();
}

int ShowStyle() {
    CSchemeStyleDlg sheet("Стиль схемы");
    // All five items get line settings, but only 0 and 2 get a fill, a size and a font below.
    // Moving between items therefore shows the sheet both with and without those values.
    for (int item : {0, 1, 2, 3, 24}) {
        sheet.GetStylePage().Values()[StylePageValues::LineColor].Store(item, 0x000080);
        sheet.GetStylePage().Values()[StylePageValues::LineThickness].Store(item, 2);
        sheet.GetStylePage().Values()[StylePageValues::LinePattern].Store(item, 0);
    }
    for (int item : {0, 2}) {
        sheet.GetStylePage().Values()[StylePageValues::FillColor].Store(item, 0xE0FFFF);
        sheet.GetStylePage().Values()[StylePageValues::Width].Store(item, 80);
        sheet.GetStylePage().Values()[StylePageValues::Height].Store(item, 40);
        sheet.GetFontPage().Values().Face(FontPageValues::Font::Text).Store(item, "DejaVu Sans");
        sheet.GetFontPage().Values()(FontPageValues::Font::Text, FontPageValues::Size).Store(item, 10);
        // -1 is the mixed state of a style flag, neither on nor off. The first toggle of such a
        // flag gives 1 and the next gives 0.
        sheet.GetFontPage().Values()(FontPageValues::Font::Text, FontPageValues::Bold).Store(item, -1);
    }
    return sheet.exec();
}

int ShowValue() {
    CNewValue1 dialog;
    dialog.SetLabel("Переменная: Уставка1");
    // Type 1 is a real type, so the window takes the caption for real values, and the text is in
    // the six-decimal form the dialog itself writes back.
    dialog.SetValueType(1);
    dialog.SetValueText("12.500000");
    return dialog.exec();
}

int ShowProcedures() {
    // The number beside each name is the procedure's language. Both 16 and 32 occur twice, so a
    // filter by language has something to show and something to hide.
    CProcDlg dialog(true, {{"Насос", 32}, {"Клапан", 16}, {"Регулятор", 16}, {"Счетчик", 32}});
    return dialog.exec();
}

int ShowConstant() {
    CKeyWordsStore keywords;
    // The keywords are filled before the sources and the dialog are built from them. Like the two
    // row lists, they are locals declared above the dialog, so they outlive it.
    keywords.Rebuild(14);
    // The last field separates plain constants from data arrays: rows with 0 carry a type and a
    // value, while the two rows with 1 in the scheme list carry only a name.
    const std::vector<DictionaryRow> project = {{"МаксДавление", "Вещ32", "12.5", 0}, {"Смена", "Цел16", "3", 0}};
    const std::vector<DictionaryRow> scheme = {
        {"Порог", "Цел16", "100", 0}, {"Шаг", "Цел8", "2", 0}, {"Уставки", "", "", 1}, {"Давления", "", "", 1}};
    const ConstantSources sources{project, scheme, keywords};
    CDlgConstant dialog(sources);
    // Names a constant that exists in the scheme list, so the dialog has a row to start on.
    dialog.SetCurrentConstant({"Порог", 2, "Цел"});
    return dialog.exec();
}

int ShowDataArrayVariable() {
    CKeyWordsStore keywords;
    keywords.Rebuild(14);
    debugging::CVariableList registry;
    registry.serverAttributes[0] = {{"---", "0", "Значение"},
                                    {"Л", "1", "Достоверность"},
                                    {"В", "2", "Верхняя граница"},
                                    {"В", "3", "Нижняя граница"}};
    // The fourth field is the size. A non-zero size makes the declaration an array: 16 elements
    // here, 8 in the scheme's list.
    const std::vector<VariableDeclaration> project = {{"Температуры", "Вещ32", "", 16, 0}};
    const std::vector<VariableDeclaration> scheme = {{"Флаги", "Лог", "", 8, 0}};
    const DataArrayVariableSources sources{project, scheme, registry, false, keywords};
    CDlgVariableDA dialog(sources, {});
    // Fills the list of arrays before one of its names is made current below. The current one is
    // the second, so a start on the first entry would be noticed.
    dialog.SetDataArrays({"Уставки", "Давления"});
    dialog.SetCurrentVariable({1, 1, 5, 2, "", "", ""});
    dialog.SetCurrentDataArray("Давления");
    return dialog.exec();
}

// The database variables and dictionaries come from the server a "scada-peer examples/messages/zoz.txt" serves,
// the controller's dictionaries from the example's folder (run from the top of the source tree).
constexpr const char* ControllerFolder = "examples/messages/База";

// Owns everything the database dialogs are given. An instance must outlive the dialog and stay
// where it is, because Settings captures its address and sources is built from its other members.
struct SampleDatabase {
    SampleDatabase() { keywords.Rebuild(14); }

    DbPageSettings Settings() {
        return DbPageSettings{4,
                              ControllerFolder,
                              registry,
                              keywords,
                              [this] {
                                  // Runs only when the settings' owner calls it, so the registry
                                  // is empty until then. Index 0 gets four attributes and index 2
                                  // gets one; the other lists are left as they were.
                                  registry.serverAttributes[0] = {{"---", "0", "Значение"},
                                                                  {"Л", "2", "Достоверность"},
                                                                  {"В", "12", "Верхняя граница"},
                                                                  {"В", "13", "Нижняя граница"}};
                                  registry.serverAttributes[2] = {{"Л", "3", "Исправность"}};
                              },
                              longNames,
                              {},
                              true,
                              {},
                              0,
                              nullptr};
    }

    CKeyWordsStore keywords;
    debugging::CVariableList registry;
    std::array<bool, 5> longNames{};
    std::vector<VariableDeclaration> project;
    SchemeDeclarationLists scheme;
    // Must stay below project, scheme and keywords: members are initialised in the order of
    // declaration, and this one is initialised from those three.
    VariableSources sources{project, scheme, keywords};
};

int ShowMessage() {
    SampleDatabase database;
    DialogMessagePickers pickers(database.sources, database.Settings());
    // These values belong to the class and not to one dialog, so they are set before the dialog is
    // constructed and are in place whenever it reads them.
    CMessageProperties::ProgramValues() = {VariableMessage, 1, "Насосная станция", 5, "Насос %d включен", "ва1"};
    CMessageProperties dialog(pickers, 4);
    // One argument, to agree with the single %d in the message text and the single variable name
    // set above.
    dialog.SetArgCount(1);
    return dialog.exec();
}

int ShowDatabaseVariable() {
    SampleDatabase database;
    CDlgVariable dialog(database.sources, new CDlgVariableDB2(database.Settings()));
    dialog.SetCurrentVariable({1, 1, 2, 12, "", "", ""});
    return dialog.exec();
}

int ShowEvents() {
    CEventDictViewDlg dialog;
    // If the dictionaries cannot be loaded, no window opens and the result is 0, the same number
    // that a cancelled dialog gives.
    return dialog.LoadServerDictionaries(1, 6) ? dialog.exec() : 0;
}

int ShowControllerEvents() {
    CEventDictViewDlg dialog;
    // The folder is a relative path, so a start from another directory ends here with 0 and no
    // window.
    return dialog.LoadControllerDictionaries(ControllerFolder) ? dialog.exec() : 0;
}

int ShowReplace() {
    // Reaches its dialog through the installed message service instead of building it, so it works
    // only after main has called SetMessageService. The name is printed here, and the choice is
    // returned as a number for main to print.
    const ui::NameReplaceAnswer answer =
        ui::GetMessageService().AskNameReplace("1Предел", "Оповещение.dfb", "_1Предел");
    std::printf("%s\n", answer.newName.c_str());
    return static_cast<int>(answer.choice);
}

} // namespace

// Looks the first argument up in a table of dialog names, runs the matching function and prints
// its result. The exit code is 0 whatever the dialog returned, even for a cancelled one; only a
// missing or unknown name gives the usage text and 2.
int main(int argc, char** argv) {
    // Has to come first, since Qt cannot create a widget without an application object.
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    // The service is registered below by address, so it is a local of main and lives until every
    // dialog has returned.
    studio::DialogMessageService messageBoxes(studio::ShellTexts::ApplicationTitle);
    ui::SetMessageService(&messageBoxes);
    // Without an argument the empty string is looked up. It matches no name, so the usage text
    // follows.
    const char* which = argc > 1 ? argv[1] : "";
    // The names here are repeated in the usage text below and in the comment at the top, so a new
    // dialog has to be added in all three places.
    const std::pair<const char*, int (*)()> dialogs[] = {{"numbering", ShowNumbering},
                                                         {"functions", ShowFunctions},
                                                         {"style", ShowStyle},
                                                         {"value", ShowValue},
                                                         {"procedures", ShowProcedures},
                                                         {"constant", ShowConstant},
                                                         {"davariable", ShowDataArrayVariable},
                                                         {"message", ShowMessage},
                                                         {"dbvariable", ShowDatabaseVariable},
                                                         {"events", ShowEvents},
                                                         {"controllerevents", ShowControllerEvents},
                                                         {"replace", ShowReplace}};
    for (const auto& [name, show] : dialogs) {
        if (std::strcmp(which, name) == 0) {
            std::printf("%d\n", show());
            return 0;
        }
    }
    std::fprintf(stderr, "show_element_dialog numbering|functions|style|value|procedures|constant|davariable|message|"
                         "dbvariable|events|controllerevents|replace\n");
    return 2;
}
