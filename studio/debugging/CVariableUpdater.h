#pragma once
// The online-value updater: one subscriber of the mediator on the debugger thread that keeps a record per
// watched variable name, reads the values through the debug manager's value requests and writes values the
// user enters. The watch panes and the diagram documents reach it with the requests of VariableUpdaterRequests.h.

#include "studio/shell/VariableUpdaterRequests.h"
#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace studio {

namespace mediator {
class Mediator;
}

class CFBDElement;

class CVariableUpdater : public mediator::MAbonent {
public:
    // The updater of the process, made and subscribed on the thread of the first call; it lives until the
    // process ends.
    static CVariableUpdater& GetInstance();

    // Subscribes with the mediator on the calling thread.
    explicit CVariableUpdater(mediator::Mediator& mediator);
    ~CVariableUpdater() override;

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    // The position text of a database variable of the kind (1 to 5) and number while the session has one; it
    // stays as it was otherwise.
    using PositionSource = std::function<void(int databaseKind, int number, std::string& text)>;
    void SetPositionSource(PositionSource source) { positionSource_ = std::move(source); }

    const std::map<std::string, OnlineValueRecord>& GetRecords() const { return records_; }
    std::int32_t GetShowPositions() const { return showPositions_; }

private:
    // True for the elements whose outputs are link variables, functions and expressions.
    bool AddElement(const OnlineElementRequest& request);
    // Enters the record unless one of its name exists, and the subscriber into the record kept.
    void Subscribe(OnlineValueRecord record, const OnlineValueSubscriber& subscriber);
    // Reads the value and shows it on every subscriber.
    const com::Variant& UpdateRecord(OnlineValueRecord& record);
    void ShowValue(const OnlineValueRecord& record, CFBDElement& element, const std::string& text) const;
    const com::Variant& ReadValue(OnlineValueRecord& record);
    bool Write(const WatchValueWrite& write);
    void AddWatch(const std::string& name);
    void QueryWatch(WatchValueQuery& query);
    // Sends a value request to the debug manager; a read's answer is the value returned. A request it leaves
    // unanswered is broadcast again, so that a new debug manager is found.
    template <typename Request> com::Variant Ask(std::uint32_t code, Request request);
    // The value of an index variable when it is a 16-bit integer, not negative unless allowed.
    bool ReadIndex(const std::string& name, std::int32_t flag, bool allowNegative, std::int32_t& index);
    // The number of a variable given by prefix: its own, or the value of the variable that gives it (kept in
    // indexValue); nothing when that value is no 16-bit integer.
    std::optional<std::int32_t> PrefixedNumber(const common::VariableReference& reference, std::int32_t& indexValue);

    std::map<std::string, OnlineValueRecord> records_;
    std::int32_t showPositions_ = 0;
    PositionSource positionSource_;
    // The debug manager, once it has answered a request; (0, 0) before.
    mediator::Address debugManager_;
};

} // namespace studio
