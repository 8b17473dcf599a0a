#include "panels/SkillPictures.h"

#include "core/mdlRuneScape.h"

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>

// The resources live in this layer's static library; the program links them in through here.
static void initSkillPictures() { Q_INIT_RESOURCE(SkillPictures); }

namespace SkillPictures {

namespace {
constexpr int kSize = 16;
} // namespace

QPixmap picture(int32_t index)
{
    if (index < 1 || index > mdlRuneScape::Construction)
        return {};
    // All the pictures in one file of plain RGBA rows, 16 x 16 each from Attack at the top: taken
    // as they are, with no image decoder to start (an image, which may outlive the application,
    // unlike a pixmap).
    static const QImage sheet = [] {
        initSkillPictures();
        const QByteArray rows = QResource(QStringLiteral(":/skills/skills.rgba")).uncompressedData();
        const int height = kSize * mdlRuneScape::Construction;
        if (rows.size() != qsizetype(kSize) * height * 4)
            return QImage();
        return QImage(reinterpret_cast<const uchar *>(rows.constData()), kSize, height, kSize * 4, QImage::Format_RGBA8888).copy();
    }();
    return QPixmap::fromImage(sheet.copy(0, (index - 1) * kSize, kSize, kSize));
}

} // namespace SkillPictures
