/*
 * Carries one watch tab's reads and writes to the online-value updater as broadcast mediator
 * requests. Each request points at a struct on the caller's stack and its answer is read back as
 * soon as Send returns, so a handler must fill it in before then. A write to an element indexed by
 * a variable first takes the index through a separate debugger request.
 */
#include "studio/debugging/watch/CVariableDoc.h"

#include "common/VariableReference.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/VariableUpdaterRequests.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

using mediator::MediatorMessage;

CVariableDoc::CVariableDoc(mediator::Mediator& mediator, WriteNotice written) : written_(std::move(written)) {
    mediator.Subscribe(*this);
}

bool CVariableDoc::SendToUpdater(std::uint32_t code, void* data) {
    MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
    Send(message);
    return message.handled != 0;
}

// AddWatch goes ahead of QueryWatch so that the updater has been told of the name before it is
// asked for the value. A query left with found at 0 gives an empty value.
WatchedValue CVariableDoc::GetValue(const std::string& name) {
    WatchValueQuery add{name, {}, 0, 0};
    SendToUpdater(VariableUpdaterRequests::AddWatch, &add);
    WatchValueQuery query{name, {}, 0, 0};
    SendToUpdater(VariableUpdaterRequests::QueryWatch, &query);
    if (query.found == 0)
        return {};
    return {std::move(query.value), query.indexValue};
}

std::vector<WatchedValue> CVariableDoc::GetValues(const std::vector<std::string>& names) {
    WatchValueList list;
    list.queries.reserve(names.size());
    for (const std::string& name : names)
        list.queries.push_back({name, {}, 0, 0});
    SendToUpdater(VariableUpdaterRequests::QueryWatchList, &list);
    // Answers are matched to names by position alone, so a handler must keep the order and length
    // of the list. A name not found keeps its default, empty entry.
    std::vector<WatchedValue> values(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (list.queries[n].found != 0)
            values[n] = {std::move(list.queries[n].value), list.queries[n].indexValue};
    }
    return values;
}

bool CVariableDoc::SetValue(const std::string& name, const com::Variant& value) {
    common::VariableReference reference;
    if (!common::ParseWatchVariableName(name, reference))
        return false;
    WatchValueWrite write{name, value};
    if (reference.kind == common::VariableReference::ArrayElementByVariable) {
        // The element the index variable names now; a negative index names none.
        VariableValueRequest index{{}, reference.indexName, 1};
        MediatorMessage message(DebugValueRequests::ReadVariableByName, &index, MediatorMessage::BroadcastRequest);
        Send(message);
        if (index.value.Type() == VT_I2 && index.value.Get().iVal >= 0) {
            // With name "arr", index variable "i" and i holding 3, the write goes to "arr[3]".
            write.name = reference.name + "[" + std::to_string(index.value.Get().iVal) + "]";
            SendToUpdater(VariableUpdaterRequests::WriteValue, &write);
        }
    } else {
        SendToUpdater(VariableUpdaterRequests::WriteValue, &write);
    }
    if (written_)
        written_();
    return true;
}

} // namespace studio
