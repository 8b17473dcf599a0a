#include "panels/SkillPictures.h"

#include "core/mdlRuneScape.h"

#include <QImage>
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
    // All the pictures in one file, 16 x 16 each from Attack at the top: decoded once (an image,
    // which may outlive the application, unlike a pixmap).
    static const QImage sheet = [] {
        initSkillPictures();
        return QImage(QStringLiteral(":/skills/skills.png"), "PNG");
    }();
    return QPixmap::fromImage(sheet.copy(0, (index - 1) * kSize, kSize, kSize));
}

} // namespace SkillPictures
