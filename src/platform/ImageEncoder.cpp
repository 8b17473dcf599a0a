/*
 * Saves a picture in one of five formats and lists the encoders that can be chosen, each known by
 * a class id. saveImage checks the encoder id, the picture and the JPEG quality, turns the picture
 * into 32-bit RGB and writes it into a QSaveFile. GIF goes through giflib: gifIndexedPixels
 * reduces the picture to a palette and writeGif writes it. Every other format goes through a
 * QImageWriter. The file is committed only when the encoder reported success, any failure cancels
 * it, and each outcome is a GDI+ status number.
 */
#include "platform/ImageEncoder.h"

#include <QHash>
#include <QImageWriter>
#include <QSaveFile>
#include <gif_lib.h>
#include <vector>

namespace platform {

namespace {

// The class ids and patterns under which GDI+ lists its own encoders.
const QUuid kBmpEncoder(QStringLiteral("{557CF400-1A04-11D3-9A73-0000F81EF32E}"));
const QUuid kJpegEncoder(QStringLiteral("{557CF401-1A04-11D3-9A73-0000F81EF32E}"));
const QUuid kGifEncoder(QStringLiteral("{557CF402-1A04-11D3-9A73-0000F81EF32E}"));
const QUuid kTiffEncoder(QStringLiteral("{557CF405-1A04-11D3-9A73-0000F81EF32E}"));
const QUuid kPngEncoder(QStringLiteral("{557CF406-1A04-11D3-9A73-0000F81EF32E}"));

// Asks Qt's installed image plug-ins on each call; used both to list TIFF and to refuse a save in
// a format Qt cannot write.
bool qtCanWrite(const char *format)
{
    return QImageWriter::supportedImageFormats().contains(QByteArray(format));
}

// giflib's output callback: EGifOpen stores the QSaveFile passed to it as UserData, and the count
// of bytes written goes back to giflib.
int giflibWrite(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

// Palette and one index per pixel: the picture's own colours when it has at most 256, otherwise
// a median-cut reduction to 256.
bool gifIndexedPixels(const QImage &rgb, std::vector<GifColorType> &palette, std::vector<GifByteType> &indices)
{
    const int w = rgb.width();
    const int h = rgb.height();
    // One index per pixel, row by row: pixel (x, y) sits at y * w + x, computed in size_t so the
    // product does not overflow int.
    indices.resize(size_t(w) * size_t(h));

    QHash<QRgb, GifByteType> slot;
    bool fits = true;
    for (int y = 0; y < h && fits; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The alpha byte is forced on so two pixels of the same colour share one slot; slots
            // are numbered in first-seen order, so the first colour met gets index 0.
            const QRgb c = line[x] | 0xFF000000u;
            auto it = slot.constFind(c);
            if (it == slot.constEnd()) {
                // A 257th distinct colour ends the exact pass; the outer loop's condition stops
                // the rows too, and the partly filled palette and indices are overwritten below.
                if (slot.size() == 256) {
                    fits = false;
                    break;
                }
                it = slot.insert(c, GifByteType(slot.size()));
                palette.push_back(GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
            }
            indices[size_t(y) * size_t(w) + size_t(x)] = *it;
        }
    }
    if (fits)
        return true;

    // GifQuantizeBuffer takes the picture as three separate planes of 8-bit components.
    std::vector<GifByteType> red(indices.size()), green(indices.size()), blue(indices.size());
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            red[i] = GifByteType(qRed(line[x]));
            green[i] = GifByteType(qGreen(line[x]));
            blue[i] = GifByteType(qBlue(line[x]));
        }
    }
    int colours = 256;
    palette.assign(256, GifColorType{0, 0, 0});
    // colours goes in as the most the palette may hold and comes back as the number actually used,
    // which then trims the palette.
    if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) != GIF_OK)
        return false;
    palette.resize(size_t(colours));
    return true;
}

