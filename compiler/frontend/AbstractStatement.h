#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Base of the statements.
class AbstractStatement : public Node {};

} // namespace frontend
