// The main window's life cycle: start-up, its own settings, the news item, the clock and the exit.

#include "main_window/frmMain.h"
#include "main_window/MainWindowForms.h"

#include "core/Display.h"
#include "core/Hosts.h"
#include "core/Links.h"
#include "core/Settings.h"
#include "core/SettingsTable.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "panels/HighScorePanel.h"
#include "panels/ItemPricer.h"
#include "panels/MerchantCalculator.h"
#include "panels/ServerInfoPanel.h"
#include "platform/Forms.h"
#include "platform/WindowStates.h"
#include "platform/GameBrowser.h"
#include "platform/MessageBoxes.h"
#include "platform/SessionEnd.h"
#include "platform/SettingsStore.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

using namespace mdlRuneScape;

using settingsTable::WindowSetting;

namespace {
// A check box's value as the design counts it: 0 unticked, 1 ticked, 2 greyed.
int checkValue(const QCheckBox *box)
{
    // Maps the Qt check state onto the stored 0/1/2 numbering that the settings use.
    switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}
void setCheckValue(QCheckBox *box, int value)
{
    // A stored 2 first makes the box three-state, so that it can show the greyed state.
    if (value == 2)
        box->setTristate(true);
    // Any stored value outside 0..2, such as "5", raises "invalid call" and the box is left
    // unchanged.
    if (value < 0 || value > 2)
        vb::raise(vb::kInvalidCall);
    box->setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

// Whether the load connects to the home world.
bool loadsHomeWorld() { return LoadHomeWorld && HomeWorld >= 1 && HomeWorld <= kMaxWorld; }
} // namespace

// Follows the order of Form_Load's fetches. With LoadHomeWorld set, HomeWorld 12, UseLiveSwitch
// and GetNews all on, the list is: world list, German list, standard list, front page, front page,
// which is five entries.
QList<QUrl> mainWindowLoadPages()
{
    QList<QUrl> pages;
    if (loadsHomeWorld()) {
        // ConnectWorld: the live prefix, then the server information's refresh.
        if (UseLiveSwitch)
            pages.append(WorldListAddress(HomeWorld));
        const ServerInfoPanel::WorldLists lists = ServerInfoPanel::worldLists();
        pages << lists.german << lists.standard << FrontPageAddress();
    }
    if (GetNews)
        pages.append(FrontPageAddress());
    return pages;
}

// Controls and menus are built before any connection is made, because each connect below needs the
// widget pointers those builders set.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavrola Portable by Dovrin | Hosted by Orvik"));
    resize(1024, 768);
    platform::readyWindowForBrowser(this);
    buildControls();
    buildMenus();

    // Controls whose handlers are this window's own.
    connect(cmdSwitch, &skinButton::Click, this, &frmMain::cmdSwitch_Click);
    connect(cmdSwitch2, &skinButton::Click, this, &frmMain::cmdSwitch2_Click);
    connect(cmdHide, &skinButton::Click, this, &frmMain::cmdHide_Click);
    // Pairs each least-full or most-full code with both of its buttons. The flag is true for the
    // Easy World Switcher's button and false for the side panel's button.
    const struct { skinButton *button; const char *code; bool fromSwitcher; } leastMost[] = {
        {cmdFreeLeast, LeastFullFree, true},    {cmdFreeLeast2, LeastFullFree, false},
        {cmdFreeMost, MostFullFree, true},      {cmdFreeMost2, MostFullFree, false},
        {cmdMemLeast, LeastFullMembers, true},  {cmdMemLeast2, LeastFullMembers, false},
        {cmdMemMost, MostFullMembers, true},    {cmdMemMost2, MostFullMembers, false},
    };
    // The lambda copies lm, because the table is local to the constructor and would be gone by the
    // time a button is clicked.
    for (const auto &lm : leastMost)
        connect(lm.button, &skinButton::Click, this, [this, lm] { leastMost_Click(lm.button, lm.code, lm.fromSwitcher); });
    connect(txtWorld, &QLineEdit::textChanged, this, &frmMain::txtWorld_Change);
    connect(txtWorld2, &QLineEdit::textChanged, this, &frmMain::txtWorld2_Change);
    mdlFunctions::installNumbersOnly(txtWorld);
    mdlFunctions::installNumbersOnly(txtWorld2);
    // Pressing Enter in a world box runs the same switch as that box's Switch button.
    connect(txtWorld, &QLineEdit::returnPressed, this, &frmMain::cmdSwitch_Click);
    connect(txtWorld2, &QLineEdit::returnPressed, this, &frmMain::cmdSwitch2_Click);
    connect(cheDetail, &QCheckBox::stateChanged, this, &frmMain::cheDetail_Click);
    connect(cheDisableWorlds, &QCheckBox::stateChanged, this, &frmMain::cheDisableWorlds_Click);
    connect(tmrClock, &QTimer::timeout, this, &frmMain::tmrClock_Timer);
    connect(cmdWorldMenu, &skinButton::Click, this, &frmMain::cmdWorldMenu_Click);
    connect(cmdItemPricer, &skinButton::Click, this, &frmMain::cmdItemPricer_Click);
    // The label's double-click is caught in eventFilter, which consumes the event.
    lblResolution->installEventFilter(this);
    connectWorldLists();

