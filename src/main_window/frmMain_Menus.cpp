// The menu bar: one table gives every item its array, index, caption, shortcut, line in the
// Hotkey List box and command, so the tree, the shortcuts and the box cannot drift apart. Each
// menu array has one handler that gets the item's index; the handlers of this file run the
// table's command, inside their procedure (a failure is logged and the program goes on).
//
// "Opens" a window: the registry loads it when it is not loaded, and it comes forward, modeless
// and without owner. Windows with pages are opened first and then turned to the item's page,
// through their ports. Pages "in the browser" open in the default web browser.

#include "main_window/frmMain.h"

#include "core/Hosts.h"
#include "core/Links.h"
#include "core/Screenshots.h"
#include "core/WindowPorts.h"
#include "core/mdlFunctions.h"
#include "core/mdlScreenshot.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <map>
#include <vector>

namespace {

using Array = frmMain::MenuArray;
using Command = void (*)(frmMain &w);
using Caption = QString (*)();
using Site = const Link &(*)();

struct MenuItem {
    Array array;
    int index;
    const char *caption = nullptr;  // "-" for a separator; nullptr when `setting` or `site` gives it
    Caption setting = nullptr;      // a caption from the settings
    Site site = nullptr;            // a site of the links settings: its name is the caption, its home page the command
    QString HostSettings::*host = nullptr; // a host setting: the item opens its page `path` in the browser
    const char *path = nullptr;
    QKeyCombination key = Qt::Key_unknown;
    const char *hotkey = nullptr;   // the shortcut's line in the Hotkey List; nullptr: not listed
    Array sub = Array::None;        // the sub-menu the item opens
    Command command = nullptr;      // nullptr: a separator, a sub-menu, a site, a host's page, or decided by the array's own handler
    bool checkable = false;
    bool hidden = false;
};

// ---- Makers for the table's rows ----

MenuItem item(Array a, int i, const char *caption, Command command, QKeyCombination key = Qt::Key_unknown, const char *hotkey = nullptr)
{
    MenuItem m{a, i};
    m.caption = caption;
    m.command = command;
    m.key = key;
    m.hotkey = hotkey;
    return m;
}
MenuItem site(Array a, int i, Site site)
{
    MenuItem m{a, i};
    m.site = site;
    return m;
}
// An item that opens a page of one of the program's web services in the browser. While the
// service's host is not set (Hosts::isSet), the item is greyed and does nothing, its shortcut
// included; the hosts are read at start, so setting one takes a restart.
MenuItem hostPage(Array a, int i, const char *caption, QString HostSettings::*host, const char *path, QKeyCombination key = Qt::Key_unknown,
                  const char *hotkey = nullptr)
{
    MenuItem m = item(a, i, caption, nullptr, key, hotkey);
    m.host = host;
    m.path = path;
    return m;
}
// The item with its caption from the settings.
MenuItem named(MenuItem m, Caption caption)
{
    m.caption = nullptr;
    m.setting = caption;
    return m;
}
MenuItem subMenu(Array a, int i, const char *caption, Array sub)
{
    MenuItem m{a, i};
    m.caption = caption;
    m.sub = sub;
    return m;
}
MenuItem separator(Array a, int i) { return item(a, i, "-", nullptr); }
// An item whose check mark its array's handler sets.
MenuItem checkItem(Array a, int i, const char *caption)
{
    MenuItem m = item(a, i, caption, nullptr);
    m.checkable = true;
    return m;
}
MenuItem hidden(MenuItem m)
{
    m.hidden = true;
    return m;
}

// ---- What the items do ----

// Loads the window when it is not loaded and brings it forward; nullptr (the registry logged it)
// when no such window is registered.
QWidget *openWindow(const char *name)
{
    QWidget *w = platform::Forms::get(QString::fromLatin1(name));
    if (!w)
        return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

template <class Port>
void openPage(void (Port::*page)())
{
    QWidget *w = openWindow(Port::FormName);
    if (!w)
        return;
    auto *port = dynamic_cast<Port *>(w);
    if (!port)
        throw vb::VbError(QString::fromLatin1(Port::FormName) + QStringLiteral(" has no page to turn to"));
    (port->*page)();
}

void openAddress(const QUrl &address) { Links::openPage(address); }

void startProgram(const char *name)
{
    QString failure;
    if (!platform::launchProgram(QString::fromLatin1(name), &failure))
        throw vb::VbError(failure);
}

// The page a host's item opens; empty while the host is not set.
QUrl hostPageOf(const MenuItem &m)
{
    const QString &base = Hosts::current().*m.host;
    return Hosts::isSet(base) ? Hosts::url(base, QString::fromLatin1(m.path)) : QUrl();
}

// A caption from the settings shows its ampersands; none is an access key.
QString captionText(const QString &text)
{
    QString caption = text;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

void dragScreenshot(frmMain &w)
{
    if (!mdlScreenshot::CaptureScreen())
        return;
    vb::serveEventLoop();
    if (platform::Forms::loaded(w.objectName()) != &w)
        return;
    if (ScreenshotWindowPort *selection = ScreenshotWindowPort::loaded())
        selection->ShowPicture(selection->Picture());
}

// The Screenshots folder, or the program folder before the first screenshot.
void viewScreenshots(frmMain &w) { mdlFunctions::OpenFile(Screenshots::folder(false), &w, false); }

void infoBox(const QString &text, const char *title)
{
    platform::msgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information, QString::fromLatin1(title));
}

// ---- The table, in display order: each array's items follow the item that opens it ----

const std::vector<MenuItem> &menuTable()
{
    using A = Array;
    static const std::vector<MenuItem> table = {
        subMenu(A::Bar, 0, "&File", A::File),
        subMenu(A::File, 0, "Options", A::Options),
        item(A::Options, 0, "Check for Updates", [](frmMain &) { openWindow("frmUpdate"); }),
        hostPage(A::Options, 1, "News Login (Staff)", &HostSettings::maker, "/tavrola/news/index.php"),
        item(A::Options, 2, "Theme Selection", [](frmMain &) { openWindow("frmThemes"); }),
        separator(A::Options, 3),
        item(A::Options, 4, "Settings", [](frmMain &) { openWindow("frmSettings"); }, Qt::CTRL | Qt::Key_F2, "Tavrola Portable Settings."),
        subMenu(A::File, 1, "Information", A::Info),
        item(A::Info, 0, "Credits", [](frmMain &) { openWindow("frmCredits"); }, Qt::CTRL | Qt::Key_F1, "Tavrola Portable Credits."),
        item(A::Info, 1, "Error Log", [](frmMain &w) { mdlFunctions::OpenFile(mdlFunctions::ErrorLogPath(), &w, true); }),
        item(A::Info, 2, "Hotkey List", [](frmMain &) { infoBox(frmMain::HotkeyListText(), "Hotkey List"); }),
        item(A::Info, 3, "Support Tavrola", [](frmMain &) { infoBox(frmMain::SupportText(), "Support Tavrola"); }),
        separator(A::File, 2),
        hostPage(A::File, 3, "News Page", &HostSettings::maker, "/pages/news.php"),
        item(A::File, 4, "Minimize to Tray", [](frmMain &w) { w.mnuSystemTray_Click(6); }, Qt::Key_F8,
             "Minimize Tavrola Portable to the System Tray."),
        checkItem(A::File, 5, "RuneScape Mode"),
        checkItem(A::File, 6, "Show RuneScape Only"),
        separator(A::File, 7),
        item(A::File, 8, "Close", [](frmMain &w) { w.close(); }, Qt::CTRL | Qt::Key_Q, "Close Tavrola Portable."),

        subMenu(A::Bar, 1, "&Servers", A::Servers),
        subMenu(A::Servers, 0, "Select Detail", A::Detail),
        checkItem(A::Detail, 0, "Low Detail"),
        checkItem(A::Detail, 1, "High Detail"),
        subMenu(A::Servers, 1, "Select Java", A::Java),
        checkItem(A::Java, 0, "Signed Applet Using Default Java"),
        checkItem(A::Java, 1, "Signed Applet Using SUN Java"),
        checkItem(A::Java, 2, "Signed Applet Using Microsoft Java"),
        checkItem(A::Java, 3, "Unsigned Applet Using Default Java"),
        separator(A::Servers, 2),
        subMenu(A::Servers, 3, "Free Worlds (1 - 62)", A::Free1),
        subMenu(A::Servers, 4, "Free Worlds (63 - 142)", A::Free2),
        subMenu(A::Servers, 5, "Member Worlds (2 - 76)", A::Member1),
        subMenu(A::Servers, 6, "Member Worlds (77 - 144)", A::Member2),
        separator(A::Servers, 7),
        // The switcher is the handler's own (world switching).
        item(A::Servers, 8, "Easy World Switcher", nullptr, Qt::CTRL | Qt::Key_F3, "Easy World Switcher."),
        item(A::Servers, 9, "Server Status", [](frmMain &) { openWindow("frmServerStatus"); }, Qt::CTRL | Qt::Key_F4, "Server Status."),

        subMenu(A::Bar, 2, "&Links", A::Links),
        hostPage(A::Links, 0, "Tavrola Homepage", &HostSettings::maker, "/"),
        site(A::Links, 1, []() -> const Link & { return Links::current().search; }),
        site(A::Links, 2, []() -> const Link & { return Links::current().mail; }),
        site(A::Links, 3, []() -> const Link & { return Links::current().social; }),
        named(item(A::Links, 4, nullptr, [](frmMain &) { openAddress(Links::sponsorPage(Links::current().sponsor)); }),
              [] { return Links::current().sponsor.name + QStringLiteral(" (Hosting)"); }),
        // The operator's main site opens outside: the embedded browser's filter does not apply.
        hostPage(A::Links, 5, "RuneScape Homepage", &HostSettings::gameweb, "/"),
        site(A::Links, 6, []() -> const Link & { return Links::current().video; }),
        separator(A::Links, 7),
        subMenu(A::Links, 8, "File Uploading", A::FileUpload),
        site(A::FileUpload, 0, []() -> const Link & { return Links::current().fileUpload[0]; }),
        site(A::FileUpload, 1, []() -> const Link & { return Links::current().fileUpload[1]; }),
        site(A::FileUpload, 2, []() -> const Link & { return Links::current().fileUpload[2]; }),
        subMenu(A::Links, 9, "Image Uploading", A::ImageUpload),
        site(A::ImageUpload, 0, []() -> const Link & { return Links::current().imageUpload[0]; }),
        site(A::ImageUpload, 1, []() -> const Link & { return Links::current().imageUpload[1]; }),
        site(A::ImageUpload, 2, []() -> const Link & { return Links::current().imageUpload[2]; }),
        site(A::ImageUpload, 3, []() -> const Link & { return Links::current().imageUpload[3]; }),
        site(A::ImageUpload, 4, []() -> const Link & { return Links::current().imageUpload[4]; }),
        subMenu(A::Links, 10, "RuneScape Help", A::RuneScapeHelp),
        site(A::RuneScapeHelp, 0, []() -> const Link & { return Links::current().help[0]; }),
        site(A::RuneScapeHelp, 1, []() -> const Link & { return Links::current().help[1]; }),
        site(A::RuneScapeHelp, 2, []() -> const Link & { return Links::current().help[2]; }),
        // The fan site whose price guide and databases the program reads.
        named(hostPage(A::RuneScapeHelp, 3, nullptr, &HostSettings::fansite, "/"), [] { return Hosts::current().fansitename; }),

        subMenu(A::Bar, 3, "&Utilities", A::Utilities),
        subMenu(A::Utilities, 0, "Client", A::Client),
        item(A::Client, 0, "Credits", [](frmMain &) { openWindow("frmCredits"); }),
        item(A::Client, 1, "Notepad", [](frmMain &) { openWindow("frmNotepad"); }),
        item(A::Client, 2, "Settings", [](frmMain &) { openWindow("frmSettings"); }),
        item(A::Client, 3, "Theme Selection", [](frmMain &) { openWindow("frmThemes"); }),
        item(A::Client, 4, "To Do List", [](frmMain &) { openWindow("frmToDoList"); }),
        item(A::Client, 5, "Update", [](frmMain &) { openWindow("frmUpdate"); }),
        subMenu(A::Utilities, 1, "External", A::External),
        item(A::External, 0, "Calculator", [](frmMain &) { startProgram("calc.exe"); }),
        hostPage(A::External, 1, "Internet Explorer / Fire Fox", &HostSettings::maker, "/pages/news.php", Qt::CTRL | Qt::Key_F5,
                 "Internet Explorer / Fire Fox."),
        item(A::External, 2, "MS Paint", [](frmMain &) { startProgram("mspaint.exe"); }),
        item(A::External, 3, "MSN Messenger", [](frmMain &) { startProgram("msnmsgr.exe"); }),
        item(A::External, 4, "Notepad", [](frmMain &) { startProgram("notepad.exe"); }),
        item(A::External, 5, "Windows Explorer", [](frmMain &) { startProgram("explorer.exe"); }),
        subMenu(A::Utilities, 2, "RuneScape", A::RuneScape),
        item(A::RuneScape, 0, "Combat Calculator", [](frmMain &) { openPage(&CombatCalcPort::cmdCombat_Click); }, Qt::CTRL | Qt::Key_F6,
             "Combat Calculator."),
        hostPage(A::RuneScape, 1, "Fighting Calculator", &HostSettings::fansite, "/runescape/forum/fcalc/calc.swf"),
        item(A::RuneScape, 2, "Item Database", [](frmMain &) { openPage(&DatabaseWindowPort::cmdItem_Click); }, Qt::CTRL | Qt::Key_F7,
             "Item Database."),
        item(A::RuneScape, 3, "Item Pricer", [](frmMain &) { openPage(&DatabaseWindowPort::cmdMarket_Click); }, Qt::CTRL | Qt::Key_F9,
             "Item Pricer."),
        item(A::RuneScape, 4, "Max Hit Calculator", [](frmMain &) { openPage(&CombatCalcPort::cmdMaxHit_Click); }),
        item(A::RuneScape, 5, "Monster Database", [](frmMain &) { openPage(&DatabaseWindowPort::cmdMonster_Click); }, Qt::CTRL | Qt::Key_F11,
             "Monster Database."),
        item(A::RuneScape, 6, "Pest Control Calculator", [](frmMain &) { openWindow("frmPestControl"); }),
        // Not in the Hotkey List.
        item(A::RuneScape, 7, "Server Status", [](frmMain &) { openWindow("frmServerStatus"); }, Qt::SHIFT | Qt::Key_F1),
        item(A::RuneScape, 8, "Skill Progress Calculator", [](frmMain &) { openWindow("frmLevelProgress"); }),
        item(A::RuneScape, 9, "Statistics Lookup", [](frmMain &) { openWindow("frmStatsLookup"); }),
        separator(A::Utilities, 3),
        item(A::Utilities, 4, "Drag Screenshot", &dragScreenshot, Qt::Key_F12, "Take a Drag Screenshot."),
        item(A::Utilities, 5, "Image Uploader", [](frmMain &) { openWindow("frmImageUploader"); }),
        item(A::Utilities, 6, "View Screenshots", &viewScreenshots),

        // No key is bound to the screenshot.
        item(A::Bar, 4, "Take Screenshot (PrtScn Key)", [](frmMain &w) { w.mnuScreenshot_Click(); }),
        // Its caption is set from the news page (plain text).
        item(A::Bar, 5, "Latest RuneScape News:", [](frmMain &w) { w.mnuRSNews_Click(); }),

        // The tray menu's items are wired with the tray icon (connectTrayMenu).
        item(A::SystemTray, 0, "Hide This Menu", nullptr),
        separator(A::SystemTray, 1),
        item(A::SystemTray, 2, "Check for Updates", nullptr),
        item(A::SystemTray, 3, "Credits", nullptr),
        separator(A::SystemTray, 4),
        hidden(item(A::SystemTray, 5, "Maximize", nullptr)),
        item(A::SystemTray, 6, "Minimize", nullptr),
        item(A::SystemTray, 7, "Close", nullptr),
    };
    return table;
}

const MenuItem *findItem(Array array, int index)
{
    for (const MenuItem &m : menuTable())
        if (m.array == array && m.index == index)
            return &m;
    return nullptr;
}

// The design name each array's items share.
const char *arrayName(Array a)
{
    switch (a) {
    case Array::File: return "mnuFile";
    case Array::Options: return "mnuOptions";
    case Array::Info: return "mnuInfo";
    case Array::Servers: return "mnuServers";
    case Array::Detail: return "mnuDetail";
    case Array::Java: return "mnuJava";
    case Array::Links: return "mnuLinks";
    case Array::FileUpload: return "mnuFileUpload";
    case Array::ImageUpload: return "mnuImageUpload";
    case Array::RuneScapeHelp: return "mnuRuneScapeHelp";
    case Array::Utilities: return "mnuUtilities";
    case Array::Client: return "mnuClient";
    case Array::External: return "mnuExternal";
    case Array::RuneScape: return "mnuRuneScape";
    case Array::SystemTray: return "mnuSystemTray";
    default: return "";
    }
}

// The handler of each array; the bar's items run their commands themselves, and the tray menu's
// handler is connected with the tray icon (frmMain_Tray.cpp).
using Handler = void (frmMain::*)(int);
Handler handlerOf(Array a)
{
    switch (a) {
    case Array::File: return &frmMain::mnuFile_Click;
    case Array::Options: return &frmMain::mnuOptions_Click;
    case Array::Info: return &frmMain::mnuInfo_Click;
    case Array::Servers: return &frmMain::mnuServers_Click;
    case Array::Detail: return &frmMain::mnuDetail_Click;
    case Array::Java: return &frmMain::mnuJava_Click;
    case Array::Links: return &frmMain::mnuLinks_Click;
    case Array::FileUpload: return &frmMain::mnuFileUpload_Click;
    case Array::ImageUpload: return &frmMain::mnuImageUpload_Click;
    case Array::RuneScapeHelp: return &frmMain::mnuRuneScapeHelp_Click;
    case Array::Utilities: return &frmMain::mnuUtilities_Click;
    case Array::Client: return &frmMain::mnuClient_Click;
    case Array::External: return &frmMain::mnuExternal_Click;
    case Array::RuneScape: return &frmMain::mnuRuneScape_Click;
    default: return nullptr;
    }
}

// "Ctrl + F1" for Ctrl+F1.
QString keyText(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText).replace(QLatin1Char('+'), QStringLiteral(" + "));
}

// The Hotkey List's groups: plain keys, then Ctrl with a letter, then Ctrl with a function key.
int hotkeyGroup(QKeyCombination key)
{
    if (key.keyboardModifiers() == Qt::NoModifier)
        return 0;
    return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35 ? 2 : 1;
}

} // namespace

