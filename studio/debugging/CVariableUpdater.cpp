/*
 * Feeds diagram elements and watch panes with live values through one record per variable name.
 * Requests enter in OnMediatorMessage; elements and watches share the record map, so a variable
 * shown in several places is read through one record. A read goes by the kind of the parsed name:
 * an index variable is resolved first where the name needs one, then Ask carries the request to
 * the debug manager and the answer replaces the record's value before it is formatted and shown.
 * Nothing but ClearAll takes a record or a subscriber out, so an entered element is written to on
 * each update until then.
 */
#include "studio/debugging/CVariableUpdater.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/OnlineValueText.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

using mediator::MediatorMessage;
namespace Requests = DebugValueRequests;

namespace {

// The variable under which the translated program keeps an output of a function or an expression; inside a loop
// block a function's output is an array indexed by the loop, published under the "_index_" form.
std::string LinkVariableName(const std::string& scheme, std::int32_t kind, std::int32_t id, std::int32_t output,
                             bool inLoop) {
    // The marker stands at both ends of the name. Scheme "Main", kind 3, id 12, output 0 inside a
    // loop gives "_#FBD_LINE#_Main_table3_id12_out0_index_#FBD_LINE#_". The text must match the
    // translated program's names exactly, or the read finds no variable.
    const std::string marker = "_#FBD_LINE#_";
    return marker + scheme + "_table" + std::to_string(kind) + "_id" + std::to_string(id) + "_out" +
           std::to_string(output) + (inLoop ? "_index" : "") + marker;
}

// The name a variable, array-variable or constant element shows; nothing for the other kinds.
std::optional<std::string> ShownName(const CFBDElement& element) {
    std::string name;
    // The casts are unchecked, so GetKind must agree with the element's real class.
    switch (element.GetKind()) {
    case fbdformat::FbdVariableKind:
        static_cast<const CFBDElemVariable&>(element).GetShortDbName(name);
        return name;
    case fbdformat::FbdVariableDAKind:
        static_cast<const CFBDElemVariableDA&>(element).GetText(name);
        return name;
    case fbdformat::FbdConstantKind:
        return element.GetText();
    default:
        return std::nullopt;
    }
}

} // namespace

