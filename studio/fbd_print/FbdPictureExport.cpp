/*
 * Renders the scheme, or its selected part, once and offers the result to a clipboard writer as
 * both an image and the picture's own bytes, showing a message if the writer refuses.
 */
#include "studio/fbd_print/FbdPictureExport.h"

#include "platform/ui/MessageService.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_print/FbdSchemePicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPicture>

namespace studio {

bool WriteToApplicationClipboard(std::unique_ptr<QMimeData> data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // The clipboard takes ownership of the data, so the pointer is released; on the early return
    // above, the unique_ptr still frees it.
    clipboard->setMimeData(data.release());
    return true;
}

bool CopySchemeAsPicture(const CFBDEditorDoc& document, const FbdSchemePicture& scheme,
                         const ClipboardWriter& clipboard) {
    const QPicture picture =
        scheme.Render(!document.Selection().GetElements().empty(), FbdSchemePicture::Layout::AsDrawn);
    auto data = std::make_unique<QMimeData>();
    data->setImageData(FbdSchemePicture::ToImage(picture));
    data->setData(QString::fromLatin1(PictureMimeType), QByteArray(picture.data(), picture.size()));
    if (!clipboard(std::move(data))) {
        ui::GetMessageService().Show(ClipboardBusyText, "", ui::MessageIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace studio
