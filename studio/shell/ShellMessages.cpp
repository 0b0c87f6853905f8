/*
 * Turns string ids and combined message-box types into calls of the message service.
 * ShowResourceMessage loads the text and the caption from the string table, while IconOf and
 * ButtonsOf each decode their own part of the type.
 */
#include "studio/shell/ShellMessages.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/ShellStringTable.h"

namespace studio {

namespace {

ui::MessageIcon IconOf(std::uint32_t type) {
    // The icon is compared as a whole field, not bit by bit, since 0x30 contains the bits of both
    // 0x10 and 0x20. A type of 0x24 gives the question icon here and the Yes and No buttons below.
    switch (type & 0xF0) {
    case MessageBoxType::IconError:
        return ui::MessageIcon::Error;
    case MessageBoxType::IconQuestion:
        return ui::MessageIcon::Question;
    case MessageBoxType::IconExclamation:
        return ui::MessageIcon::Exclamation;
    case MessageBoxType::IconInformation:
        return ui::MessageIcon::Information;
    default:
        return ui::MessageIcon::None;
    }
}

// Button sets the boxes do not offer (abort/retry/ignore, retry/cancel) are asked as OK and Cancel.
ui::MessageButtons ButtonsOf(std::uint32_t type) {
    switch (type & 0x0F) {
    case MessageBoxType::Ok:
        return ui::MessageButtons::Ok;
    case MessageBoxType::YesNoCancel:
        return ui::MessageButtons::YesNoCancel;
    case MessageBoxType::YesNo:
        return ui::MessageButtons::YesNo;
    default:
        return ui::MessageButtons::OkCancel;
    }
}

} // namespace

const std::string& LoadShellString(std::uint32_t id) {
    return GetShellStringTable().Load(id);
}

int ShowResourceMessage(std::uint32_t id, std::uint32_t type) {
    const ui::MessageAnswer answer = ui::GetMessageService().Show(
        LoadShellString(id), LoadShellString(ShellStrings::MessageCaption), IconOf(type), ButtonsOf(type));
    // The answer's enum value is returned unchanged, so its numbers are the codes callers compare
    // with.
    return static_cast<int>(answer);
}

} // namespace studio
