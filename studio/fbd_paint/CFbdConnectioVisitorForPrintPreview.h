#pragma once
// Paints the lines of a scheme for print: without the selection outline, and cut at the page borders where the
// line has jump markers, each part running from its end to its marker.

#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"
#include "studio/shell/services/PrintSettings.h"

namespace studio {

class CFbdConnectioVisitorForPrintPreview : public CFbdDrawConnectionVisitor {
public:
    explicit CFbdConnectioVisitorForPrintPreview(const PrintSettings& settings) : settings_(settings) {}

    void PaintConnection(CFBDConnection& connection) override;

private:
    const PrintSettings& settings_;
};

} // namespace studio
