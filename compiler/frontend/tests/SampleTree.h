#pragma once

#include "compiler/frontend/Project.h"

namespace frontend::testing {

// A project that holds every node class at least once: a program with declarations and statements of every
// kind, a procedure, a function and an algoblock.
std::unique_ptr<Project> MakeSampleProject();

// Every node of the subtree once, in the default walk's order.
std::vector<Node*> NodesInWalkOrder(Node& root);

// Gives the nodes of the subtree the positions 1, 2, 3 ... in the default walk's order, with pos2 = -pos1.
void NumberPositions(Node& root);

} // namespace frontend::testing
