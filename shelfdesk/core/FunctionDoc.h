#pragma once
// A function of a library with its arguments and results, in the order of the library object.

#include "interfaces/IVLFunction.h"
#include "platform/com/ComPtr.h"
#include "shelfdesk/core/DocBase.h"
#include "shelfdesk/core/FuncArg.h"
#include "shelfdesk/core/FuncRet.h"
#include "shelfdesk/core/ValueCopies.h"

#include <memory>
#include <vector>

namespace shelfdesk {

class FunctionDoc : public DocBase {
public:
    explicit FunctionDoc(com::ComPtr<IVLFunction> function);

    void SetModified(bool modified) override;
    bool IsModified() const override;

    // Only system functions keep a number: another reads 0 and ignores a new one (but counts as changed).
    std::uint32_t GetNumber() const;
    void SetNumber(std::uint32_t number);
    std::string GetName1() const;
    void SetName1(const std::string& name);
    std::string GetName2() const;
    void SetName2(const std::string& name);
    std::string GetDescription() const;
    void SetDescription(const std::string& description);
    std::string GetExecuteName() const;
    void SetExecuteName(const std::string& name);
    bool IsNumbering() const;
    void SetNumbering(bool value);
    bool IsArgsCountIndefinite() const;
    void SetArgsCountIndefinite(bool value);
    bool IsRetsCountIndefinite() const;
    void SetRetsCountIndefinite(bool value);
    bool IsSystem() const;

    std::size_t GetArgCount() const { return args_.size(); }
    std::size_t GetRetCount() const { return rets_.size(); }
    // 1-based positions.
    FuncArg& GetArg(std::size_t position) const { return *args_.at(position - 1); }
    FuncRet& GetRet(std::size_t position) const { return *rets_.at(position - 1); }
    // The new count; the new one is the last.
    std::size_t InsertArg();
    std::size_t InsertRet();
    // 0-based positions.
    void RemoveArg(std::size_t index);
    void RemoveRet(std::size_t index);

    // "Name1(Name2)", or the one name that is set.
    std::string GetDisplayName() const;
    // Name2, else Name1, lower-cased: the key the lists are sorted by.
    std::string GetSortKey() const;
    static bool SortLess(const FunctionDoc& left, const FunctionDoc& right);

    // The binding kind as the record keeps it (the library moves it between its tables).
    int GetBindType() const { return bindType_; }
    void StoreBindType(int bindType) { bindType_ = bindType; }

    // Fills the function from a copy; the binding kind becomes 0.
    void Assign(const FunctionData& data);
    FunctionData GetData() const;

    IVLFunction* GetObject() const { return function_.Get(); }

private:
    com::ComPtr<IVLFunction> function_;
    int bindType_ = 0;
    std::vector<std::unique_ptr<FuncArg>> args_;
    std::vector<std::unique_ptr<FuncRet>> rets_;
};

} // namespace shelfdesk
