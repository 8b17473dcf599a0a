/*
 * Shows the world list in five side-by-side lists kept in step, sharing one scroll position and
 * one current row. Refresh clears them and downloads two world pages. FillWorlds then adds one row
 * per world, taking players and activity from a page and location and type from the Worlds table.
 * A press in any list selects that row in all five through highlightFrom and HighlightRow, and a
 * double click passes the row's world number to the main window's ConnectWorld. After every step
 * that serves the event loop, the code checks stillLoaded and stops if the window was unloaded.
 */
#include "tools/frmServerStatus.h"

#include "core/WindowPorts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

using mdlRuneScape::kMaxWorld;
using mdlRuneScape::Worlds;

namespace {

// All five lists share this top and height, so row r lines up across them.
constexpr int kListTop = 24;
constexpr int kListHeight = 264;

// A list that reports a mouse press once the press has moved its current row, and every double
// click, also one below the last row.
class StatusList : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    // The arguments come in the form given by platform::mouseButtonCode and shiftState, with the
    // press position in list coordinates.
    void MouseDown(int Button, int Shift, int x, int y);
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The base handler runs first, so currentRow already names the pressed row when MouseDown
        // reaches highlightFrom.
        QListWidget::mousePressEvent(event);
        const QPoint at = event->position().toPoint();
        emit MouseDown(platform::mouseButtonCode(event->button()), platform::shiftState(event->modifiers()), at.x(), at.y());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Emitted after the base handler, whether or not the click hit a row.
        QListWidget::mouseDoubleClickEvent(event);
        emit DblClick();
    }
};


// Text of one row, or an empty string when the list has no item there, so a shorter list still
// gives a usable value to the offline check and its message.
QString rowText(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->text() : QString();
}

} // namespace

frmServerStatus::frmServerStatus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmServerStatus"));
    setWindowTitle(QStringLiteral("Server Status"));
    setFixedSize(472, 336);

    // Each heading over its column, each column as wide as its longest text ("Unavailable",
    // "Netherlands 2", "Members" beside the table's one scroll bar).
    lblNumber = addHeading("lblNumber", "Number:", 8, 52);
    lblPlayers = addHeading("lblPlayers", "Players:", 64, 76);
    lblActivity = addHeading("lblActivity", "Activity", 144, 136);
    lblLocation = addHeading("lblLocation", "Location:", 284, 96);
    lblType = addHeading("lblType", "Type:", 384, 80);
    // Each list repeats its heading's left and width, so heading and column line up.
    lstNumber = addList("lstNumber", 8, 52);
    lstPlayers = addList("lstPlayers", 64, 76);
    lstActivity = addList("lstActivity", 144, 136);
    lstLocation = addList("lstLocation", 284, 96);
    lstType = addList("lstType", 384, 80);
    // Must run after all five lists exist, since it walks lists() and wires every scroll bar.
    scrollTogether();

    // These casts hold because addList creates every list as a StatusList.
    auto *number = static_cast<StatusList *>(lstNumber);
    auto *players = static_cast<StatusList *>(lstPlayers);
    auto *activity = static_cast<StatusList *>(lstActivity);
    auto *location = static_cast<StatusList *>(lstLocation);
    auto *type = static_cast<StatusList *>(lstType);
    connect(number, &StatusList::DblClick, this, &frmServerStatus::lstNumber_DblClick);
    connect(players, &StatusList::DblClick, this, &frmServerStatus::lstPlayers_DblClick);
    connect(activity, &StatusList::DblClick, this, &frmServerStatus::lstActivity_DblClick);
    connect(location, &StatusList::DblClick, this, &frmServerStatus::lstLocation_DblClick);
    connect(type, &StatusList::DblClick, this, &frmServerStatus::lstType_DblClick);
    connect(number, &StatusList::MouseDown, this, &frmServerStatus::lstNumber_MouseDown);
    connect(players, &StatusList::MouseDown, this, &frmServerStatus::lstPlayers_MouseDown);
    connect(activity, &StatusList::MouseDown, this, &frmServerStatus::lstActivity_MouseDown);
    connect(location, &StatusList::MouseDown, this, &frmServerStatus::lstLocation_MouseDown);
    connect(type, &StatusList::MouseDown, this, &frmServerStatus::lstType_MouseDown);

    lblHint = skins::label(this, QStringLiteral("lblHint"), QStringLiteral("Double Click on a World to Load it."), {8, 300, 260, 22});
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cmdRefresh = skins::button(this, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), {384, 300, 80, 24},
                               QStringLiteral("Retrieve all the world information and display it in the above lists."));
    connect(cmdRefresh, &skinButton::Click, this, &frmServerStatus::cmdRefresh_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

QLabel *frmServerStatus::addHeading(const char *name, const char *caption, int left, int width)
{
    return skins::label(this, QString::fromLatin1(name), QString::fromLatin1(caption), {left, 6, width, 16});
}

QListWidget *frmServerStatus::addList(const char *name, int left, int width)
{
    QListWidget *list = skins::place(new StatusList(this), QString::fromLatin1(name), {left, kListTop, width, kListHeight});
    // Single selection keeps one current row per list, which HighlightRow copies across all five.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are one line each: the list lays out a new row without measuring every row again.
    list->setUniformItemSizes(true);
    // A text longer than its column (an activity from the page) ends in "...".
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    return list;
}

// Row r of every list belongs to one world, so the five lists scroll as one: the last list shows
// the table's scroll bar, and a list scrolled in any way (wheel, keys, a selected row) takes the
// others along.
void frmServerStatus::scrollTogether()
{
    // Only lstType keeps a visible scroll bar. The others hide theirs but still scroll through the
    // shared value below.
    for (QListWidget *list : lists()) {
        if (list != lstType)
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QScrollBar *bar = list->verticalScrollBar();
        // Setting the other lists' values fires their own valueChanged, and the m_scrolling flag
        // makes those nested calls return, so one scroll moves each list once. For example,
        // scrolling lstType to 5 stores 5 in m_tableTop and sets 5 on the other four lists.
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            // A list whose rows are not laid out yet cannot follow now (it follows once they
            // are); it must not pull the others back meanwhile.
            if (m_scrolling)
                return;
            m_scrolling = true;
            m_tableTop = value;
            for (QListWidget *other : lists())
                other->verticalScrollBar()->setValue(value);
            m_scrolling = false;
        });
        // A list's range changes when rows are added. Outside a shared scroll, the list then snaps
        // to m_tableTop, so a list that was clamped below the shared value catches up once its
        // rows exist.
        connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
            if (!m_scrolling)
                bar->setValue(m_tableTop);
        });
    }
}

