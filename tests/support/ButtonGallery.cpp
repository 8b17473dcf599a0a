/*
 * Renders the owner-drawn button into images for the reference pictures and the gallery.
 * renderButton builds a ButtonHarness, sets the style, and puts the button into one look through
 * events or state calls. It then copies the button's image and paints every pixel outside its mask
 * kOutside. styleSheet and gallery call renderButton for each look and lay the results out with
 * stack: looks go across, while sizes or styles go down.
 */
#include "ButtonGallery.h"

#include "ButtonHarness.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace testsupport {

namespace {

constexpr QRgb kOutside = 0xFFFF00FF;
constexpr int kGap = 4;

// An empty mask counts as no shape, so the image comes back unchanged instead of all kOutside.
QImage withShape(const skinButton &b)
{
    QImage img = b.image().copy();
    const QRegion shape = b.mask();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!shape.isEmpty() && !shape.contains(QPoint(x, y)))
                img.setPixel(x, y, kOutside);
    return img;
}

// The images side by side (across) or one below the other, on white.
QImage stack(const QList<QImage> &images, bool across)
{
    // Each image adds a trailing kGap in the stacking direction, so two 75-wide images across give
    // w = 75 + 4 + 75 + 4 = 158, with h the taller height.
    int w = 0, h = 0;
    for (const QImage &i : images) {
        w = across ? w + i.width() + kGap : std::max(w, i.width());
        h = across ? std::max(h, i.height()) : h + i.height() + kGap;
    }
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(0xFFFFFFFF);
    QPainter p(&out);
    int offset = 0;
    for (const QImage &i : images) {
        p.drawImage(across ? offset : 0, across ? 0 : offset, i);
        offset += (across ? i.width() : i.height()) + kGap;
    }
    return out;
}

} // namespace

QList<int> galleryStyles()
{
    QList<int> styles;
    for (int s = 1; s <= 18; ++s)
        styles << s;
    styles << 99;
    return styles;
}

QImage renderButton(int style, QSize size, ButtonLook look, const QString &caption)
{
    ButtonHarness h(size.width(), size.height(), caption);
    // Only a captioned button gets the stock apply icon as its picture.
    if (!caption.isEmpty())
        h.button->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16).toImage());
    h.button->setButtonType(style);
    switch (look) {
    case ButtonLook::Normal:
        break;
    case ButtonLook::Hovered:
        h.hover();
        break;
    case ButtonLook::Pressed: {
        // Only a press at the centre is sent, and no release follows before the image is taken.
        const QPoint at(size.width() / 2, size.height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, h.button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(h.button, &press);
        break;
    }
    case ButtonLook::Disabled:
        h.button->setEnabled(false);
        break;
    // The value is set once check-box behaviour is on, and the button is disabled last.
    case ButtonLook::LatchedDisabled:
        h.button->setCheckBoxBehaviour(true);
        h.button->setValue(true);
        h.button->setEnabled(false);
        break;
    }
    return withShape(*h.button);
}

QImage styleSheet(int style)
{
    QList<QImage> sizes;
    for (QSize size : {QSize(75, 23), QSize(40, 40)}) {
        QList<QImage> looks;
        for (ButtonLook look : allButtonLooks())
            looks << renderButton(style, size, look);
        sizes << stack(looks, true);
    }
    return stack(sizes, false);
}

QImage gallery()
{
    QList<QImage> rows;
    for (int style : galleryStyles()) {
        QList<QImage> cells;
        QImage label(28, 23, QImage::Format_RGB32);
        label.fill(0xFFFFFFFF);
        {
            QPainter p(&label);
            p.setFont(QFont(skinButton::standardFontFamily(), 8));
            p.drawText(label.rect(), Qt::AlignCenter, QString::number(style));
        }
        cells << label;
        for (ButtonLook look : allButtonLooks())
            cells << renderButton(style, QSize(90, 23), look, QStringLiteral("&Lookup"));
        rows << stack(cells, true);
    }
    const QImage all = stack(rows, false);
    // Fast transformation doubles each pixel without smoothing.
    return all.scaled(all.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace testsupport
