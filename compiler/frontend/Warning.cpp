/*
 * Builds warnings from ready text or from the table text of an id, and counts them in the active
 * translation as they are built.
 */
#include "compiler/frontend/Warning.h"

#include "compiler/frontend/MessageTable.h"
#include "compiler/frontend/TranslationContext.h"

namespace frontend {

namespace {

void CountWarning() {
    // Without an active translation the warning is built but not counted.
    if (TranslationContext* context = TranslationContext::Active()) {
        context->CountWarning();
    }
}

} // namespace

Warning::Warning(std::string readyText, int pos1, int pos2)
    : Message(MessageId::ReadyTextWarning, pos1, pos2, std::move(readyText)) {
    CountWarning();
}

Warning::Warning(MessageId id, int pos1, int pos2, const MessageArguments& arguments)
    : Message(id, pos1, pos2, MessageTable::Format(id, arguments)) {
    CountWarning();
}

} // namespace frontend
