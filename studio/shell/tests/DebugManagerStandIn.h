#pragma once
// A stand-in for the debug manager in the tests of the online values: it serves the value requests on the thread
// it subscribed on.

#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/MAbonent.h"

#include <map>
#include <string>
#include <vector>

namespace studio {

// The debug manager's side: answers reads from a table keyed by the request's fields and records every
// request as "code:fields" (a write with its value's type and integer).
class DebugManagerStandIn : public mediator::MAbonent {
public:
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        const std::string code = std::to_string(message.code & 0xFF);
        std::string key;
        com::Variant* value = nullptr;
        switch (message.code) {
        case DebugValueRequests::ReadDatabaseVariable:
        case DebugValueRequests::WriteDatabaseVariable: {
            auto& request = *static_cast<DatabaseValueRequest*>(message.data);
            key = code + ":" + std::to_string(request.type) + ":" + std::to_string(request.number) + ":" +
                  std::to_string(request.attribute);
            value = &request.value;
            break;
        }
        case DebugValueRequests::ReadInternalVariable:
        case DebugValueRequests::WriteInternalVariable: {
            auto& request = *static_cast<InternalValueRequest*>(message.data);
            key = code + ":" + std::to_string(request.type) + ":" + std::to_string(request.number);
            value = &request.value;
            break;
        }
        case DebugValueRequests::ReadVariableByName:
        case DebugValueRequests::WriteVariableByName: {
            auto& request = *static_cast<VariableValueRequest*>(message.data);
            key = code + ":" + request.name +
                  (message.code == DebugValueRequests::ReadVariableByName ? ":" + std::to_string(request.flag)
                                                                          : std::string());
            value = &request.value;
            break;
        }
        case DebugValueRequests::ReadArrayElement:
        case DebugValueRequests::WriteArrayElement: {
            auto& request = *static_cast<ArrayValueRequest*>(message.data);
            key = code + ":" + request.name + ":" + std::to_string(request.index);
            value = &request.value;
            break;
        }
        default:
            return false;
        }
        if ((message.code & 1) != 0) {
            key += "=" + std::to_string(value->Type()) + "/" + std::to_string(value->Get().lVal);
        } else if (const auto answer = values.find(key); answer != values.end()) {
            *value = answer->second;
        }
        asked.push_back(key);
        return true;
    }

    std::map<std::string, com::Variant> values;
    std::vector<std::string> asked;
};

} // namespace studio