    tmrClock->start();
    // The window is laid out in the built-in theme; the theme prologue of Form_Load changes it.
    mdlFunctions::LayOutInBuiltInTheme(this);
}

// The panels go first, and their event hooks with them, before the window's controls are destroyed.
frmMain::~frmMain()
{
    delete highScores;
    delete calculator;
    delete itemPricer;
    delete serverInfo;
}

// Returns false once the exit has started, and also when the window registry no longer lists this
// object under its name. That covers a window that was closed while the event loop was being
// served.
bool frmMain::stillLoaded() const { return !m_exiting && platform::Forms::loaded(objectName()) == this; }

void frmMain::Form_Load()
{
    // The window is maximized before any step runs, so the world connection and the news load into
    // the full-size window.
    platform::openMaximized(this);
    vb::Procedure proc("frmMain.Form_Load");
    // Worlds is filled before every later step in this load.
    proc.step([] { PrepareData(); });
    proc.step([&] { LoadSettings(); });
    proc.step([&] {
        // With LoadHomeWorld set but the home world outside 1..kMaxWorld, no page is loaded. With
        // LoadHomeWorld off, the current host's news page opens instead.
        if (LoadHomeWorld) {
            if (loadsHomeWorld())
                ConnectWorld(HomeWorld);
        } else {
            navigateGame(Hosts::url(Hosts::current().maker, QStringLiteral("/pages/news.php")));
        }
    });
    // ConnectWorld can serve the event loop, during which the window may have been closed. The
    // load stops here when that happened.
    if (!stillLoaded())
        return;
    proc.step([&] { ShowNews(GetNews); });
    if (!stillLoaded())
        return;
    proc.step([&] { AutoMenu(); });
    proc.step([&] { highScores->Load_Username_List(); });
    proc.step([&] { ShowProgramInTray(); });
    proc.step([] { mdlFunctions::CheckResolution(true); });
    proc.step([&] {
        // Sets the combo boxes' shown captions to their headings; the captions are not list items.
        cboFree->setEditText(QStringLiteral("Free"));
        cboMembers->setEditText(QStringLiteral("Members"));
    });
    // The theme prologue runs last, replacing the built-in layout that the constructor applied.
    proc.step([&] { mdlFunctions::ThemePrologue(this); });
    // Logout or a termination signal runs the exit without the question.
    platform::onSessionEnd([self = QPointer<frmMain>(this)] {
        if (self && self->stillLoaded())
            self->Form_QueryUnload(false);
    });
}

