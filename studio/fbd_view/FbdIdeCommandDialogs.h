#pragma once
// The dialogs of the diagram view's commands in the IDE, over the document: what each insert dialog chose is kept
// here as the pending data of its kind until the click that inserts takes it.

#include "studio/element_dialogs/VariableChoice.h"
#include "studio/fbd_view/FbdCommandDialogs.h"

#include <string>
#include <vector>

class QWidget;

namespace studio {

class CFBDEditorDoc;

struct FbdPendingExpression {
    std::string text;
    int resultType = 0;
};

// What the insert dialogs chose, in the order they gave it.
struct FbdPendingInsertion {
    std::vector<ElementPropertiesData> variables;
    std::vector<FbdPendingExpression> expressions;
    std::string dataArrayName;
};

class FbdIdeCommandDialogs final : public FbdCommandDialogs {
public:
    // The document must outlive this; the dialogs open over the parent.
    FbdIdeCommandDialogs(CFBDEditorDoc& document, QWidget* parent) : document_(document), parent_(parent) {}

    bool ChooseForInsertion(std::uint32_t command) override;
    bool ChooseDataArrayVariables(const std::vector<std::string>& dataArrays) override;
    void EditElement(CFBDElement& element) override;
    void EnterValue(CFBDElement& element) override;
    void EditSchemeStyle() override;

    FbdPendingInsertion& Pending() { return pending_; }

private:
    bool ChooseVariables();
    bool WriteExpression();
    bool NameDataArray();

    CFBDEditorDoc& document_;
    QWidget* parent_;
    FbdPendingInsertion pending_;
};

} // namespace studio
