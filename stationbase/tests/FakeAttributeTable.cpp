/*
 * Supplies a small attribute table for tests that need attribute types, offsets and names without
 * the real database. Rows lie in a map keyed by kind and attribute number, and each getter goes
 * through one shared lookup that falls back to a neutral value.
 */
#include "stationbase/tests/FakeAttributeTable.h"

namespace stationbase_tests {

// The analog inputs, kind 0x200, have one row of each type: 8, 17, 4, 2 and 11. Several rows of
// the manual inputs share bytes on purpose: offset 29 is the start of the real of attribute 5 and
// of the text of attribute 12, and its bits 0 to 3 are the logicals 14 to 17. The value type in
// byte 27 tells which of them applies.
FakeAttributeTable::FakeAttributeTable() {
    constexpr std::int32_t Manual = 0x600;
    rows = {
        {{0x200, 1}, {"Позиция", 8, 0, 0}},
        {{0x200, 2}, {"Тип датчика", 17, 32, 0}},
        {{0x200, 3}, {"Верхняя граница", 4, 38, 0}},
        {{0x200, 4}, {"Период", 2, 62, 0}},
        {{0x200, 5}, {"Отключен", 11, 107, 3}},
        {{0x500, 1}, {"Позиция", 8, 0, 0}},
        {{0x300, 1}, {"Позиция", 8, 0, 0}},
        {{0x400, 1}, {"Позиция", 8, 0, 0}},
        {{Manual, 1}, {"Позиция", 8, 0, 0}},
        {{Manual, 2}, {"Имя", 8, 9, 0}},
        {{Manual, 3}, {"Назначение", 8, 18, 0}},
        {{Manual, 4}, {"Тип значения", 17, 27, 0}},
        {{Manual, 5}, {"Значение", 4, 29, 0}},
        {{Manual, 6}, {"Нижняя граница", 4, 33, 0}},
        {{Manual, 7}, {"Верхняя граница", 4, 37, 0}},
        {{Manual, 8}, {"Ограничение по нижней границе", 11, 41, 0}},
        {{Manual, 9}, {"Ограничение по верхней границе", 11, 41, 1}},
        {{Manual, 10}, {"Отключен", 11, 28, 0}},
        {{Manual, 11}, {"Недостоверность", 11, 28, 1}},
        {{Manual, 12}, {"Текст", 8, 29, 0}},
        {{Manual, 13}, {"Текст изменен", 11, 46, 0}},
        {{Manual, 14}, {"Логическое значение", 11, 29, 0}},
        {{Manual, 15}, {"Инверсия", 11, 29, 1}},
        {{Manual, 16}, {"Сигнализация при 1", 11, 29, 2}},
        {{Manual, 17}, {"Сигнализация при 0", 11, 29, 3}},
        {{Manual, 18}, {"Имя состояния 0", 17, 30, 0}},
        {{Manual, 19}, {"Имя состояния 1", 17, 31, 0}},
    };
}

// Gives null for an unknown pair. The pointer leads into the map and stays good until that row is
// erased.
const FakeAttributeTable::Row* FakeAttributeTable::Find(std::int32_t kind, std::int32_t number) const {
    const auto found = rows.find({kind, number});
    return found == rows.end() ? nullptr : &found->second;
}

std::int32_t FakeAttributeTable::GetType(std::int32_t kind, std::int32_t number) const {
    const Row* row = Find(kind, number);
    return row ? row->type : 0;
}

std::int32_t FakeAttributeTable::GetOffset(std::int32_t kind, std::int32_t number) const {
    const Row* row = Find(kind, number);
    // An offset of 0 is also a valid answer, as for the first attribute of each kind, so only
    // Exists tells a missing row from one at the start of the record.
    return row ? row->offset : 0;
}

std::int32_t FakeAttributeTable::GetShift(std::int32_t kind, std::int32_t number) const {
    const Row* row = Find(kind, number);
    return row ? row->shift : 0;
}

const char* FakeAttributeTable::GetName(std::int32_t kind, std::int32_t number) const {
    const Row* row = Find(kind, number);
    // The text belongs to the row, so the pointer lasts only while that row and its name stay
    // unchanged.
    return row ? row->name.c_str() : "";
}

} // namespace stationbase_tests
