#pragma once
// What the two attribute tables share: per variable kind, per attribute number, one record read from the
// attribute databases, and whether reading them succeeded. A kind or number that no database row named is absent,
// and every getter then answers 0 (the empty text for the name).

#include "interfaces/VarAttrInfo.h"
#include "tagmeta/AttrInfoRecord.h"

#include <cstdint>
#include <functional>
#include <map>

namespace tagmeta {

class AttrInfoTable : public VLTagMeta {
public:
    bool IsLoaded() const { return loaded_; }

    bool Exists(std::int32_t kind, std::int32_t number) const override;
    std::int32_t GetType(std::int32_t kind, std::int32_t number) const override;
    const char* GetName(std::int32_t kind, std::int32_t number) const override;
    // Null when absent.
    virtual const AttrInfoRecord* Find(std::int32_t kind, std::int32_t number) const;

protected:
    // Runs `read`; any exception out of it leaves the table not loaded and empty: a table is all or nothing.
    void Load(const std::function<void()>& read);
    // A number that repeats within a kind keeps the later record.
    void Put(std::int32_t kind, std::int32_t number, AttrInfoRecord record);
    // The field of the attribute's record, 0 when absent.
    std::int32_t Field(std::int32_t kind, std::int32_t number, std::int32_t AttrInfoRecord::*field) const;

private:
    std::map<std::int32_t, std::map<std::int32_t, AttrInfoRecord>> kinds_;
    bool loaded_ = false;
};

} // namespace tagmeta
