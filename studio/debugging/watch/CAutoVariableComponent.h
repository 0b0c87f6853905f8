#pragma once
// The automatic-variables pane: three fixed tabs, "авто", "лок" and "глоб", whose names the debugger offers
// afresh at every refresh. Nothing of it is kept in the project file.

#include "studio/debugging/watch/CVariableComponent.h"

namespace studio {

namespace AutoPaneRequests {
inline constexpr std::uint32_t RefreshValues = 0x60000001; // std::int32_t force flag
inline constexpr std::uint32_t RefreshNames = 0x60000002;
inline constexpr std::uint32_t SaveLayout = 0x60000003;
inline constexpr std::uint32_t StoreGridNames = 0x60000004;
} // namespace AutoPaneRequests

class CAutoVariableComponent : public CVariableComponent {
    Q_OBJECT
public:
    using CVariableComponent::CVariableComponent;

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    void CreateTabs();
    // Refuses a label an existing tab has.
    bool AddTab(const std::string& name, int position) override;
    // Fills the three tabs from the debugger: automatic, global, then local variables.
    bool RefreshAll();

protected:
    std::unique_ptr<CVariableDoc> MakeDocument() override;
    CVariableView* MakeView(CVariableDoc& document) override;
    void contextMenuEvent(QContextMenuEvent*) override {}
};

} // namespace studio
