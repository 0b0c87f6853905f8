#pragma once
// The output window: four read-only tabs (translation, debugging, search, journal) addressed by a set of tab
// flags. Texts come from the shell's output functions and, from any thread, through the mediator.

#include "studio/shell/COutputViewLocated.h"
#include "studio/shell/OutputMessages.h"
#include "studio/shell/mediator/MAbonent.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

class QTabWidget;

namespace studio {

class COutputComponent : public QWidget, public mediator::MAbonent {
    Q_OBJECT
public:
    enum TabFlag : std::int32_t { Translation = 1, Debugging = 2, Find = 4, Journal = 8 };

    static constexpr std::uint32_t ClearMessage = OutputMessages::Clear;
    static constexpr std::uint32_t AddTextMessage = OutputMessages::AddText;
    using AddTextPayload = OutputMessages::AddTextPayload;

    // Subscribes to the process's mediator on the constructing thread.
    explicit COutputComponent(QWidget* parent = nullptr);
    ~COutputComponent() override;

    std::int32_t SetAppendMode(std::int32_t flags);
    std::int32_t ResetAppendMode(std::int32_t flags);
    bool IsAppendMode() const { return appendMode_ != 0; }
    void ClearTabs(std::int32_t flags);
    void AddText(const std::string& text, std::int32_t flags);
    // The window keeps the record when a line is added.
    void AddLocatedText(const std::string& text, std::int32_t flags, const std::string& file,
                        std::unique_ptr<CErrorInfo> record);

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    int GetActiveTab() const;
    QTabWidget* GetTabWindow() const { return tabs_; }
    COutputViewMain* GetTranslationView() const { return translation_; }
    COutputViewRolling* GetDebugView() const { return debug_; }
    COutputViewFind* GetFindView() const { return find_; }
    COutputViewRolling* GetJournalView() const { return journal_; }

private:
    // Activates the tab of the first flag set (the translation tab for none); -1 when no flag is set.
    int SelectTab(std::int32_t flags);
    void ClearTranslationUnlessAppending();

    COutputViewMain* translation_;
    COutputViewRolling* debug_;
    COutputViewFind* find_;
    COutputViewRolling* journal_;
    QTabWidget* tabs_;
    std::int32_t appendMode_ = 0;
};

} // namespace studio
