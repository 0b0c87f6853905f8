#pragma once
// "Выбор события": a dictionary of events and one event of it, from the SCADA server's dictionaries or from the
// ".dic" files of the project's controller database. The same object, never shown, checks that a dictionary and
// an event exist. The dictionary position and the two numbers chosen last are kept for the program's run, so that
// the next opening starts on them unless the caller gives other numbers.

#include "studio/element_dialogs/EventDictionaries.h"

#include <QDialog>

class QTableView;

namespace studio {

class DictionaryListModel;
class EventListModel;

class CEventDictViewDlg : public QDialog {
public:
    // The values kept between openings.
    struct ProgramValues {
        int dictIndex = -1;
        int dictNumber = 0;
        int eventNumber = 0;
    };
    static ProgramValues& Remembered();

    explicit CEventDictViewDlg(QWidget* parent = nullptr);
    ~CEventDictViewDlg() override;

    // Each load says why it failed and gives false; the dialog is run only after a load that succeeded.
    bool LoadServerDictionaries();
    bool LoadServerDictionaries(int dictNumber, int eventNumber);
    bool LoadControllerDictionaries(const std::string& folder);
    bool LoadControllerDictionaries(const std::string& folder, int dictNumber, int eventNumber);
    // The event of the numbers; false after the message that says what is missing.
    bool CheckServerEvent(int dictNumber, int eventNumber, MessageEvent& found);
    bool CheckControllerEvent(const std::string& folder, int dictNumber, int eventNumber, MessageEvent& found);

    int exec() override;
    void accept() override;

    int GetDictionaryNumber() const { return Remembered().dictNumber; }
    int GetEventNumber() const { return Remembered().eventNumber; }
    const std::string& GetDictionaryName() const { return dictName_; }
    // A controller's event text in its OEM code page.
    const std::string& GetEventText() const { return eventText_; }
    int GetArgumentCount() const { return argCount_; }

    QTableView* GetDictionaryList() const { return dictList_; }
    QTableView* GetEventList() const { return eventList_; }

private:
    bool Check(std::unique_ptr<EventDictionaries> dictionaries, const char* unreadableText, int dictNumber,
               int eventNumber, MessageEvent& found);
    void ChooseDictionary(int row);
    void SortEvents(int column);
    void HeaderClicked(int column);
    static void Select(QTableView* list, int row);

    std::unique_ptr<EventDictionaries> dictionaries_;
    int eventRow_ = -1;
    std::vector<unsigned> eventOrder_;
    int sortColumn_ = 0;
    int lastDictItem_ = -2;
    std::string dictName_;
    std::string eventText_;
    int argCount_ = 0;
    QTableView* dictList_;
    QTableView* eventList_;
    DictionaryListModel* dictModel_;
    EventListModel* eventModel_;
};

} // namespace studio
