/*
 * Shared behaviour of the skill calculator windows. The constructor lays out the name box, the
 * Retrieve and clear buttons, the two auto-fill check boxes and Calculate. Each subclass adds its
 * rows through addRowBoxes and supplies ClearFields and cmdCalc_Click. A lookup fetches the lite
 * high-score page and fills each row's experience, and also its target when an auto-fill box is
 * ticked. The auto-fill handlers and txtExp_Change keep the targets in step with the check boxes
 * and the experience boxes. After serving the event loop, a handler rechecks stillLoaded and stops
 * once the window is no longer the registered one.
 */
#include "tools/SkillCalculator.h"

#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QLineEdit>

// The row vectors start as rowCount + 1 null pointers so rows can be indexed from 1, with entry 0
// left null. A subclass must fill rows 1 to rowCount through addRowBoxes before any handler runs,
// because the handlers dereference every row.
SkillCalculator::SkillCalculator(const QString &name, const QString &caption, int rowCount, bool serveEachLookupRow,
                                 const QString &calcTip, const QRect &calcBox, QWidget *parent)
    : QWidget(parent), txtExp(rowCount + 1, nullptr), txtLevel(rowCount + 1, nullptr), m_rowCount(rowCount),
      m_serveEachLookupRow(serveEachLookupRow)
{
    setObjectName(name);
    setWindowTitle(caption);

    skins::label(this, QStringLiteral("lblUsername"), QStringLiteral("Username:"), {8, 10, 60, 16});
    txtUsername = skins::textBox(this, QStringLiteral("txtUsername"), 12, {70, 8, 110, 20}, QStringLiteral("Enter a username to look up."));
    connect(txtUsername, &QLineEdit::textChanged, this, &SkillCalculator::txtUsername_Change);
    // Enter in the name box runs the same lookup as the Retrieve button.
    connect(txtUsername, &QLineEdit::returnPressed, this, &SkillCalculator::cmdLookup_Click);

    cmdLookup = skins::button(this, QStringLiteral("cmdLookup"), QStringLiteral("Retrieve"), {186, 7, 70, 22},
                              QStringLiteral("Get the adjacent usernames statistics."));
    connect(cmdLookup, &skinButton::Click, this, &SkillCalculator::cmdLookup_Click);

    cmdClear = skins::button(this, QStringLiteral("cmdClear"), QStringLiteral("C"), {262, 7, 22, 22},
                             QStringLiteral("Clear all the data fields in this window."));
    connect(cmdClear, &skinButton::Click, this, &SkillCalculator::cmdClear_Click);

    cheLvl = skins::checkBox(this, QStringLiteral("cheLvl"), QStringLiteral("Auto Fill Next Lvl"), {8, 33, 130, 20},
                             QStringLiteral("Auto fill all the Target Levels to your next level."));
    connect(cheLvl, &QCheckBox::stateChanged, this, &SkillCalculator::cheLvl_Click);

    che99 = skins::checkBox(this, QStringLiteral("che99"), QStringLiteral("Auto Fill 99"), {150, 33, 110, 20},
                            QStringLiteral("Auto fill all the Target Levels to 99."));
    connect(che99, &QCheckBox::stateChanged, this, &SkillCalculator::che99_Click);

    cmdCalc = skins::button(this, QStringLiteral("cmdCalc"), QStringLiteral("Calculate"), calcBox, calcTip);
    connect(cmdCalc, &skinButton::Click, this, &SkillCalculator::cmdCalc_Click);
}

void SkillCalculator::addRowBoxes(int index, const QString &word, QWidget *parent, int expX, int levelX, int y)
{
    // Every row's boxes share the object names txtExp and txtLevel; the code tells them apart only
    // by their index in the vectors.
    txtExp[index] = skins::textBox(parent, QStringLiteral("txtExp"), 9, {expX, y, 80, 20},
                                   QStringLiteral("Enter your ") + word + QStringLiteral(" experience."));
    txtLevel[index] = skins::textBox(parent, QStringLiteral("txtLevel"), 2, {levelX, y, 36, 20},
                                     QStringLiteral("Enter your ") + word + QStringLiteral(" target level."));
    mdlFunctions::installNumbersOnly(txtExp[index]);
    mdlFunctions::installNumbersOnly(txtLevel[index]);
    // Only experience edits are watched; the captured index tells txtExp_Change which row's target
    // to update.
    connect(txtExp[index], &QLineEdit::textChanged, this, [this, index] { txtExp_Change(index); });
}

void SkillCalculator::Form_Load() { mdlFunctions::ThemePrologue(this); }

// True only while the registry's loaded window under this window's name is this very object; false
// once it is unloaded or replaced.
bool SkillCalculator::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

QByteArray SkillCalculator::procName(const char *handler) const
{
    // Example: a window named frmX gives "frmX.cheLvl_Click".
    return objectName().toLatin1() + '.' + handler;
}

int32_t SkillCalculator::leadingWhole(const QLineEdit *box) { return vb::CLng(vb::Val(box->text())); }

