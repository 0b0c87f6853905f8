/*
 * Builds a four-tab output widget and routes texts to its tabs by a set of flags. Texts and clear
 * requests arrive by direct call or as mediator messages, which end in the same AddText and
 * ClearTabs. SelectTab turns the flags into an index by table order and the add methods switch on
 * that index, so the table, the view array in the constructor and the case labels must keep one
 * order. Append mode concerns the translation tab alone.
 */
#include "studio/shell/COutputComponent.h"

#include "platform/ui/Pictograms.h"
#include "studio/shell/COutputTabWindow.h"
#include "studio/shell/mediator/Mediator.h"

#include <QFont>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

namespace {

// The tabs in flag order, with their labels as the users know them (spaces included).
struct TabRow {
    std::int32_t flag;
    const char* label;
    bool monospace;
    const char* pictogram;
};
constexpr TabRow Tabs[] = {
    {COutputComponent::Translation, "       Трансляция        ", true, "output-translation"},
    {COutputComponent::Debugging, "     Отладка      ", true, "output-debugging"},
    {COutputComponent::Find, "    Поиск    ", false, "output-find"},
    {COutputComponent::Journal, "    Роллинг    ", true, "output-journal"},
};

// A font without a family falls to the system's first font, a serif one on many desktops: the proportional tab
// keeps the interface's own family.
void SetViewFont(QWidget& view, bool monospace) {
    QFont font = monospace ? QFont(QStringLiteral("Courier New")) : view.font();
    font.setPointSize(10);
    if (monospace) {
        // Asks Qt for another fixed-pitch face where Courier New is not installed.
        font.setStyleHint(QFont::Monospace);
    }
    view.setFont(font);
}

} // namespace

COutputComponent::COutputComponent(QWidget* parent)
    : QWidget(parent), translation_(new COutputViewMain), debug_(new COutputViewRolling), find_(new COutputViewFind),
      journal_(new COutputViewRolling), tabs_(new COutputTabWindow(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setTabPosition(QTabWidget::South);
    // Paired with Tabs by index. The views are made without a parent; addTab hands them to the tab
    // window, which then owns them.
    QWidget* views[] = {translation_, debug_, find_, journal_};
    for (std::size_t i = 0; i < std::size(Tabs); ++i) {
        SetViewFont(*views[i], Tabs[i].monospace);
        tabs_->addTab(views[i], ui::Pictogram(QString::fromUtf8(Tabs[i].pictogram)), QString::fromUtf8(Tabs[i].label));
    }
    tabs_->setCurrentIndex(0);
    // Subscribing comes last, so a message finds the views and tabs already built.
    mediator::Mediator::Instance().Subscribe(*this);
}

COutputComponent::~COutputComponent() {
    if (GetMediator() != nullptr) {
        GetMediator()->Unsubscribe(*this);
    }
}

// Only the Translation bit counts: flags 3 turn the mode on and return 1, flags 2 change nothing
// and return 0.
std::int32_t COutputComponent::SetAppendMode(std::int32_t flags) {
    if (flags & Translation) {
        appendMode_ = 1;
    }
    return flags & Translation;
}

std::int32_t COutputComponent::ResetAppendMode(std::int32_t flags) {
    if (flags & Translation) {
        appendMode_ = 0;
    }
    return flags & Translation;
}

// Each bit is tested by itself, so flags 5 empty both the translation and the search tab. Each of
// these two pauses 70 ms in its Clear, 140 ms together.
void COutputComponent::ClearTabs(std::int32_t flags) {
    if (flags & Translation) {
        translation_->Clear();
    }
    if (flags & Debugging) {
        debug_->Clear();
    }
    if (flags & Find) {
        find_->Clear();
    }
    if (flags & Journal) {
        journal_->Clear();
    }
}

// With several flags the first table row wins: flags 6 give index 1, the debugging tab.
int COutputComponent::SelectTab(std::int32_t flags) {
    for (int index = 0; index < static_cast<int>(std::size(Tabs)); ++index) {
        if (flags & Tabs[index].flag) {
            tabs_->setCurrentIndex(index);
            return index;
        }
    }
    tabs_->setCurrentIndex(0);
    return -1;
}

int COutputComponent::GetActiveTab() const {
    return tabs_->currentIndex();
}

// With append mode off, two messages in a row leave only the second one in the tab.
void COutputComponent::ClearTranslationUnlessAppending() {
    if (appendMode_ == 0) {
        translation_->Clear();
    }
}

// Without a known flag SelectTab returns -1: the translation tab comes to the front, but no text
// is added.
void COutputComponent::AddText(const std::string& text, std::int32_t flags) {
    switch (SelectTab(flags)) {
    case 0:
        ClearTranslationUnlessAppending();
        translation_->AddLine(text);
        break;
    case 1:
        debug_->AppendLine(text);
        break;
    case 2:
        find_->AddLine(text);
        break;
    case 3:
        journal_->AppendLine(text);
        break;
    default:
        break;
    }
}

void COutputComponent::AddLocatedText(const std::string& text, std::int32_t flags, const std::string& file,
                                      std::unique_ptr<CErrorInfo> record) {
    switch (SelectTab(flags)) {
    case 0:
        ClearTranslationUnlessAppending();
        translation_->AddLocatedLine(text, file, std::move(record));
        break;
    case 2:
        find_->AddLocatedLine(text, file, std::move(record));
        break;
    // The debugging and journal views keep no places, so for them the tab is switched, nothing is
    // added and the record is destroyed on return.
    default:
        break;
    }
}

// The code decides how data is read: a clear message must point to the flag set, a text message to
// an AddTextPayload, whose null text counts as an empty line.
bool COutputComponent::OnMediatorMessage(mediator::MediatorMessage& message) {
    if (message.code == ClearMessage) {
        ClearTabs(*static_cast<const std::int32_t*>(message.data));
        return true;
    }
    if (message.code == AddTextMessage) {
        const auto* payload = static_cast<const AddTextPayload*>(message.data);
        AddText(payload->text != nullptr ? payload->text : "", payload->flags);
        return true;
    }
    return false;
}

} // namespace studio
