#pragma once
// Lists give their columns the widths their windows were designed with, in another font than the one they are
// shown in here; a caption wider than its column is cut ("Количество фу"). After the widths are set, this widens
// each column to its whole caption; wider columns keep their width.

class QHeaderView;

namespace ui {

void FitColumnsToCaptions(QHeaderView& header);

} // namespace ui
