#include "platform/FontSetUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// The set-up runs on its own thread while the application asks for its first fonts: whichever
// finishes first, the fonts are there and text is measured and drawn.
TEST(FontSetUp, FontsWorkWhileItRuns)
{
    platform::startFontSetUp();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("Least Full")), 20);
    QImage image(80, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Switch"));
    }
    EXPECT_NE(image, [] {
        QImage blank(80, 20, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        return blank;
    }());
    platform::startFontSetUp(); // a second start changes nothing
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
