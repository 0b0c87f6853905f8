#pragma once
// Text extents measured with Qt's fonts, for a grid shown in a window.

#include "platform/ui/grid/GridTextMetrics.h"

#include <QFont>

namespace ui {

class QtGridTextMetrics : public GridTextMetrics {
public:
    // One measure serves every grid: it keeps nothing of its own.
    static const QtGridTextMetrics& Shared();

    GridSize TextExtent(const GridFont& font, std::string_view text) const override;

    static QFont ToQFont(const GridFont& font);
    // The application's font as the grid's default cells take it.
    static GridFont FromQFont(const QFont& font);
};

} // namespace ui
