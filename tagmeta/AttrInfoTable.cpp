/*
 * Keeps attribute records in a map of maps, by variable kind and then by attribute number, and
 * answers lookups from it. Load runs a reader that fills the maps through Put. The getters go
 * through Find, so one place decides what counts as absent.
 */
#include "tagmeta/AttrInfoTable.h"

#include <exception>

namespace tagmeta {

void AttrInfoTable::Load(const std::function<void()>& read) {
    try {
        read();
        loaded_ = true;
    } catch (const std::exception&) {
        kinds_.clear();
        loaded_ = false;
    }
}

void AttrInfoTable::Put(std::int32_t kind, std::int32_t number, AttrInfoRecord record) {
    // operator[] makes the kind's inner map on its first record, and assigning lets a later record
    // replace an earlier one.
    kinds_[kind][number] = std::move(record);
}

const AttrInfoRecord* AttrInfoTable::Find(std::int32_t kind, std::int32_t number) const {
    // find, unlike operator[], adds no empty kind for a number merely asked about.
    const auto attributes = kinds_.find(kind);
    if (attributes == kinds_.end()) {
        return nullptr;
    }
    const auto record = attributes->second.find(number);
    return record == attributes->second.end() ? nullptr : &record->second;
}

std::int32_t AttrInfoTable::Field(std::int32_t kind, std::int32_t number, std::int32_t AttrInfoRecord::*field) const {
    const AttrInfoRecord* record = Find(kind, number);
    return record ? record->*field : 0;
}

bool AttrInfoTable::Exists(std::int32_t kind, std::int32_t number) const {
    return Find(kind, number) != nullptr;
}

std::int32_t AttrInfoTable::GetType(std::int32_t kind, std::int32_t number) const {
    return Field(kind, number, &AttrInfoRecord::Type);
}

const char* AttrInfoTable::GetName(std::int32_t kind, std::int32_t number) const {
    const AttrInfoRecord* record = Find(kind, number);
    // The pointer leads into the stored record, so it is good only while the table lives and the
    // record is not replaced.
    return record ? record->Name.c_str() : "";
}

} // namespace tagmeta