int32_t writeGif(const QImage &rgb, QSaveFile &file)
{
    std::vector<GifColorType> palette;
    std::vector<GifByteType> indices;
    if (!gifIndexedPixels(rgb, palette, indices))
        return gdiplus::OutOfMemory;
    // A GIF colour table holds a power of two entries, at least two.
    int bits = 1;
    // Smallest power of two at least the palette size, never below 2: 1 colour gives bits 1 (2
    // entries), 3 colours bits 2 (4 entries), 256 colours bits 8; the padding entries are black
    // and no pixel uses them.
    while ((1 << bits) < int(palette.size()))
        ++bits;
    palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});
    ColorMapObject *map = GifMakeMapObject(1 << bits, palette.data());
    if (!map)
        return gdiplus::OutOfMemory;

    int error = 0;
    // From here on giflib writes through giflibWrite into file.
    GifFileType *gif = EGifOpen(&file, &giflibWrite, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return gdiplus::Win32Error;
    }
    // One global colour table with colour resolution bits and background index 0, then one image
    // covering the whole screen, not interlaced and without a local table.
    bool ok = EGifPutScreenDesc(gif, rgb.width(), rgb.height(), bits, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rgb.height(); ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * size_t(rgb.width()), rgb.width()) == GIF_OK;
    // The file is closed even after a failed line so giflib frees its state; the result fails if
    // either writing or closing failed.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok ? gdiplus::Ok : gdiplus::Win32Error;
}

// GIF has no Qt format name and gets nullptr like an unknown id; saveImage handles it by its own
// id.
const char *qtFormat(const QUuid &encoder)
{
    if (encoder == kPngEncoder)
        return "png";
    if (encoder == kJpegEncoder)
        return "jpeg";
    if (encoder == kBmpEncoder)
        return "bmp";
    if (encoder == kTiffEncoder)
        return "tiff";
    return nullptr;
}

} // namespace

// TIFF appears only while Qt can write it; the rest of the order is fixed.
QList<ImageEncoderInfo> imageEncoders()
{
    QList<ImageEncoderInfo> list;
    list.append({kBmpEncoder, QStringLiteral("BMP"), QStringLiteral("*.BMP;*.DIB;*.RLE")});
    list.append({kJpegEncoder, QStringLiteral("JPEG"), QStringLiteral("*.JPG;*.JPEG;*.JPE;*.JFIF")});
    list.append({kGifEncoder, QStringLiteral("GIF"), QStringLiteral("*.GIF")});
    if (qtCanWrite("tiff"))
        list.append({kTiffEncoder, QStringLiteral("TIFF"), QStringLiteral("*.TIF;*.TIFF")});
    list.append({kPngEncoder, QStringLiteral("PNG"), QStringLiteral("*.PNG")});
    return list;
}

int32_t saveImage(const QImage &picture, const QString &path, const QUuid &encoderClassId, const int32_t *jpegQuality)
{
    const char *format = qtFormat(encoderClassId);
    const bool gif = encoderClassId == kGifEncoder;
    // The format is checked before the picture, so an unknown encoder reports UnknownImageFormat
    // even for a null picture.
    if (!gif && (!format || !qtCanWrite(format)))
        return gdiplus::UnknownImageFormat;
    if (picture.isNull())
        return gdiplus::InvalidParameter;
    // The quality is checked only with the JPEG encoder; a pointer passed with another encoder is
    // ignored.
    if (jpegQuality && encoderClassId == kJpegEncoder && (*jpegQuality < 0 || *jpegQuality > 100))
        return gdiplus::InvalidParameter;

    // A screen bitmap has no transparency.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return gdiplus::OutOfMemory;

    // QSaveFile writes to a temporary file; the target is replaced only by commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return gdiplus::Win32Error;
    int32_t status = gdiplus::Ok;
    if (gif) {
        status = writeGif(rgb, file);
    } else {
        QImageWriter writer(&file, format);
        if (jpegQuality && encoderClassId == kJpegEncoder)
            writer.setQuality(*jpegQuality);
        if (!writer.write(rgb))
            status = writer.error() == QImageWriter::DeviceError ? gdiplus::Win32Error : gdiplus::GenericError;
    }
    if (status != gdiplus::Ok) {
        // After cancelling, the temporary file is discarded and any existing file at path is left
        // untouched.
        file.cancelWriting();
        return status;
    }
    return file.commit() ? gdiplus::Ok : gdiplus::Win32Error;
}

} // namespace platform
