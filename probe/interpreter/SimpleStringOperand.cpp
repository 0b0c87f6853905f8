/*
 * Reads and writes text operands, finding the target at each access through a stored pointer, an
 * element lookup or a row lookup. Writes share AssignTerminatedText for the cutting, and the
 * callers add a changed flag or a local string's head.
 */
#include "probe/interpreter/SimpleStringOperand.h"

#include "platform/win/LittleEndian.h"
#include "probe/interpreter/StringValue.h"

#include <cstring>

namespace interpreter {

void SimpleStringOperand::Assign(std::string_view text) {
    AssignTerminatedText(text_, capacity_, text);
    if (changed_ != nullptr) {
        *changed_ = 1;
    }
}

std::string_view SimpleStringOperand::View() {
    const char* text = GetText();
    return {text, strnlen(text, capacity_)};
}

const char* IndexedStringOperand::GetText() {
    return reinterpret_cast<const char*>(element_.Locate());
}

void IndexedStringOperand::Assign(std::string_view text) {
    AssignTerminatedText(reinterpret_cast<char*>(element_.Locate()), capacity_, text);
}

const char* IndexedTamoStringOperand::GetText() {
    const long row = row_.Row();
    return reinterpret_cast<const char*>(row < 0 ? row_.Scratch() : row_.At(row));
}

void IndexedTamoStringOperand::Assign(std::string_view text) {
    const long row = row_.Row();
    // With a negative row the assignment is dropped and no flag is set, though GetText still reads
    // the scratch area.
    if (row < 0) {
        return;
    }
    AssignTerminatedText(reinterpret_cast<char*>(row_.At(row)), capacity_, text);
    if (changed_ != nullptr) {
        // Flags lie one per row from row 0, so row 3 sets the fourth.
        changed_[row] = 1;
    }
}

void LocalStringOperand::Assign(std::string_view text) {
    win::StoreLittleEndian(head_, capacity_);
    win::StoreLittleEndian(head_ + 4, AssignTerminatedText(text_, capacity_, text));
}

} // namespace interpreter
