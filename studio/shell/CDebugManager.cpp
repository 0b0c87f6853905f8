#include "studio/shell/CDebugManager.h"

#include "studio/shell/mediator/Mediator.h"

CDebugManager::CDebugManager() {
    mediator::Mediator::Instance().Subscribe(*this);
}
