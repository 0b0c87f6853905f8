#include "studio/fbd_print/FbdPictureExport.h"

#include "PrintFixture.h"
#include "studio/fbd_print/FbdSchemePicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

class FbdPictureExportTest : public PrintFixture {
protected:
    // Copies through a clipboard that keeps what it is given, or is busy; the picture given back from its data.
    bool Copy(bool busy = false) {
        const FbdSchemePicture scheme(*document, "scheme.dfb", project, {});
        return CopySchemeAsPicture(*document, scheme, [&](std::unique_ptr<QMimeData> data) {
            if (busy)
                return false;
            copied = std::move(data);
            return true;
        });
    }
    QRect CopiedFrame() const {
        QPicture picture;
        const QByteArray bytes = copied->data(QString::fromLatin1(PictureMimeType));
        picture.setData(bytes.constData(), static_cast<uint>(bytes.size()));
        return picture.boundingRect();
    }

    std::unique_ptr<QMimeData> copied;
};

TEST_F(FbdPictureExportTest, WithNothingSelectedTheWholeSchemeGoesOnTheClipboardAsPictureAndImage) {
    ASSERT_TRUE(Copy());
    const QRect frame = CopiedFrame();
    // The picture begins at the scheme's origin (the dot there is a pen's width wide) and ends a contact beyond
    // the last variable.
    EXPECT_LE(frame.left(), 0);
    EXPECT_LE(frame.top(), 0);
    EXPECT_GE(frame.right(), 1259);
    EXPECT_LE(frame.right(), 1290);
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    EXPECT_EQ(image.width(), frame.right() + 1);
    // The outline of the last variable is in the image, on white.
    EXPECT_NE(image.pixel(1200, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1000, 30), qRgb(255, 255, 255));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FbdPictureExportTest, WithASelectionOnlyTheSelectedElementsAreCopied) {
    document->Selection().Select(Variable(1), true);
    ASSERT_TRUE(Copy());
    const QRect frame = CopiedFrame();
    EXPECT_GE(frame.right(), 659);
    EXPECT_LE(frame.right(), 690);
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    EXPECT_EQ(image.pixel(20, 30), qRgb(255, 255, 255)) << "the first variable is not selected";
    EXPECT_NE(image.pixel(600, 30), qRgb(255, 255, 255));
}

TEST_F(FbdPictureExportTest, ABusyClipboardIsReportedAndNothingIsCopied) {
    EXPECT_FALSE(Copy(true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ClipboardBusyText);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_FALSE(copied);
}

TEST_F(FbdPictureExportTest, TheApplicationsClipboardHoldsThePictureAfterTheCopy) {
    const FbdSchemePicture scheme(*document, "scheme.dfb", project, {});
    ASSERT_TRUE(CopySchemeAsPicture(*document, scheme));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(PictureMimeType)));
}

} // namespace
} // namespace studio::testing
