#pragma once
// Text operands located at every access: a text field of a record (no length word) or a local string
// (with its StringValue head). Assign cuts the text at capacity - 1 bytes and terminates it there.

#include "probe/interpreter/OperandBase.h"

#include <string_view>

namespace interpreter {

class SimpleStringOperand {
public:
    // `changed`: the server-database record's changed flag, set by every assignment; null elsewhere.
    SimpleStringOperand(std::uint32_t capacity, char* text, std::uint32_t* changed = nullptr)
        : capacity_(capacity), text_(text), changed_(changed) {}
    virtual ~SimpleStringOperand() = default;

    virtual const char* GetText() { return text_; }
    virtual void Assign(std::string_view text);
    // The text up to its zero byte, never beyond the capacity.
    std::string_view View();

protected:
    std::uint32_t capacity_;
    char* text_;
    std::uint32_t* changed_;
};

class IndexedStringOperand : public SimpleStringOperand {
public:
    IndexedStringOperand(std::uint32_t capacity, const IndexedElement& element)
        : SimpleStringOperand(capacity, nullptr), element_(element) {}
    const char* GetText() override;
    void Assign(std::string_view text) override;

private:
    IndexedElement element_;
};

class IndexedTamoStringOperand : public SimpleStringOperand {
public:
    // `firstChanged`: the changed flag of row 0 when assignments are written back to the server, else null.
    IndexedTamoStringOperand(std::uint32_t capacity, const IndexedRow& row, std::uint32_t* firstChanged = nullptr)
        : SimpleStringOperand(capacity, nullptr, firstChanged), row_(row) {}
    const char* GetText() override;
    void Assign(std::string_view text) override;

private:
    IndexedRow row_;
};

// A string of the program's data area: `head` is its StringValue head, `capacity` the room after it.
class LocalStringOperand : public SimpleStringOperand {
public:
    LocalStringOperand(std::uint8_t* head, std::uint32_t capacity)
        : SimpleStringOperand(capacity, reinterpret_cast<char*>(head) + 8), head_(head) {}
    void Assign(std::string_view text) override;

private:
    std::uint8_t* head_;
};

} // namespace interpreter