CVariableUpdater& CVariableUpdater::GetInstance() {
    // The constructor subscribes on the thread of the first call. When a later call has to
    // subscribe again below, the object stays the same, so its records carry over to the new
    // thread.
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

// The request is this function's own copy: its address travels in the message, a reading handler
// writes the answer into it, and the value is moved out afterwards. Send therefore has to be
// finished with the data when it returns. For a write the result is simply the value passed in,
// and the callers drop it.
template <typename Request> com::Variant CVariableUpdater::Ask(std::uint32_t code, Request request) {
    // A broadcast visits the threads in the order of their ids and may pass the user-interface thread, which
    // serves it while it waits for this updater, before it reaches the debug manager here; once the debug
    // manager has answered, the requests go straight to it.
    if (!(debugManager_ == mediator::Address{})) {
        MediatorMessage addressed(debugManager_, code, &request, MediatorMessage::AddressedRequest);
        Send(addressed);
        if (addressed.handled != 0) {
            return std::move(request.value);
        }
        // The known address did not answer. It is forgotten before the broadcast, so if that goes
        // unanswered too, the next request starts with a broadcast instead of trying the dead
        // address again.
        debugManager_ = {};
    }
    MediatorMessage message(code, &request, MediatorMessage::BroadcastRequest);
    Send(message);
    if (message.handled != 0) {
        // After a handled broadcast the sender field is taken as the address of whoever answered,
        // and later requests go there directly.
        debugManager_ = message.sender;
    }
    return std::move(request.value);
}

bool CVariableUpdater::ReadIndex(const std::string& name, std::int32_t flag, bool allowNegative, std::int32_t& index) {
    const com::Variant value = Ask(Requests::ReadVariableByName, VariableValueRequest{{}, name, flag});
    // The type must be exactly VT_I2: a VT_I4 holding 5 is refused although the number would fit.
    // On failure index keeps what the caller had in it.
    if (value.Type() != VT_I2 || (!allowNegative && value.Get().iVal < 0)) {
        return false;
    }
    index = value.Get().iVal;
    return true;
}

std::optional<std::int32_t> CVariableUpdater::PrefixedNumber(const common::VariableReference& reference,
                                                             std::int32_t& indexValue) {
    // A number written in the name itself needs no request: a reference with number 12 gives 12
    // and leaves indexValue alone. In the by-variable forms the index variable is read, and a
    // negative value such as -3 is passed on as it is.
    if (reference.kind == common::VariableReference::DatabaseVariable ||
        reference.kind == common::VariableReference::InternalVariable) {
        return reference.number;
    }
    if (!ReadIndex(reference.indexName, 1, true, indexValue)) {
        return std::nullopt;
    }
    return indexValue;
}

// The reference returned points into the record, so it holds the newest value only until the next
// read and dies with the record.
const com::Variant& CVariableUpdater::ReadValue(OnlineValueRecord& record) {
    // Reset first, so that a failed index read does not leave the index of an earlier read behind.
    record.indexValue = 0;
    const common::VariableReference& reference = record.reference;
    com::Variant value;
    switch (reference.kind) {
    case common::VariableReference::DatabaseVariable:
    case common::VariableReference::DatabaseVariableByVariable:
        // Without a number no request is sent; value stays empty and still replaces the record's
        // old value below.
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
        // This index is read for the record's indexValue alone, and the result is ignored: the
        // value itself is asked for by the whole name, index included. An unreadable or negative
        // index leaves 0.
        if (!reference.indexName.empty()) {
            ReadIndex(reference.indexName, 0, false, record.indexValue);
        }
        value = Ask(Requests::ReadVariableByName, VariableValueRequest{{}, record.name, 1});
        break;
    case common::VariableReference::ArrayElement:
        value = Ask(Requests::ReadArrayElement, ArrayValueRequest{reference.name, reference.index, {}});
        break;
    case common::VariableReference::ArrayElementByVariable:
        // An array index may not be negative, unlike the variable numbers above; a refused one
        // leaves the value empty.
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

// Parses the name afresh, so a value can be written without a record for it. True means that the
// form of the name was recognised, not that the value arrived: when the index variable cannot be
// read, nothing is sent and the result is still true.
bool CVariableUpdater::Write(const WatchValueWrite& write) {
    common::VariableReference reference;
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

void CVariableUpdater::Subscribe(OnlineValueRecord record, const OnlineValueSubscriber& subscriber) {
    // When the name is already there, try_emplace leaves the stored record with its last value and
    // does not move from the new one; just the subscriber is added. Two elements showing the same
    // variable thus share one record.
    const auto [kept, added] = records_.try_emplace(record.name, std::move(record));
    kept->second.subscribers.insert(subscriber);
}

bool CVariableUpdater::AddElement(const OnlineElementRequest& request) {
    CFBDElement& element = *request.element;
    if (element.IsCommented()) {
        return false;
    }
    const OnlineValueSubscriber subscriber{request.element, request.document};
    const std::string& scheme = request.document->GetName();
    const std::int32_t kind = element.GetKind();
    if (kind == fbdformat::FbdFunctionKind || kind == fbdformat::FbdExpressionKind) {
        const bool inLoop =
            kind == fbdformat::FbdFunctionKind && static_cast<const CFBDElemFunction&>(element).GetInLoop() != 0;
        // A function with three outputs gets three records with the same subscriber; outputNumber
        // tells ShowValue which output of the element each text belongs to.
        for (const auto& output : element.GetOutputs()) {
            OnlineValueRecord record;
            record.name = LinkVariableName(scheme, kind, element.GetId(), output->GetNumber(), inLoop);
            // The reference is filled in by hand rather than parsed, because a generated link name
            // is read as a plain name whatever its text looks like.
            record.reference.kind = common::VariableReference::PlainName;
            record.reference.name = record.name;
            record.outputNumber = output->GetNumber();
            Subscribe(std::move(record), subscriber);
        }
        return true;
    }
    if (const auto name = ShownName(element)) {
        OnlineValueRecord record;
        record.name = *name;
        record.schemeName = scheme;
        common::ParseWatchVariableName(*name, record.reference);
        Subscribe(std::move(record), subscriber);
    }
    // Reached after a successful subscription as well, so false does not mean that the element was
    // refused.
    return false;
}

void CVariableUpdater::ShowValue(const OnlineValueRecord& record, CFBDElement& element, const std::string& text) const {
    element.SetOutputValue(record.outputNumber, text);
    // Positions appear only after RefreshAll has switched them on. The test of positionSource_ is
    // needed because calling an empty std::function throws.
    if (showPositions_ != 0 && positionSource_ && element.GetKind() == fbdformat::FbdVariableKind) {
        auto& variable = static_cast<CFBDElemVariable&>(element);
        // The source gets the text now displayed, so when it has no position the same text is put
        // back.
        std::string position = variable.GetDisplayText();
        positionSource_(variable.GetParameters().variableType, variable.GetParameters().variableNumber, position);
        variable.SetDisplayText(std::move(position));
    }
}

const com::Variant& CVariableUpdater::UpdateRecord(OnlineValueRecord& record) {
    const com::Variant& value = ReadValue(record);
    // The value is read and formatted once, and all subscribers get the same text. A record
    // entered by a watch may have no subscriber; then the loop does nothing and only the stored
    // value is renewed.
    const std::string text = FormatOnlineValue(value);
    for (const auto& [element, document] : record.subscribers) {
        ShowValue(record, *element, text);
    }
    return value;
}

void CVariableUpdater::AddWatch(const std::string& name) {
    // An existing record, perhaps entered by a diagram element, is left untouched with its
    // subscribers. A new one is read before it goes into the map, so it never stands there without
    // a first read.
    if (!records_.contains(name)) {
        OnlineValueRecord record;
        record.name = name;
        common::ParseWatchVariableName(name, record.reference);
        ReadValue(record);
        records_.emplace(name, std::move(record));
    }
}

void CVariableUpdater::QueryWatch(WatchValueQuery& query) {
    const auto found = records_.find(query.name);
    query.found = found != records_.end() ? 1 : 0;
    if (found != records_.end()) {
        // Reads afresh instead of handing out the stored value. The index has to be copied after
        // this call, which resets and refills it. For an unknown name value and indexValue stay as
        // the asker set them.
        query.value = ReadValue(found->second);
        query.indexValue = found->second.indexValue;
    }
}

bool CVariableUpdater::OnMediatorMessage(MediatorMessage& message) {
    // The code alone decides what data is cast to, so a sender must supply exactly the type that
    // belongs to its code.
    switch (message.code) {
    case VariableUpdaterRequests::AddElement:
        return AddElement(*static_cast<const OnlineElementRequest*>(message.data));
    case VariableUpdaterRequests::UpdateRecord: {
        auto& update = *static_cast<OnlineRecordUpdate*>(message.data);
        update.value = UpdateRecord(*update.record);
        return true;
    }
    case VariableUpdaterRequests::RefreshAll:
        // Stored before the loop because ShowValue consults it for each element; it also governs
        // single updates until the next RefreshAll.
        showPositions_ = *static_cast<const std::int32_t*>(message.data);
        for (auto& [name, record] : records_) {
            UpdateRecord(record);
        }
        return true;
    case VariableUpdaterRequests::ClearAll:
        // Drops watches and element records alike. Pointers to records taken earlier, such as the
        // one an UpdateRecord request carries, are invalid afterwards.
        records_.clear();
        return true;
    case VariableUpdaterRequests::QueryWatch:
        QueryWatch(*static_cast<WatchValueQuery*>(message.data));
        return true;
    case VariableUpdaterRequests::AddWatch:
        AddWatch(static_cast<const WatchValueQuery*>(message.data)->name);
        return true;
    case VariableUpdaterRequests::QueryWatchList:
        for (WatchValueQuery& query : static_cast<WatchValueList*>(message.data)->queries) {
            // Entering the name first guarantees that the query finds it. A new name is read twice
            // in this pass, once on entry and once for the answer.
            AddWatch(query.name);
            QueryWatch(query);
        }
        return true;
    case VariableUpdaterRequests::WriteValue:
        return Write(*static_cast<const WatchValueWrite*>(message.data));
    default:
        return false;
    }
}

} // namespace studio
