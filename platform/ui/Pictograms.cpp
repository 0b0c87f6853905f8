/*
 * Maps a pictogram's name to an SVG in the Qt resources, so "save" means ":/pictograms/save.svg",
 * and checks that it exists before making an icon.
 */
#include "platform/ui/Pictograms.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>

namespace ui {

namespace {

QString PictogramPath(const QString& name) {
    return QStringLiteral(":/pictograms/%1.svg").arg(name);
}

} // namespace

QIcon Pictogram(const QString& name) {
    return HasPictogram(name) ? QIcon(PictogramPath(name)) : QIcon();
}

QIcon ThemedPictogram(const QString& themeName, const QString& name) {
    // Our pictogram is looked up first and handed to Qt as the fallback; it may itself be a null
    // icon.
    return themeName.isEmpty() ? Pictogram(name) : QIcon::fromTheme(themeName, Pictogram(name));
}

bool HasPictogram(const QString& name) {
    return !name.isEmpty() && QFile::exists(PictogramPath(name));
}

void Decorate(QAbstractButton& button, const QString& name, const QString& tip) {
    button.setIcon(Pictogram(name));
    button.setToolTip(tip);
}

QStringList PictogramNames() {
    QStringList names;
    for (const QString& file :
         QDir(QStringLiteral(":/pictograms")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        // Cuts the four characters of ".svg", so "save.svg" is listed as "save", the form
        // Pictogram takes.
        names.append(file.chopped(4));
    }
    return names;
}

} // namespace ui
