#pragma once
// The scheme, or only its selected elements and lines, as a picture in scheme units one to one whatever the
// view's zoom, painted by the print painters: what printing, the preview and the copy as a picture start from.
// The picture always begins at the scheme's origin.

#include "studio/fbd_paint/FbdPaintEnvironment.h"

#include <QImage>
#include <QPicture>
#include <string>

namespace studio {

class CFBDEditorDoc;
class FbdPrintProject;

// The overlays the view shows, which the picture shows too.
struct FbdPictureOptions {
    bool contactTypes = false;
    bool contactNames = false;
    // In debugging mode.
    bool onlineValues = false;
    FbdPaintEnvironment environment;
};

class FbdSchemePicture {
public:
    // fileName: the file the document shows, whose page settings lay out the sheets that lines cross.
    FbdSchemePicture(const CFBDEditorDoc& document, std::string fileName, FbdPrintProject& project,
                     FbdPictureOptions options);

    // Lines crossing from one printed sheet to another get their markers only in a picture of the whole scheme.
    // On sheets, no sheet's border cuts an element that fits on one; a picture for the clipboard is the scheme
    // as it stands.
    enum class Layout { Sheets, AsDrawn };
    QPicture Render(bool selectionOnly, Layout layout = Layout::Sheets) const;
    // The picture on white, as large as what it shows.
    static QImage ToImage(const QPicture& picture);

private:
    const CFBDEditorDoc& document_;
    std::string fileName_;
    FbdPrintProject& project_;
    FbdPictureOptions options_;
};

} // namespace studio
