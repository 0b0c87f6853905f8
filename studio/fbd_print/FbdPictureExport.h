#pragma once
// "Копировать как метафайл": the selection, or the whole scheme when nothing is selected, onto the clipboard as a
// picture and as an image, which another program can paste after the view has let go of them.

#include <QString>
#include <functional>
#include <memory>

class QMimeData;

namespace studio {

class CFBDEditorDoc;
class FbdSchemePicture;

inline constexpr const char* ClipboardBusyText = "Буфер обмена Windows занят другим приложением.";
// The picture's own format, beside the image that any program takes.
inline constexpr const char* PictureMimeType = "application/x-qpicture";

// Takes the data; false when the clipboard cannot be had.
using ClipboardWriter = std::function<bool(std::unique_ptr<QMimeData>)>;
// The application's clipboard; false without one.
bool WriteToApplicationClipboard(std::unique_ptr<QMimeData> data);

// False, after the message, when the clipboard is busy.
bool CopySchemeAsPicture(const CFBDEditorDoc& document, const FbdSchemePicture& scheme,
                         const ClipboardWriter& clipboard = WriteToApplicationClipboard);

} // namespace studio
