#pragma once
// The variable a message element binds to, named by the prefix of its database table and its number ("ва12"),
// and the text of an event read from a controller's dictionary.

#include <string>
#include <string_view>

namespace studio {

// How a typed variable name fails, if it does.
enum class BindingNameCheck { Accepted, Malformed, NumberMissing, NumberOutOfRange };

// An empty name is accepted (the message binds to nothing). Otherwise the first two letters must be one of the
// table prefixes "ва", "ав", "вд", "дв", "рв" in either case, then digits only, of value 1..32767.
BindingNameCheck CheckBindingName(std::string_view name);
// The message shown for a failed check; empty for an accepted name.
std::string BindingNameCheckText(BindingNameCheck check);

// The name of variable `number` of the database table `group` (1 to 5); empty for another group.
std::string BindingName(int group, int number);

// An event text of a controller dictionary (OEM 866) as the program's text.
std::string ControllerEventText(std::string_view oem);

} // namespace studio
