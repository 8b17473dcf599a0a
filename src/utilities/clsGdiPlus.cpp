/*
 * Writes a picture box's image to a file through the platform image encoders. The constructor
 * loads the encoder list into a table that maps upper-cased extension patterns to encoder indexes.
 * PictureBoxToFile takes the file name's extension, looks up its encoder and saves, raising the
 * Error signal with a status text when the save fails. SavePictureFile wraps one such save for the
 * screenshot code and turns the Error signal into a status string.
 */
#include "utilities/clsGdiPlus.h"

#include "platform/ImageEncoder.h"
#include "runtime/Text.h"
#include "skins/PictureBox.h"

clsGdiPlus::clsGdiPlus(QObject *parent)
    : QObject(parent)
{
    // The encoders need no start-up of their own; the token only marks a started object.
    m_token = 1;
    LoadEncoders();
}

clsGdiPlus::~clsGdiPlus()
{
    m_token = 0;
}

void clsGdiPlus::LoadEncoders()
{
    const QList<platform::ImageEncoderInfo> encoders = platform::imageEncoders();
    m_encoderCount = int32_t(encoders.size());
    m_encoderClass.resize(m_encoderCount);
    m_extensions.clear();
    // From the last encoder to the first, so that a pattern two encoders list goes to the first.
    for (int32_t i = m_encoderCount - 1; i >= 0; --i) {
        m_encoderClass[i] = encoders[i].classId;
        AddEncoderExtensions(encoders[i].filenameExtension, QStringLiteral(";"), i);
    }
}

void clsGdiPlus::AddEncoderExtensions(const QString &list, const QString &separator, int32_t index)
{
    const QStringList pieces = list.split(separator);
    // Every piece but the last is upper-cased as it stands, without trimming: "*.JPG;*.JPEG" gives
    // the keys "*.JPG" and "*.JPEG".
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        m_extensions.insert(pieces[i].toUpper(), index);
    // Only the last piece is trimmed, and it is dropped when empty, so a list ending in ";" adds
    // no empty key.
    const QString last = vb::Trim(pieces.last());
    if (!last.isEmpty())
        m_extensions.insert(last.toUpper(), index);
}

int32_t clsGdiPlus::FindEncoder(const QString &pattern) const
{
    // -1 when no encoder lists the pattern.
    return m_extensions.value(pattern.toUpper(), -1);
}

QString clsGdiPlus::GetFileExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // With no dot the whole name is returned: "shot" gives "shot", while "a.b.png" gives "png".
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

bool clsGdiPlus::PictureBoxToFile(PictureBox *pic, const QString &sFileName, int32_t lQuality)
{
    const QString extension = GetFileExtension(sFileName);
    const int32_t encoder = FindEncoder(QStringLiteral("*.") + extension);
    // An unknown extension returns false without raising Error.
    if (encoder < 0)
        return false;
    // A box without a picture has no bitmap to save.
    if (!pic || pic->Picture().isNull()) {
        raiseError(platform::gdiplus::InvalidParameter);
        return false;
    }
    // Matches "jpg", "jpeg", "jpe" or any other extension starting with J; only then is the
    // quality passed to the encoder.
    const bool jpeg = extension.startsWith(QLatin1Char('J'), Qt::CaseInsensitive);
    const int32_t status = platform::saveImage(pic->Picture(), sFileName, m_encoderClass[encoder], jpeg ? &lQuality : nullptr);
    if (status != platform::gdiplus::Ok) {
        raiseError(status);
        return false;
    }
    return true;
}

void clsGdiPlus::raiseError(int32_t status)
{
    emit Error(status, GdiErrorString(status));
}

QString clsGdiPlus::GdiErrorString(int32_t lError) const
{
    static const char *const texts[] = {
        "Generic Error", "Invalid Parameter", "Out Of Memory", "Object Busy", "Insufficient Buffer",
        "Not Implemented", "Win32 Error", "Wrong State", "Aborted", "File Not Found", "Value Overflow",
        "Access Denied", "Unknown Image Format", "FontFamily Not Found", "FontStyle Not Found",
        "Not TrueType Font", "Unsupported Gdiplus Version", "Gdiplus Not Initialized",
        "Property Not Found", "Property Not Supported",
    };
    // Statuses 1 to 20 index the table; 0 (Ok) and anything else give the generic text.
    if (lError >= 1 && lError <= 20)
        return QString::fromLatin1(texts[lError - 1]);
    return QStringLiteral("Unknown GDI+ Error");
}

bool SavePictureFile(const QImage &picture, const QString &path, QString &status)
{
    PictureBox box;
    box.setPicture(picture);
    clsGdiPlus saver;
    QObject::connect(&saver, &clsGdiPlus::Error, [&](int32_t, const QString &description) { status = description; });
    if (saver.PictureBoxToFile(&box, path, 100))
        return true;
    // Still empty after a failure only when the extension had no encoder, since that path raises
    // no Error.
    if (status.isEmpty())
        status = QStringLiteral("No encoder writes this file type");
    return false;
}