void frmMain::LoadSettings()
{
    vb::Procedure proc("frmMain.LoadSettings");
    proc.step([&] {
        // CLng converts the stored text into a number before it is range-checked.
        const int32_t java = vb::CLng(settingsTable::storedText(WindowSetting::Java));
        // A stored index outside the menu checks the first item.
        mnuJava_Click(java >= 0 && java < mnuJava.size() ? java : 0);
    });
    proc.step([&] {
        const int32_t detail = vb::CLng(settingsTable::storedText(WindowSetting::Detail));
        // Unlike the Java index, an out-of-range detail index is not replaced with a default. It
        // raises "subscript out of range" within this step.
        if (detail < 0 || detail >= mnuDetail.size())
            vb::raise(vb::kSubscriptOutOfRange);
        mnuDetail_Click(detail);
    });
    proc.step([&] { setCheckValue(cheDisableWorlds, vb::CLng(settingsTable::storedText(WindowSetting::DisableWorlds))); });
    proc.step([&] {
        // A change runs the box's click handler, which starts or stops the refresh timer.
        setCheckValue(serverInfo->cheRefresh, vb::CLng(settingsTable::storedText(WindowSetting::AutoRefresh)));
    });
    proc.step([&] {
        // Only "true", in any letter case, shows the world menu tab. Any other stored text shows
        // the item pricer tab.
        if (vb::LCaseAscii(settingsTable::storedText(WindowSetting::ShowWorlds)) == QLatin1String("true")) {
            // The click handler runs before the tab is pressed. A hidden page is shown and the
            // other tab released first, and only then is this tab set pressed.
            cmdWorldMenu_Click();
            cmdWorldMenu->setValue(true);
        } else {
            cmdItemPricer_Click();
            cmdItemPricer->setValue(true);
        }
    });
    proc.step([&] { SetHomeToolTip(); });
}

void frmMain::SaveSettings()
{
    vb::Procedure proc("frmMain.SaveSettings");
    // The window's own settings are its controls' values.
    auto ownText = [&](WindowSetting setting) {
        switch (setting) {
        case WindowSetting::DisableWorlds:
            return QString::number(checkValue(cheDisableWorlds));
        case WindowSetting::AutoRefresh:
            return QString::number(checkValue(serverInfo->cheRefresh));
        case WindowSetting::Java: {
            // "3" is stored when none of the first three Java items is checked. The loop runs
            // downward, so the lowest checked index wins; items 0 and 2 both checked store "0".
            QString java = QStringLiteral("3");
            for (int i = 2; i >= 0; --i)
                if (mnuJava[i]->isChecked())
                    java = QString::number(i);
            return java;
        }
        case WindowSetting::Detail:
            // Any detail item other than the first counts as 1.
            return mnuDetail[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        case WindowSetting::ShowWorlds:
            return cmdWorldMenu->Value() ? QStringLiteral("true") : QStringLiteral("false");
        }
        return QString();
    };
    // Every setting, one statement each, in the table's order.
    for (const settingsTable::Setting &setting : settingsTable::rows()) {
        proc.step([&] {
            // A null pointer marks a setting that is not owned by this window; its text then comes
            // from the global values.
            const WindowSetting *own = setting.windowSetting();
            settingsTable::write(setting, own ? ownText(*own) : settingsTable::globalText(setting));
        });
    }
}

void frmMain::ShowNews(bool show)
{
    vb::Procedure proc("frmMain.ShowNews", show);
    if (!show) {
        // Only the menu item is hidden here; the news is not fetched.
        proc.step([&] { mnuRSNews->setVisible(false); });
        return;
    }
    // FetchNews fills NewsTitle, NewsDate and NewsLink, which the next steps read. The window is
    // checked again afterwards, in case it closed meanwhile.
    proc.step([] { FetchNews(); });
    if (!stillLoaded())
        return;
    proc.step([&] {
        // Page text: an ampersand shows as itself, never as an access key.
        QString caption = QStringLiteral("Latest RuneScape News:  ") + NewsTitle + QStringLiteral(" - (") + NewsDate + QLatin1Char(')');
        // Doubling the ampersand makes "Q&A" show as "Q&A" instead of underlining the A.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        mnuRSNews->setText(caption);
    });
    // The link is kept in the action's data, where mnuRSNews_Click reads it.
    proc.step([&] { mnuRSNews->setData(NewsLink); });
    proc.step([&] { mnuRSNews->setVisible(true); });
}

void frmMain::mnuRSNews_Click()
{
    // The address comes from the front page: it opens only as a web address, like a Links item.
    const QString tag = mnuRSNews->data().toString();
    // An empty or all-blank link does nothing.
    if (!vb::Trim(tag).isEmpty())
        vb::passOver([&] { Links::openPage(tag); });
}

// Advances the label's "hh:mm:ss" text by one second; the time is never read from the system
// clock.
void frmMain::tmrClock_Timer()
{
    const QStringList parts = lblClient->text().split(QLatin1Char(':'));
    long long h = static_cast<long long>(vb::Val(parts.value(0)));
    long long m = static_cast<long long>(vb::Val(parts.value(1)));
    long long s = static_cast<long long>(vb::Val(parts.value(2)));
    // Seconds and minutes roll over at 59, but hours are never wrapped. "01:59:59" becomes
    // "02:00:00", and "99:59:59" becomes "100:00:00".
    if (s != 59) {
        ++s;
    } else {
        s = 0;
        if (m != 59) {
            ++m;
        } else {
            m = 0;
            ++h;
        }
    }
    // Pads values below 10 to two digits; larger values are written as they are.
    auto two = [](long long v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); };
    lblClient->setText(two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s));
}

