#pragma once
// The diagram view's print commands in the IDE, as the text editor prints: the IDE's print dialog (or none while
// a batch prints), the application's printer set up for the file, the picture laid over sheets by the print
// service, and the preview window over the same pages.

#include "studio/fbd_print/FbdSchemePicture.h"

#include <string>

class QWidget;

namespace studio {

class CFBDEditorDoc;
class CMainFrame;

// The number of pages printed; 0 when cancelled or nothing could be printed. "Выделенное" is offered when the
// document has a selection.
int PrintScheme(CMainFrame& frame, const CFBDEditorDoc& document, const FbdPictureOptions& options, QWidget* parent);
void PreviewScheme(CMainFrame& frame, const CFBDEditorDoc& document, const FbdPictureOptions& options, QWidget* parent);

} // namespace studio
