#include "utilities/frmToDoList.h"

#include "core/SettingsTable.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The rows share the program's settings section.
const QString kSection = QString::fromLatin1(settingsTable::Section);

QString taskKey(int row) { return QStringLiteral("todolist") + QString::number(row); }
QString doneKey(int row) { return QStringLiteral("todolistdone") + QString::number(row); }

// A done mark as stored: 0 not done, 1 done, 2 greyed.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// A stored value that is not a whole number from 0 to 2 (a store edited by hand) is not done.
void setCheckValue(QCheckBox *box, const QString &stored)
{
    int value = 0;
    vb::passOver([&] { value = vb::CInt(stored); });
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace

frmToDoList::frmToDoList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmToDoList"));
    setWindowTitle(QStringLiteral("To Do List"));
    setFixedSize(336, 298);

    for (int i = 0; i < RowCount; ++i) {
        txtToDo[size_t(i)] = skins::textBox(this, QStringLiteral("txtToDo"), TaskLength, {8, 8 + i * 25, 292, 21},
                                            QStringLiteral("Enter a task."));
        QCheckBox *done = skins::checkBox(this, QStringLiteral("cheComplete"), QString(), {308, 10 + i * 25, 17, 17},
                                          QStringLiteral("Tick this box if your adjacent task is complete."));
        cheComplete[size_t(i)] = done;
        // Only a stored value greys a mark; once clicked it is ticked or not, as the user's clicks are.
        connect(done, &QCheckBox::stateChanged, done, [done] {
            if (done->checkState() != Qt::PartiallyChecked)
                done->setTristate(false);
        });
    }

    cmdSave = skins::button(this, QStringLiteral("cmdSave"), QStringLiteral("Save"), {8, 264, 156, 26},
                            QStringLiteral("Save your changes and close this window."));
    connect(cmdSave, &skinButton::Click, this, &frmToDoList::cmdSave_Click);
    cmdCancel = skins::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), {172, 264, 156, 26},
                              QStringLiteral("Cancel your changes and close this window."));
    connect(cmdCancel, &skinButton::Click, this, &frmToDoList::cmdCancel_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmToDoList::Form_Load()
{
    LoadToDoList();
    mdlFunctions::ThemePrologue(this);
}

void frmToDoList::LoadToDoList()
{
    vb::Procedure proc("frmToDoList.LoadToDoList");
    for (int i = 0; i < RowCount; ++i) {
        proc.step([&] { txtToDo[size_t(i)]->setText(platform::getSetting(kSection, taskKey(i), QString())); });
        proc.step([&] { setCheckValue(cheComplete[size_t(i)], platform::getSetting(kSection, doneKey(i), QStringLiteral("0"))); });
        vb::serveEventLoop();
    }
}

void frmToDoList::SaveToDoList()
{
    vb::Procedure proc("frmToDoList.SaveToDoList");
    for (int i = 0; i < RowCount; ++i) {
        proc.step([&] { platform::saveSetting(kSection, taskKey(i), txtToDo[size_t(i)]->text()); });
        proc.step([&] { platform::saveSetting(kSection, doneKey(i), QString::number(checkValue(cheComplete[size_t(i)]))); });
        vb::serveEventLoop();
    }
    // The tasks reach the disk now; a store that cannot be written leaves a line in the error log.
    proc.step([] {
        if (!platform::syncSettings())
            vb::raise("The settings store could not be written");
    });
}

void frmToDoList::cmdSave_Click()
{
    hide();
    SaveToDoList();
    platform::Forms::unload(objectName());
}

void frmToDoList::cmdCancel_Click()
{
    hide();
    platform::Forms::unload(objectName());
}

