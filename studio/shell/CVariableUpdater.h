#pragma once
// The online-value updater: one subscriber of the mediator on the debugger thread that keeps a record per
// watched variable name, reads the values through the debug manager's value requests and writes values the
// user enters. The watch panes reach it with the requests below; the diagram elements' requests (0x50000001,
// 0x50000003) come with the diagram editor.

#include "common/VariableReference.h"
#include "platform/com/Variant.h"
#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mediator {
class Mediator;
}

namespace studio {

namespace VariableUpdaterRequests {
inline constexpr std::uint32_t RefreshAll = 0x50000004;
inline constexpr std::uint32_t ClearAll = 0x50000005;
inline constexpr std::uint32_t QueryWatch = 0x50000007;
inline constexpr std::uint32_t AddWatch = 0x50000008;
inline constexpr std::uint32_t WriteValue = 0x50000009;
} // namespace VariableUpdaterRequests

// The data of QueryWatch and AddWatch; AddWatch reads only the name.
struct WatchValueQuery {
    std::string name;
    com::Variant value;
    std::int32_t found = 0;
    std::int32_t indexValue = 0;
};

// The data of WriteValue.
struct WatchValueWrite {
    std::string name;
    com::Variant value;
};

struct OnlineValueRecord {
    std::string name;
    common::VariableReference reference;
    std::int32_t indexValue = 0; // the index the last read used, for indexes given by a variable
    com::Variant value;
};

class CVariableUpdater : public mediator::MAbonent {
public:
    // The updater of the process, made and subscribed on the thread of the first call; it lives until the
    // process ends.
    static CVariableUpdater& GetInstance();

    // Subscribes with the mediator on the calling thread.
    explicit CVariableUpdater(mediator::Mediator& mediator);
    ~CVariableUpdater() override;

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    const std::map<std::string, OnlineValueRecord>& GetRecords() const { return records_; }
    std::int32_t GetShowPositions() const { return showPositions_; }

private:
    const com::Variant& ReadValue(OnlineValueRecord& record);
    bool Write(const WatchValueWrite& write);
    // Sends a value request to the debug manager; a read's answer is the value returned.
    template <typename Request> com::Variant Ask(std::uint32_t code, Request request);
    // The value of an index variable when it is a 16-bit integer, not negative unless allowed.
    bool ReadIndex(const std::string& name, std::int32_t flag, bool allowNegative, std::int32_t& index);
    // The number of a variable given by prefix: its own, or the value of the variable that gives it (kept in
    // indexValue); nothing when that value is no 16-bit integer.
    std::optional<std::int32_t> PrefixedNumber(const common::VariableReference& reference, std::int32_t& indexValue);

    std::map<std::string, OnlineValueRecord> records_;
    std::int32_t showPositions_ = 0;
};

} // namespace studio
