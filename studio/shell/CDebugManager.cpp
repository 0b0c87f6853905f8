/*
 * Registers a new manager with the mediator singleton during construction.
 */
#include "studio/shell/CDebugManager.h"

#include "studio/shell/mediator/Mediator.h"

namespace studio {

CDebugManager::CDebugManager() {
    mediator::Mediator::Instance().Subscribe(*this);
}

} // namespace studio
