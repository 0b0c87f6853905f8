#pragma once
// The kinds of module the "Создать..." dialog offers and the checks its "OK" runs on the typed name, apart from
// any window so that the rules are tested on their own.

#include "platform/ui/MessageService.h"
#include "studio/shell/DocumentKind.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace studio {

struct ModuleKind {
    const char* text;
    int icon;
    const char* extension;
    int language;
    int unitKind;
    const char* pictogram;
};

// In list order; the project manager maps the index to a language and a unit kind.
std::span<const ModuleKind> ModuleKinds();
// ".lg" for the text-program kind, ".dfb" for every other index.
const char* ModuleKindExtension(int kind);

// A name the dialog refuses: the message box to show and whether the focus goes back to the name field.
struct NameRefusal {
    std::string text;
    std::string caption;
    ui::MessageIcon icon;
    bool focusName;
};

void ShowRefusal(const NameRefusal& refusal);

struct NewModuleNameResult {
    // The file name with the kind's extension; empty when refused.
    std::string fileName;
    std::optional<NameRefusal> refusal;
};

// The checks in the dialog's order: empty, longer than 79 characters, an extension other than the kind's
// (the name is lower-cased when the user typed one), characters a file name may not hold, and no item of the
// list marked (`kindMarked`).
NewModuleNameResult CheckNewModuleName(std::string_view typedName, int kind, bool kindMarked = true);

} // namespace studio
