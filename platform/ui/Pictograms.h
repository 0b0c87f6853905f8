#pragma once
// The programs' own pictograms, drawn as SVG and built into the programs, looked up by name. Standard actions
// take the desktop theme's picture by its freedesktop name, with ours where the theme has none, so that a bare
// machine shows the same set.

#include <QIcon>
#include <QStringList>

class QAbstractButton;

namespace ui {

// Empty (null) for a name the set does not hold.
QIcon Pictogram(const QString& name);
// The theme's picture of that name, else our pictogram; ours alone for no theme name.
QIcon ThemedPictogram(const QString& themeName, const QString& name);
bool HasPictogram(const QString& name);
// A button's pictogram and its tooltip.
void Decorate(QAbstractButton& button, const QString& name, const QString& tip);
// Every name of the set, sorted.
QStringList PictogramNames();

} // namespace ui