void frmServerStatus::Form_Load() { mdlFunctions::ThemePrologue(this); }

// True only while the forms registry still maps this window's object name to this very object.
// Every path that serves events checks it before touching a widget again.
bool frmServerStatus::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

void frmServerStatus::cmdRefresh_Click()
{
    vb::Procedure proc("frmServerStatus.cmdRefresh_Click");
    // The button is re-enabled only after FillWorlds has added every world.
    proc.step([&] { cmdRefresh->setEnabled(false); });
    // All five lists are cleared, and the event loop is served so the emptied lists show before
    // the downloads start.
    for (QListWidget *list : lists())
        proc.step([&] { list->clear(); });
    vb::serveEventLoop();
    if (!stillLoaded())
        return;

    QString page;
    // There are two page downloads: the default list here, and next the list passed to FillWorlds
    // as germanPage. FillWorlds picks which one to read for each world.
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(mdlRuneScape::WorldListAddress(1)); });
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    QString germanPage;
    proc.step([&] { germanPage = mdlFunctions::GetHTMLFromURL(mdlRuneScape::WorldListAddress(122)); });
    // Checked again before FillWorlds touches the lists.
    if (!stillLoaded())
        return;

    // A false return means the window was unloaded while rows were being added, so cmdRefresh is
    // left alone.
    if (!FillWorlds(page, germanPage))
        return;
    proc.step([&] { cmdRefresh->setEnabled(true); });
}

