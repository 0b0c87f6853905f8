/*
 * Keeps the last value read for each watched name and turns mediator messages into value requests
 * sent back through the mediator. Adding a watch parses its name once and reads it at once; later
 * queries and refreshes read again from the stored parse. When a variable's number or array index
 * is itself held by a variable, that variable is read first and its value goes into the second
 * request. Requests carry their answers inside themselves, and the code takes them as soon as the
 * send returns.
 */
#include "studio/shell/CVariableUpdater.h"

#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

using mediator::MediatorMessage;
namespace Requests = DebugValueRequests;

CVariableUpdater& CVariableUpdater::GetInstance() {
    // The constructor subscribes during the first call, so the check below matters only for later
    // calls.
    static CVariableUpdater updater(mediator::Mediator::Instance());
    // The thread it served has ended (its queue went with it): it serves the thread that asks now.
    if (updater.GetMediator() == nullptr) {
        mediator::Mediator::Instance().Subscribe(updater);
    }
    return updater;
}

CVariableUpdater::CVariableUpdater(mediator::Mediator& mediator) {
    mediator.Subscribe(*this);
}

CVariableUpdater::~CVariableUpdater() = default;

// The message points to this call's own copy of the request, so the pointer is good only until the
// call returns. A read's answer is moved out of the value member after the send; if nobody filled
// it, the result is the value the request started with. Writes ignore the result.
template <typename Request> com::Variant CVariableUpdater::Ask(std::uint32_t code, Request request) {
    MediatorMessage message(code, &request, MediatorMessage::BroadcastRequest);
    Send(message);
    return std::move(request.value);
}

bool CVariableUpdater::ReadIndex(const std::string& name, std::int32_t flag, bool allowNegative, std::int32_t& index) {
    const com::Variant value = Ask(Requests::ReadVariableByName, VariableValueRequest{{}, name, flag});
    // Only VT_I2 counts as an index: a 32-bit integer 5 is refused too. On failure the caller's
    // index stays as it was.
    if (value.Type() != VT_I2 || (!allowNegative && value.Get().iVal < 0)) {
        return false;
    }
    index = value.Get().iVal;
    return true;
}

// A reference with its own number, say 12, sends no request. A number held by a variable may be
// negative here, unlike an array index.
std::optional<std::int32_t> CVariableUpdater::PrefixedNumber(const common::VariableReference& reference,
                                                             std::int32_t& indexValue) {
    if (reference.kind == common::VariableReference::DatabaseVariable ||
        reference.kind == common::VariableReference::InternalVariable) {
        return reference.number;
    }
    if (!ReadIndex(reference.indexName, 1, true, indexValue)) {
        return std::nullopt;
    }
    return indexValue;
}

const com::Variant& CVariableUpdater::ReadValue(OnlineValueRecord& record) {
    // Cleared first, so that the index of an earlier read does not linger when this one finds
    // none.
    record.indexValue = 0;
    const common::VariableReference& reference = record.reference;
    com::Variant value;
    switch (reference.kind) {
    case common::VariableReference::DatabaseVariable:
    case common::VariableReference::DatabaseVariableByVariable:
        // Without a number no request is sent, and the empty value replaces the record's old one
        // below.
        if (const auto number = PrefixedNumber(reference, record.indexValue)) {
            value = Ask(Requests::ReadDatabaseVariable,
                        DatabaseValueRequest{{}, reference.typeCode, *number, reference.attribute});
        }
        break;
    case common::VariableReference::InternalVariable:
    case common::VariableReference::InternalVariableByVariable:
        if (const auto number = PrefixedNumber(reference, record.indexValue)) {
            value = Ask(Requests::ReadInternalVariable, InternalValueRequest{{}, reference.typeCode, *number});
        }
        break;
    case common::VariableReference::PlainName:
        if (!reference.indexName.empty()) {
            // The index is only noted in the record; the read below asks by the full name and goes
            // ahead even if this fails.
            ReadIndex(reference.indexName, 0, false, record.indexValue);
        }
        value = Ask(Requests::ReadVariableByName, VariableValueRequest{{}, record.name, 1});
        break;
    case common::VariableReference::ArrayElement:
        value = Ask(Requests::ReadArrayElement, ArrayValueRequest{reference.name, reference.index, {}});
        break;
    case common::VariableReference::ArrayElementByVariable:
        // An index variable holding 3 asks for element 3; with -1 nothing is asked and the value
        // becomes empty.
        if (ReadIndex(reference.indexName, 1, false, record.indexValue)) {
            value = Ask(Requests::ReadArrayElement, ArrayValueRequest{reference.name, record.indexValue, {}});
        }
        break;
    default:
        // A name that is no variable keeps what it had; the asker gets nothing.
        static const com::Variant empty;
        return empty;
    }
    record.value = std::move(value);
    return record.value;
}

bool CVariableUpdater::Write(const WatchValueWrite& write) {
    common::VariableReference reference;
    // The name is parsed afresh, so it need not be watched. No record changes here; the next query
    // or refresh reads the new value.
    common::ParseWatchVariableName(write.name, reference);
    std::int32_t index = 0;
    switch (reference.kind) {
    case common::VariableReference::DatabaseVariable:
    case common::VariableReference::DatabaseVariableByVariable:
        if (const auto number = PrefixedNumber(reference, index)) {
            Ask(Requests::WriteDatabaseVariable,
                DatabaseValueRequest{write.value, reference.typeCode, *number, reference.attribute});
        }
        return true;
    case common::VariableReference::InternalVariable:
    case common::VariableReference::InternalVariableByVariable:
        if (const auto number = PrefixedNumber(reference, index)) {
            Ask(Requests::WriteInternalVariable, InternalValueRequest{write.value, reference.typeCode, *number});
        }
        return true;
    case common::VariableReference::PlainName:
        Ask(Requests::WriteVariableByName, VariableValueRequest{write.value, write.name, 0});
        return true;
    case common::VariableReference::ArrayElement:
        Ask(Requests::WriteArrayElement, ArrayValueRequest{reference.name, reference.index, write.value});
        return true;
    default:
        return false;
    }
}

bool CVariableUpdater::OnMediatorMessage(MediatorMessage& message) {
    switch (message.code) {
    case VariableUpdaterRequests::RefreshAll:
        showPositions_ = *static_cast<const std::int32_t*>(message.data);
        for (auto& [name, record] : records_) {
            ReadValue(record);
        }
        return true;
    case VariableUpdaterRequests::ClearAll:
        records_.clear();
        return true;
    case VariableUpdaterRequests::QueryWatch: {
        auto& query = *static_cast<WatchValueQuery*>(message.data);
        const auto found = records_.find(query.name);
        query.found = found != records_.end() ? 1 : 0;
        if (found != records_.end()) {
            // This must come before the index is copied, because the read sets the index in the
            // record.
            query.value = ReadValue(found->second);
            query.indexValue = found->second.indexValue;
        }
        return true;
    }
    case VariableUpdaterRequests::AddWatch: {
        const auto& query = *static_cast<const WatchValueQuery*>(message.data);
        // A name already watched keeps its record and is not read again here.
        if (!records_.contains(query.name)) {
            OnlineValueRecord record;
            record.name = query.name;
            common::ParseWatchVariableName(query.name, record.reference);
            ReadValue(record);
            records_.emplace(query.name, std::move(record));
        }
        return true;
    }
    case VariableUpdaterRequests::WriteValue:
        return Write(*static_cast<const WatchValueWrite*>(message.data));
    default:
        return false;
    }
}

} // namespace studio
