#pragma once

#include "compiler/frontend/Empty.h"

namespace frontend::testing {

// Counts the nodes alive, so that tests can tell a node deleted once from one leaked or deleted twice.
class Tracked : public Empty {
public:
    explicit Tracked(int& alive) : alive_(alive) { ++alive_; }
    ~Tracked() override { --alive_; }

private:
    int& alive_;
};

} // namespace frontend::testing
