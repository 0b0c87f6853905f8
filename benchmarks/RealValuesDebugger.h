#pragma once
// The debugger's side of a value benchmark: every variable read by name gives a new 32-bit real.

#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/Mediator.h"

namespace benchmarks {

class RealValuesDebugger : public studio::mediator::MAbonent {
public:
    bool OnMediatorMessage(studio::mediator::MediatorMessage& message) override {
        if (message.code != studio::DebugValueRequests::ReadVariableByName)
            return false;
        static_cast<studio::VariableValueRequest*>(message.data)->value = com::Variant(FLOAT(next_ += 0.25f));
        return true;
    }

private:
    float next_ = 0;
};

} // namespace benchmarks