QString frmMain::HotkeyListText()
{
    std::vector<const MenuItem *> listed;
    for (const MenuItem &m : menuTable())
        if (m.hotkey)
            listed.push_back(&m);
    std::stable_sort(listed.begin(), listed.end(), [](const MenuItem *a, const MenuItem *b) {
        const int ga = hotkeyGroup(a->key), gb = hotkeyGroup(b->key);
        return ga != gb ? ga < gb : a->key.key() < b->key.key();
    });
    QStringList lines{
        QStringLiteral("Below is a list of key sequences that when pressed at the same time will open a certain feature of Tavrola Portable.")};
    int group = -1;
    for (const MenuItem *m : listed) {
        if (hotkeyGroup(m->key) != group) {
            group = hotkeyGroup(m->key);
            lines << QString();
        }
        lines << keyText(m->key) + QStringLiteral(" - ") + QString::fromLatin1(m->hotkey);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString frmMain::SupportText()
{
    return QStringList{
        QStringLiteral("Currently we do not have a donations system set up."),
        QStringLiteral("So, if you wish to support Tavrola, you can do so by clicking an ad banner on the News Page everytime you open Tavrola."),
        QString(),
        QStringLiteral("Thanks for your support."),
        QStringLiteral("Sincerely, Dovrin."),
    }.join(QStringLiteral("\r\n"));
}

void frmMain::buildMenus()
{
    std::map<Array, QMenu *> menus;
    std::map<int, QAction *> barItems;
    const std::map<Array, QVector<QAction *> *> arrays = {
        {Array::File, &mnuFile},           {Array::Options, &mnuOptions},
        {Array::Info, &mnuInfo},           {Array::Servers, &mnuServers},
        {Array::Detail, &mnuDetail},       {Array::Java, &mnuJava},
        {Array::Links, &mnuLinks},         {Array::FileUpload, &mnuFileUpload},
        {Array::ImageUpload, &mnuImageUpload}, {Array::RuneScapeHelp, &mnuRuneScapeHelp},
        {Array::Utilities, &mnuUtilities}, {Array::Client, &mnuClient},
        {Array::External, &mnuExternal},   {Array::RuneScape, &mnuRuneScape},
        {Array::SystemTray, &mnuSystemTray},
    };
    // An array no item opens (the tray menu) gets a menu of its own, outside the bar.
    auto menuOf = [&](Array a) {
        QMenu *&menu = menus[a];
        if (!menu)
            menu = new QMenu(this);
        return menu;
    };

    for (const MenuItem &m : menuTable()) {
        const QString caption = m.setting ? captionText(m.setting()) : m.site ? captionText(m.site().name) : QString::fromLatin1(m.caption);
        QAction *action = nullptr;
        if (m.sub != Array::None) {
            QMenu *sub = new QMenu(caption, this);
            menus[m.sub] = sub;
            action = m.array == Array::Bar ? menuBar()->addMenu(sub) : menuOf(m.array)->addMenu(sub);
        } else if (m.array == Array::Bar) {
            action = menuBar()->addAction(caption);
        } else if (caption == QLatin1String("-")) {
            action = menuOf(m.array)->addSeparator();
        } else {
            action = menuOf(m.array)->addAction(caption);
        }
        action->setObjectName(QString::fromLatin1(arrayName(m.array)));
        action->setCheckable(m.checkable);
        action->setVisible(!m.hidden);
        if (m.host)
            action->setEnabled(!hostPageOf(m).isEmpty());
        if (m.key.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(m.key));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (const auto array = arrays.find(m.array); array != arrays.end())
            array->second->append(action);
        if (m.array == Array::Bar)
            barItems[m.index] = action;

        if (m.sub != Array::None || caption == QLatin1String("-"))
            continue;
        if (const Handler handler = handlerOf(m.array)) {
            const int index = m.index;
            connect(action, &QAction::triggered, this, [this, action, handler, index] {
                // A check mark is the handler's to set: Qt's own toggle on the click is undone first.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                (this->*handler)(index);
            });
        } else if (m.command) {
            const Command command = m.command;
            connect(action, &QAction::triggered, this, [this, command] { command(*this); });
        }
    }

    mnuFileMenu = menus[Array::File];
    mnuServersMenu = menus[Array::Servers];
    mnuLinksMenu = menus[Array::Links];
    mnuUtils = menus[Array::Utilities];
    mnuFree1 = menus[Array::Free1];
    mnuFree2 = menus[Array::Free2];
    mnuMember1 = menus[Array::Member1];
    mnuMember2 = menus[Array::Member2];
    mnuSystemTrayIcon = menus[Array::SystemTray];
    mnuScreenshot = barItems[4];
    mnuRSNews = barItems[5];
    connectTrayMenu();
}

void frmMain::runMenuCommand(MenuArray array, int Index)
{
    const MenuItem *m = findItem(array, Index);
    if (m && m->site) {
        openAddress(Links::homePage(m->site()));
    } else if (m && m->host) {
        if (const QUrl page = hostPageOf(*m); !page.isEmpty())
            openAddress(page);
    }
    else if (m && m->command)
        m->command(*this);
}

void frmMain::runMenuHandler(const char *procName, MenuArray array, int Index)
{
    vb::Procedure proc(procName, Index);
    proc.step([&] { runMenuCommand(array, Index); });
}

void frmMain::mnuOptions_Click(int Index) { runMenuHandler("frmMain.mnuOptions_Click", MenuArray::Options, Index); }
void frmMain::mnuInfo_Click(int Index) { runMenuHandler("frmMain.mnuInfo_Click", MenuArray::Info, Index); }
void frmMain::mnuLinks_Click(int Index) { runMenuHandler("frmMain.mnuLinks_Click", MenuArray::Links, Index); }
void frmMain::mnuFileUpload_Click(int Index) { runMenuHandler("frmMain.mnuFileUpload_Click", MenuArray::FileUpload, Index); }
void frmMain::mnuImageUpload_Click(int Index) { runMenuHandler("frmMain.mnuImageUpload_Click", MenuArray::ImageUpload, Index); }
void frmMain::mnuRuneScapeHelp_Click(int Index) { runMenuHandler("frmMain.mnuRuneScapeHelp_Click", MenuArray::RuneScapeHelp, Index); }
void frmMain::mnuClient_Click(int Index) { runMenuHandler("frmMain.mnuClient_Click", MenuArray::Client, Index); }
void frmMain::mnuExternal_Click(int Index) { runMenuHandler("frmMain.mnuExternal_Click", MenuArray::External, Index); }
void frmMain::mnuRuneScape_Click(int Index) { runMenuHandler("frmMain.mnuRuneScape_Click", MenuArray::RuneScape, Index); }
void frmMain::mnuUtilities_Click(int Index) { runMenuHandler("frmMain.mnuUtilities_Click", MenuArray::Utilities, Index); }
