/*
 * Keeps the user-name history file and the list boxes that show it in step. read splits the file
 * into names, which a window adds with addEntry. addUnlessPresent adds a looked-up name only once,
 * and findPrefix finds completions. write saves one list's names, taken with names, back over the
 * file. UsernameItem gives every entry case-blind ordering, so a sorted list puts "alice" before
 * "Bob".
 */
#include "core/UsernameHistory.h"

#include "core/mdlFunctions.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "runtime/EventLoop.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSaveFile>

namespace UsernameHistory {

namespace {

QString filePath() { return platform::programPath(QStringLiteral("Usernames.tvd")); }

// Sorts ignoring letter case.
class UsernameItem : public QListWidgetItem {
public:
    explicit UsernameItem(const QString &name) : QListWidgetItem(name) {}
    // The list's sorting calls this operator; the default comparison is case-sensitive and would
    // sort every upper-case name before the lower-case ones.
    bool operator<(const QListWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

QStringList read()
{
    const QString path = filePath();
    // A missing file counts as an empty history, not as an error.
    if (!mdlFunctions::FileExists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(file.errorString());
    // Static so the pattern is compiled once. The alternation tries CR LF first, so a CR LF pair
    // ends one line, not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList names;
    const QStringList lines = vb::fromAnsi(file.readAll()).split(lineEnd);
    for (const QString &line : lines)
        if (!vb::Trim(line).isEmpty())
            names.append(line);
    return names;
}

void write(const QStringList &names)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // part way through leaves the old history whole.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw vb::VbError(file.errorString());
    for (const QString &name : names) {
        file.write(vb::toAnsi(name) + "\r\n");
        // Keeps the window responsive on a long list; other handlers may run here while the file
        // is still open.
        vb::serveEventLoop();
    }
    if (!file.commit())
        throw vb::VbError(file.errorString());
}

QStringList names(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// The list takes ownership of the new item.
void addEntry(QListWidget *list, const QString &name) { list->addItem(new UsernameItem(name)); }

void addUnlessPresent(QListWidget *list, const QString &name)
{
    // The wanted name is lowered once and each entry is lowered as it is compared, so "BOB" counts
    // as present when "bob" is listed.
    const QString wanted = name.toLower();
    // The event loop runs between comparisons, so the list may change under the loop.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().toLower() == wanted)
            return;
        vb::serveEventLoop();
    }
    addEntry(list, name);
}

int findPrefix(const QListWidget *list, const QString &text)
{
    // Refused explicitly because every text starts with the empty text, which would always match
    // row 0.
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

bool confirmClear()
{
    // Only a Yes answer returns true; any other answer returns false.
    return platform::msgBox(QStringLiteral("Once you clear the username list it is irreversible.\r\n"
                                           "Are you sure you want to clear the username list?"),
                            platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                            QStringLiteral("Clear Username List")) == platform::MsgAnswer::Yes;
}

} // namespace UsernameHistory