void SkillCalculator::readRow(vb::Procedure &proc, int index, double &X, double &T) const
{
    // Zeroed first, so a value not read counts as 0.
    X = 0;
    T = 0;
    proc.step([&] { X = vb::Val(txtExp[index]->text()); });
    proc.step([&] { T = vb::Val(txtLevel[index]->text()); });
}

QString SkillCalculator::nextLevelText(int index) const
{
    // The experience text is reduced to its leading whole number before NextLevel sees it.
    return QString::number(mdlRuneScape::NextLevel(leadingWhole(txtExp[index])));
}

// ---- Auto-fill ----

void SkillCalculator::che99_Click()
{
    if (!che99->isChecked())
        return;
    // Unticking the other box fires its handler, which returns at once because that box is now
    // unchecked; this keeps the two boxes mutually exclusive.
    if (cheLvl->isChecked())
        cheLvl->setChecked(false);
    for (int i = 1; i <= m_rowCount; ++i) {
        txtLevel[i]->setText(QStringLiteral("99"));
        // Served after each row so the window repaints; the user may close the window here, hence
        // the check that follows.
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}

void SkillCalculator::cheLvl_Click()
{
    const QByteArray name = procName("cheLvl_Click");
    vb::Procedure proc(name.constData());
    if (!cheLvl->isChecked())
        return;
    proc.step([&] {
        if (che99->isChecked())
            che99->setChecked(false);
    });
    for (int i = 1; i <= m_rowCount; ++i) {
        // Setting a target does not fire txtExp_Change, which watches only the experience boxes.
        proc.step([&] { txtLevel[i]->setText(nextLevelText(i)); });
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}

void SkillCalculator::txtExp_Change(int Index)
{
    const QByteArray name = procName("txtExp_Change");
    vb::Procedure proc(name.constData(), Index);
    proc.step([&] {
        // While Auto Fill Next Lvl is ticked, every experience edit, whether typed or written by a
        // lookup, recomputes that row's target; otherwise targets are left alone, even with Auto
        // Fill 99 ticked.
        if (cheLvl->isChecked())
            txtLevel[Index]->setText(nextLevelText(Index));
    });
}

// ---- Lookup ----

void SkillCalculator::txtUsername_Change()
{
    // The button is only re-enabled when it is disabled, so typing into a non-empty box does not
    // enable it again on each keystroke.
    if (txtUsername->text().isEmpty())
        cmdLookup->setEnabled(false);
    else if (!cmdLookup->Enabled())
        cmdLookup->setEnabled(true);
}

void SkillCalculator::cmdLookup_Click()
{
    const QByteArray procText = procName("cmdLookup_Click");
    vb::Procedure proc(procText.constData());
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    // A blank or all-space name ends the click with nothing changed.
    if (name.isEmpty())
        return;
    proc.step([&] {
        // Lookup, name box and clear stay disabled through the lookup, so neither another lookup
        // nor a clear can start while the event loop is served.
        cmdLookup->setEnabled(false);
        txtUsername->setEnabled(false);
        cmdClear->setEnabled(false);
    });
    proc.step([&] { ClearFields(); });
    if (!stillLoaded())
        return;
    // Served once so the disabled controls and the emptied rows show before the page is fetched.
    vb::serveEventLoop();
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(mdlRuneScape::LiteHighScoresAddress(name)); });
    if (!stillLoaded())
        return;
    // With no page, the controls come back and the rows stay empty.
    if (mdlFunctions::PageNotFound(page)) {
        enableLookup();
        return;
    }

    const mdlRuneScape::LitePage lite(page);
    for (int i = 1; i <= m_rowCount; ++i) {
        proc.step([&] {
            const QString xp = mdlRuneScape::GetXp(i, lite);
            // A skill whose value is not numeric gets "0", so the row still reads as a number.
            txtExp[i]->setText(vb::IsNumeric(xp) ? xp : QStringLiteral("0"));
        });
        proc.step([&] {
            // Auto Fill 99 is tested first, though the check box handlers never leave both boxes
            // ticked.
            if (che99->isChecked())
                txtLevel[i]->setText(QStringLiteral("99"));
            else if (cheLvl->isChecked())
                txtLevel[i]->setText(nextLevelText(i));
        });
        // Only windows built with serveEachLookupRow yield between rows.
        if (m_serveEachLookupRow) {
            vb::serveEventLoop();
            if (!stillLoaded())
                return;
        }
    }
    // Reached only when every row was filled; the early returns leave the controls disabled,
    // because by then the window is gone.
    enableLookup();
}

void SkillCalculator::enableLookup()
{
    cmdLookup->setEnabled(true);
    txtUsername->setEnabled(true);
    cmdClear->setEnabled(true);
}

void SkillCalculator::cmdClear_Click()
{
    // Clearing cannot go wrong in a way worth reporting: failures are passed over.
    vb::passOver([&] { ClearFields(); });
    // ClearFields serves the event loop, so the window may be gone by now. Focus goes to the first
    // experience box only if the window is still loaded, which needs rowCount of at least 1.
    vb::passOver([&] {
        if (stillLoaded())
            txtExp[1]->setFocus();
    });
}
