#pragma once
// What one click of an insert mode places; the text is a comment's text or a data array's name. The insert
// dialogs fill a list of these, one entry per click.

#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDValueElement.h"
#include "studio/fbd_model/FunctionCallTemplate.h"

#include <deque>
#include <string>
#include <variant>

namespace studio {

using FbdInsertData = std::variant<std::monostate, FunctionCallTemplate, CFBDElemVariable::Parameters,
                                   CFBDElemVariableDA::Parameters, CFBDValueElement::Parameters, std::string,
                                   CFBDElemProcedureCall::Parameters, CFBDElemMessage::Parameters>;
using FbdInsertEntries = std::deque<FbdInsertData>;

} // namespace studio
