/*
 * Each control marks itself with its control kind so the theme engine can colour it, then keeps
 * its items in step with the file system. DriveListBox is filled once, when it is built.
 * DirListBox and FileListBox are rebuilt by fill each time their path or pattern is set. The
 * folder list raises Change only when it opens a different folder, and the file list raises Click
 * once for each user choice.
 */
#include "skins/FileControls.h"

#include "skins/ControlKind.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStorageInfo>

namespace {
// Each level of the folder tree one step further in.
const QString kIndent = QStringLiteral("   ");
// Each folder item keeps its full path under this role, because its shown text is indented and
// holds only the short name.
constexpr int kPathRole = Qt::UserRole;
} // namespace

// ---- Drive list ----

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    skins::setControlKind(this, skins::kind::drivelistbox);
    addItems(readableVolumes());
    // activated is raised only by the user's choice, so setting the index in code never raises
    // Change.
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

QStringList DriveListBox::readableVolumes()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A volume that is not ready or cannot be read is passed over.
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QFileInfo root(volume.rootPath());
        // A folder must be executable before its entries can be listed. The contains check skips a
        // root that is mounted more than once.
        if (root.isDir() && root.isReadable() && root.isExecutable() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    return roots;
}

void DriveListBox::showDriveOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    // findText needs an exact match. A path whose root is not in the list leaves the current
    // choice as it was.
    const int index = findText(root);
    if (index >= 0) {
        // The blocker stops index-change signals while the choice is set in code.
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
}

// ---- Folder list ----

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    skins::setControlKind(this, skins::kind::dirlistbox);
    // Activating an entry, for example by double-click or Enter, opens it through setPath, which
    // refills the list.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { setPath(item->data(kPathRole).toString()); });
}

void DirListBox::setPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return;
    // The path is cleaned before the compare, so "/a/../a" equals "/a" and raises no Change.
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    if (clean == m_path)
        return;
    m_path = clean;
    fill();
    emit Change();
}

void DirListBox::fill()
{
    clear();
    // The open folders from the root down to the current one.
    QStringList chain;
    // Steps up with cdUp until it reaches the root. For example, /home/user gives the chain [/,
    // /home, /home/user].
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    auto add = [this](const QString &text, const QString &folder, int depth) {
        auto *item = new QListWidgetItem(kIndent.repeated(depth) + text, this);
        item->setData(kPathRole, folder);
        return item;
    };
    for (int i = 0; i < chain.size(); ++i) {
        // The root's fileName is empty, so the first entry shows the root's full path instead.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        QListWidgetItem *item = add(name, chain[i], i);
        if (i == chain.size() - 1)
            setCurrentItem(item);
    }
    const QDir current(m_path);
    const QStringList subfolders = current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subfolders)
        add(sub, current.filePath(sub), int(chain.size()));
}

// ---- File list ----

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    skins::setControlKind(this, skins::kind::filelistbox);
    // A click raises Click once; a move with the keyboard raises it too.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // A mouse click also changes the row. While a button is held this returns without
        // emitting, so only itemClicked emits Click and the click counts once.
        if (row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            emit Click();
    });
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
}

void FileListBox::setPath(const QString &path)
{
    m_path = path;
    fill();
}

void FileListBox::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    fill();
}

QString FileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    // Returns only the file name, with no folder in front of it.
    return item ? item->text() : QString();
}

void FileListBox::fill()
{
    // Blocking signals keeps clear and the refill from raising Click through a row change.
    const QSignalBlocker quiet(this);
    clear();
    if (m_path.isEmpty())
        return;
    // Name filters match in any letter case unless told otherwise.
    const QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    addItems(QDir(m_path).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