bool frmServerStatus::FillWorlds(const QString &page, const QString &germanPage)
{
    vb::Procedure proc("frmServerStatus.cmdRefresh_Click");
    // Worlds run from 1 to kMaxWorld, and each is added to all five lists in the same pass, so row
    // w − 1 belongs to world w in every list.
    for (int w = 1; w <= kMaxWorld; ++w) {
        // A reference, not a copy: the chosen page text is shared by this world's two lookups.
        const QString &worldPage = mdlRuneScape::IsGermanWorld(w) ? germanPage : page;
        proc.step([&] { lstNumber->addItem(QString::number(w)); });
        proc.step([&] { lstPlayers->addItem(mdlRuneScape::ServerPlayers(w, worldPage)); });
        proc.step([&] { lstActivity->addItem(mdlRuneScape::ServerAct(w, worldPage)); });
        // Location and type come from the Worlds table, not from a page.
        proc.step([&] { lstLocation->addItem(Worlds[w].Location); });
        proc.step([&] { lstType->addItem(Worlds[w].Type); });
        // Responsive while filling, without repainting five lists after every world.
        vb::serveEventLoopPaced();
        if (!stillLoaded())
            return false;
    }
    return true;
}

void frmServerStatus::lstNumber_DblClick() { loadWorldOfRow(lstNumber); }
void frmServerStatus::lstPlayers_DblClick() { loadWorldOfRow(lstPlayers); }
void frmServerStatus::lstActivity_DblClick() { loadWorldOfRow(lstActivity); }
void frmServerStatus::lstLocation_DblClick() { loadWorldOfRow(lstLocation); }
void frmServerStatus::lstType_DblClick() { loadWorldOfRow(lstType); }

void frmServerStatus::loadWorldOfRow(QListWidget *list)
{
    // The procedure is named after the list that was clicked, as if each list had its own handler.
    const QByteArray name = "frmServerStatus." + list->objectName().toLatin1() + "_DblClick";
    vb::Procedure proc(name.constData());
    // The clicked list's own current row is used.
    const int r = list->currentRow();
    // A double click that is on no row loads nothing.
    if (r < 0 || r >= list->count())
        return;
    // The type column's text is compared in ASCII lowercase, so Unknown and UNKNOWN both mean an
    // offline world.
    if (vb::LCaseAscii(rowText(lstType, r)) == QLatin1String("unknown")) {
        platform::msgBox(QStringLiteral("Sorry world ") + rowText(lstNumber, r) +
                             QStringLiteral(" appears to be offline or does not exist.\r\nPlease try choosing another world."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("World Offline"));
        return;
    }
    MainWindowPort *port = MainWindowPort::get();
    // The QPointer becomes null if the main window is destroyed during ConnectWorld, and the check
    // after the step relies on that.
    QPointer<QWidget> main = port ? port->form() : nullptr;
    proc.step([&] {
        if (!port)
            vb::raise(vb::kInvalidCall);
        // Rows count from 0 and worlds from 1, so row 0 loads world 1.
        port->ConnectWorld(r + 1);
    });
    // Loading the world served the event loop: the main window may be gone.
    if (!main || MainWindowPort::loaded() != port)
        return;
    // Brings the main window forward only while both it and its port are still the loaded ones.
    proc.step([&] {
        main->show();
        main->raise();
        main->activateWindow();
    });
}

void frmServerStatus::lstNumber_MouseDown(int, int, int, int) { highlightFrom(lstNumber); }
void frmServerStatus::lstPlayers_MouseDown(int, int, int, int) { highlightFrom(lstPlayers); }
void frmServerStatus::lstActivity_MouseDown(int, int, int, int) { highlightFrom(lstActivity); }
void frmServerStatus::lstLocation_MouseDown(int, int, int, int) { highlightFrom(lstLocation); }
void frmServerStatus::lstType_MouseDown(int, int, int, int) { highlightFrom(lstType); }

void frmServerStatus::highlightFrom(QListWidget *list)
{
    const QByteArray name = "frmServerStatus." + list->objectName().toLatin1() + "_MouseDown";
    vb::Procedure proc(name.constData());
    // An empty list highlights nothing.
    if (list->count() > 0)
        proc.step([&] { HighlightRow(list->currentRow()); });
}

void frmServerStatus::HighlightRow(int Row)
{
    // Row -1 clears every list's current row, and a row from 0 to count − 1 selects that world's
    // row. A row outside that range raises kInvalidCall in that list's step.
    vb::Procedure proc("frmServerStatus.HighlightRow", Row);
    for (QListWidget *list : lists())
        proc.step([&] {
            if (Row < -1 || Row >= list->count())
                vb::raise(vb::kInvalidCall);
            // Selecting a row outside the view scrolls that list, and scrollTogether brings the
            // others to the same position.
            list->setCurrentRow(Row);
        });
}

#include "frmServerStatus.moc"
