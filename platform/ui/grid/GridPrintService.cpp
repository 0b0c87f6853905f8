/*
 * Holds the program's single print service as a plain pointer, null at first and never deleted
 * here.
 */
#include "platform/ui/grid/GridPrintService.h"

namespace ui {

namespace {

GridPrintService* installed = nullptr;

} // namespace

GridPrintService* GetGridPrintService() {
    return installed;
}

void SetGridPrintService(GridPrintService* service) {
    installed = service;
}

} // namespace ui
