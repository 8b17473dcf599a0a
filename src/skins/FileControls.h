#pragma once
// The three file-browsing controls: a drive list (the mounted volumes that can be read), a folder
// list (the folders from the root down to the current one, then its subfolders; activating an
// entry opens it) and a file list (the current folder's files that match a pattern such as
// "*.gif;*.png", in any letter case, sorted by name).

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

class DriveListBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget *parent = nullptr);

    // The mounted volumes' root folders that can be read, in the system's order.
    static QStringList readableVolumes();

    // The chosen volume's root folder.
    QString Drive() const { return currentText(); }
    // Chooses the volume that holds the path, without raising Change.
    void showDriveOf(const QString &path);

signals:
    // The user chose another volume.
    void Change();
};

class DirListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DirListBox(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Lists the folder; raises Change when it differs from the current one. A folder that does
    // not exist is passed over.
    void setPath(const QString &path);

signals:
    void Change();

private:
    void fill();
    QString m_path;
};

class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    void setPath(const QString &path);
    QString Pattern() const { return m_pattern; }
    // Patterns separated by ';'.
    void setPattern(const QString &pattern);
    // The chosen file's name; "" when none.
    QString FileName() const;

signals:
    // A file was chosen (by mouse or keyboard).
    void Click();

private:
    void fill();
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};
