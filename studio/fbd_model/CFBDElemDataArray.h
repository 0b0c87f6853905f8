#pragma once
// A data array: a named list of variable numbers, by which the variables indexed by it and the loops over it
// run. Each entry is a row of its own table, which the storage reads and writes.

#include "studio/fbd_model/CFBDTextElement.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace studio {

class CFBDElemDataArray final : public CFBDTextElement {
public:
    struct Entry {
        // The entry's row; 0 for an entry that has none yet.
        int32_t rowId = 0;
        // 1-based position.
        int32_t number = 0;
        int32_t variableNumber = 0;

        bool operator==(const Entry&) const = default;
    };

    CFBDElemDataArray(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    // The copy's entries get rows of their own.
    CFBDElemDataArray(const fbdformat::FbdRecord& style, const CFBDElemDataArray& source);
    CFBDElemDataArray(NewElement, const fbdformat::FbdRecord& style, std::string name);
    CFBDElemDataArray(const CFBDElemDataArray&) = delete;
    static std::unique_ptr<CFBDElemDataArray> CreateNew(const fbdformat::FbdRecord& style, std::string name);

    void Accept(CFBDSchemeVisitor& visitor) override;
    // The name.
    std::string GetText() const override;

    // Appends the entry of an FbdElementDataArrayNumber row; the storage sorts once it has added them all.
    bool AddNumberRow(const fbdformat::FbdRecord& row);
    void SortNumbers();
    // The variable numbers in list order; false, with nothing written, when the count is not the list's.
    bool GetNumbers(std::span<int32_t> values) const;
    // Entry i gets number i + 1 and the value, keeping its row; missing entries are appended without rows and
    // those beyond the values removed.
    bool SetNumbers(std::span<const int32_t> values);
    const std::vector<Entry>& GetEntries() const { return entries_; }
    // The storage gives an entry without a row the row it added for it.
    void SetEntryRow(std::size_t index, int32_t rowId) { entries_.at(index).rowId = rowId; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetValueText() const { return valueText_; }
    void SetValueText(std::string text) { valueText_ = std::move(text); }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;

private:
    std::string name_;
    std::vector<Entry> entries_;
    std::string valueText_;
};

} // namespace studio
