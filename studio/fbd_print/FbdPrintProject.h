#pragma once
// What printing a diagram reads and changes of the project: besides what the page grid reads, the print settings
// (the batch's page offset moves on after each print, a preview is never part of a batch) and the page marking,
// which is on while a print runs.

#include "studio/fbd_paint/FbdPageSource.h"

namespace studio {

class FbdPrintProject : public FbdPageSource {
public:
    virtual PrintSettings& EditPrintSettings() = 0;
    virtual void SetPageMarking(bool marking) = 0;
};

} // namespace studio