bool frmMain::Form_QueryUnload(bool askFirst)
{
    // A second call during the exit returns true at once, so the exit's steps run only once.
    if (m_exiting)
        return true;
    // The question appears only when the caller allows it and PromptExit is set. Any answer but
    // Yes keeps the program running.
    if (askFirst && PromptExit &&
        platform::msgBox(QStringLiteral("Are you sure you want to exit?"), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         QStringLiteral("Quit?")) != platform::MsgAnswer::Yes)
        return false;
    // Set before the steps so that closeEvent and stillLoaded already see the exit while it runs.
    m_exiting = true;
    vb::Procedure proc("frmMain.Form_QueryUnload");
    proc.step([&] { hide(); });
    // The settings are written first, then synced, so the store is flushed with the final values.
    proc.step([&] { SaveSettings(); });
    proc.step([] { platform::syncSettings(); });
    proc.step([&] { highScores->Save_Username_List(); });
    proc.step([&] { DeleteIcon(); });
    proc.step([&] {
        // Works on a copy of the names, since unloading a window changes the registry while the
        // loop is going.
        const QStringList names = platform::Forms::loadedNames();
        for (const QString &name : names) {
            if (name.compare(objectName(), PromptExit ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
                continue;
            if (QWidget *w = platform::Forms::loaded(name))
                w->close();
            platform::Forms::unload(name);
            if (!PromptExit)
                vb::serveEventLoop();
        }
    });
    // Ends the program, so the return below is reached only if End returns.
    vb::End();
    return true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The close is accepted when the exit is already under way or the user agreed to quit;
    // otherwise the window stays open.
    if (m_exiting || Form_QueryUnload(true))
        event->accept();
    else
        event->ignore();
}

// The side-panel tabs: a latching button flips its Value before its click handler runs. A tab
// whose page is shown stays pressed; otherwise the other tab is released and the pages swap.
static void showTab(skinButton *tab, QWidget *page, skinButton *otherTab, QWidget *otherPage)
{
    // For example, clicking the pressed World Menu tab flips it to released; because its page is
    // showing, it is set pressed again.
    if (!page->isHidden()) {
        tab->setValue(true);
        return;
    }
    if (otherTab->Value())
        otherTab->setValue(false);
    page->show();
    otherPage->hide();
}

void frmMain::cmdWorldMenu_Click() { showTab(cmdWorldMenu, fraWorldMenu, cmdItemPricer, itemPricer->fraItemPricer); }
void frmMain::cmdItemPricer_Click() { showTab(cmdItemPricer, itemPricer->fraItemPricer, cmdWorldMenu, fraWorldMenu); }

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Waits for the first exposure that really puts the window on screen. Later exposures pass
    // straight through.
    if (m_waitingForScreen && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // This exposure paints the window; the browser starts right after it.
        m_waitingForScreen = false;
        // Removing the filter from the window handle stops the later exposures from coming back
        // here.
        windowHandle()->removeEventFilter(this);
        // A zero-delay timer runs CreateBrowser after this exposure has been painted, not inside
        // its handling.
        QTimer::singleShot(0, this, &frmMain::CreateBrowser);
        // Returns false so that the exposure is still delivered and the window paints.
        return false;
    }
    if (watched == lblResolution && event->type() == QEvent::MouseButtonDblClick) {
        lblResolution_DblClick();
        // Returning true consumes the double-click, so the label does nothing further with it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
