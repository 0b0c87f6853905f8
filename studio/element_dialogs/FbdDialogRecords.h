#pragma once
// What the element dialogs exchange with the diagram's elements: the records a dialog returns taken as the
// parameters of an element, and an element's present content as the record its dialog starts from.

#include "studio/element_dialogs/CMessageProperties.h"
#include "studio/element_dialogs/ConstantChoice.h"
#include "studio/element_dialogs/DataArrayEntries.h"
#include "studio/element_dialogs/DataArrayVariableChoice.h"
#include "studio/element_dialogs/ProcedureChoice.h"
#include "studio/element_dialogs/VariableChoice.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDValueElement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

CFBDElemVariable::Parameters VariableParameters(const ElementPropertiesData& chosen);
// What the picker starts on, by the variable's pattern; typeText names the value type of an intermediate one.
VariableItem VariableItemOf(const CFBDElemVariable::Parameters& variable, const std::string& typeText);

// The kind of the choice is the element's pattern, so that a database variable shows as "АВ[Д1].а4" and an
// intermediate one as "ПЛ[Д1]".
CFBDElemVariableDA::Parameters VariableDAParameters(const ConstantPropertiesData& chosen);
// What the data-array variable picker starts on, by the element's pattern.
VariableItem VariableItemOf(const CFBDElemVariableDA::Parameters& variable);

// The numbering dialog's entries of a data array: its variable numbers as unsigned decimals.
DataArrayEntries DataArrayEntriesOf(const CFBDElemDataArray& array);
// The numbers the numbering dialog gives back, as C's atoi would read them but clamped to 32 bits: leading blanks
// and a sign allowed, reading stops at the first other character, 0 when no digit comes first.
std::vector<std::int32_t> ReadDataArrayNumbers(const std::vector<std::string>& texts);

// The picker tells no value: the constant's value is read from its declaration when the program is translated.
CFBDValueElement::Parameters ConstantParameters(const ElementDialogName& chosen);

// A dictionary message takes the kept values and the dialog's parameter count; a text message its text alone.
CFBDElemMessage::Parameters MessageParameters(const MessageValues& values, int argCount, const std::string& text);
// The kept values take the message's type, and a dictionary message's dictionary, event and binding; the text of
// a text message goes to the dialog itself.
void PresetMessageValues(MessageValues& values, const CFBDElemMessage::Parameters& message);

// The language code of the procedure chosen, 16 a diagram and 32 a text, gives the call type; a new call is a
// diagram's.
CFBDElemProcedureCall::Parameters ProcedureParameters(const std::string& name, int languageCode);

} // namespace studio
