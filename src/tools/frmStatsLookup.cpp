#include "tools/frmStatsLookup.h"

#include "panels/HighScorePanel.h"
#include "platform/Forms.h"
#include "skins/ThemeEngine.h"

#include <QCloseEvent>

frmStatsLookup::frmStatsLookup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatsLookup"));
    setWindowTitle(QStringLiteral("Statistics Lookup"));
    setFixedSize(552, 212);
    // The panel stands on the window itself; the name box has no tooltip here, the focus stays
    // where it is after a lookup, and the detail labels leave the detail as it is.
    HighScorePanel::Options options;
    options.hostName = objectName();
    options.hostLoaded = [this] { return stillLoaded(); };
    highScores = new HighScorePanel(this, std::move(options));
    mdlFunctions::LayOutInBuiltInTheme(this);
}

// The panel goes first, and its event hooks with it, before the window's controls are destroyed.
frmStatsLookup::~frmStatsLookup() { delete highScores; }

bool frmStatsLookup::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

void frmStatsLookup::Form_Load()
{
    highScores->Load_Username_List();
    mdlFunctions::ThemePrologue(this);
}

void frmStatsLookup::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
    if (stillLoaded())
        platform::Forms::unload(objectName());
}

void frmStatsLookup::Form_Unload() { highScores->Save_Username_List(); }
