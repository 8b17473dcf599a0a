#pragma once
// The image encoders the program saves pictures with: PNG, JPEG and BMP through Qt's image
// writers, GIF through giflib (Qt has no GIF writer), TIFF when Qt's TIFF plug-in is installed.
// Each encoder is listed with a class id and its file-name patterns in the form "*.BMP;*.DIB";
// results are the GDI+ status numbers the program reports. A file is replaced only when the whole
// image was written, so a failed save leaves what was there before.

#include <QImage>
#include <QList>
#include <QString>
#include <QUuid>
#include <cstdint>

namespace platform {

// GDI+ status numbers (their documented values).
namespace gdiplus {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t GenericError = 1;
inline constexpr int32_t InvalidParameter = 2;
inline constexpr int32_t OutOfMemory = 3;
inline constexpr int32_t Win32Error = 7;
inline constexpr int32_t FileNotFound = 10;
inline constexpr int32_t UnknownImageFormat = 13;
} // namespace gdiplus

struct ImageEncoderInfo {
    QUuid classId;
    QString formatDescription;  // "PNG", "JPEG", ...
    QString filenameExtension;  // "*.JPG;*.JPEG;*.JPE;*.JFIF"
};

// Every encoder on this machine, in a fixed order.
QList<ImageEncoderInfo> imageEncoders();

// Writes the picture (drawn opaque, as a screen bitmap) with the encoder of this class id.
// jpegQuality (0 to 100) is given only for JPEG; other encoders ignore it.
int32_t saveImage(const QImage &picture, const QString &path, const QUuid &encoderClassId,
                  const int32_t *jpegQuality = nullptr);

} // namespace platform
