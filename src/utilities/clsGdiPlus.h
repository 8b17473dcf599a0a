#pragma once
// clsGdiPlus: saves the picture of a picture box as an image file whose format follows the file
// name's extension (PNG, JPEG with a quality, BMP, GIF, and TIFF where an encoder is installed).
// One object serves one save: it starts the encoders when created and stops them when released.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVector>
#include <cstdint>

class PictureBox;

class clsGdiPlus : public QObject {
    Q_OBJECT

public:
    explicit clsGdiPlus(QObject *parent = nullptr);
    ~clsGdiPlus() override;

    // True when the file was written. lQuality (0 to 100) is used only for JPEG.
    bool PictureBoxToFile(PictureBox *pic, const QString &sFileName, int32_t lQuality);
    // The text for a status number of the encoders.
    QString GdiErrorString(int32_t lError) const;

signals:
    void Error(int32_t lGdiError, const QString &sErrorDesc);

private:
    void LoadEncoders();
    void AddEncoderExtensions(const QString &list, const QString &separator, int32_t index);
    int32_t FindEncoder(const QString &pattern) const;
    static QString GetFileExtension(const QString &fileName);
    void raiseError(int32_t status);

    uint32_t m_token = 0;
    int32_t m_encoderCount = 0;
    QVector<QUuid> m_encoderClass;
    // Extension pattern ("*.PNG", upper-cased so the look-up ignores case) -> encoder index.
    QHash<QString, int32_t> m_extensions;
};

// One screenshot save as the screenshot commands make it: a new saver for one file, quality 100,
// released right after. False, with the saver's status text, when the file was not written.
bool SavePictureFile(const QImage &picture, const QString &path, QString &status);
