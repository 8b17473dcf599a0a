/*
 * Builds the credits window and scrolls its text box upward inside a clipping frame. The position
 * is kept in twips in m_top and converted to pixels only when the box is moved. Form_Load sizes
 * the box to the text and starts the timer; each tick moves the box up by Step, and once it has
 * left the top it is put back at StartTop. Closing by the button or by the window stops the timer
 * and unloads the window from the registry.
 */
#include "utilities/frmCredits.h"

#include "platform/Forms.h"
#include "runtime/Colors.h"
#include "runtime/Units.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

namespace {
constexpr int32_t kLaidOutTextColour = 0x999999;

// The pixel a position in twips falls on (above the frame too).
int pixelOf(int twips) { return int(std::floor(double(twips) / vb::TwipsPerPixel)); }
} // namespace

QString frmCredits::creditsText()
{
    return QStringLiteral("Special Thanks to:\r\n"
                          "Orvik - Hosting Tavrola Portable\r\n"
                          "Maren Holt - Download Picture Function\r\n"
                          "Tobias Reyne - ProgressBar UserControl\r\n"
                          "Ilse Varga - GFX\r\n"
                          "Corwin Ashdale - GFX\r\n");
}

frmCredits::frmCredits(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCredits"));
    setWindowTitle(QStringLiteral("Credits"));
    setFixedSize(264, 160);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), skinButton::standardFontFamily()});
    font.setPointSizeF(8.25);
    setFont(font);

    Frame1 = skins::frame(this, QStringLiteral("Frame1"), QString(), {8, 4, 248, 112});

    // Frame2 clips the text box that moves inside it.
    Frame2 = skins::frame(Frame1, QStringLiteral("Frame2"), QString(), {8, 12, 232, vb::twipsToPixels(FrameHeight)});
    Frame2->setFlat(true);

    // The height is 0 here; Form_Load gives the box the height of its text.
    txtCredits = skins::place(new QPlainTextEdit(Frame2), QStringLiteral("txtCredits"), {0, vb::twipsToPixels(StartTop), Frame2->width(), 0});
    txtCredits->setReadOnly(true);
    txtCredits->setFrameShape(QFrame::NoFrame);
    txtCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCredits->setFocusPolicy(Qt::NoFocus);
    txtCredits->setTextInteractionFlags(Qt::NoTextInteraction);
    txtCredits->document()->setDocumentMargin(0);
    txtCredits->setFont(font);
    txtCredits->setPlainText(creditsText());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(15);
    connect(Timer1, &QTimer::timeout, this, &frmCredits::Timer1_Timer);

    cmdClose = skins::button(this, QStringLiteral("cmdClose"), QStringLiteral("Close"), {84, 124, 96, 26}, QStringLiteral("Close this window."));
    connect(cmdClose, &skinButton::Click, this, &frmCredits::cmdClose_Click);

    // The grey text colour is set after LayOutInBuiltInTheme, so it is applied last.
    mdlFunctions::LayOutInBuiltInTheme(this);
    // Until a theme is applied the text is grey on the window's black.
    QPalette p = txtCredits->palette();
    p.setColor(QPalette::Text, vb::toQColor(kLaidOutTextColour));
    txtCredits->setPalette(p);
}

int frmCredits::txtCreditsHeight() const { return vb::pixelsToTwips(txtCredits->height()); }

void frmCredits::Form_Load()
{
    // As high as the whole text in the window's font: one line height for each line.
    const int lines = int(creditsText().count(QStringLiteral("\r\n")));
    // The six line ends give six lines, so the box is six line spacings high.
    txtCredits->resize(txtCredits->width(), QFontMetrics(font()).lineSpacing() * lines);
    setTop(StartTop);
    Timer1->start();
    mdlFunctions::ThemePrologue(this);
}

void frmCredits::setTop(int twips)
{
    m_top = twips;
    txtCredits->move(0, pixelOf(twips));
}

void frmCredits::Timer1_Timer()
{
    // Example: with a box 1200 twips high, the top runs from 1500 down to -1200, 270 ticks of 10
    // twips, before it starts again.
    setTop(m_top - Step);
    // Wholly above the frame's upper edge: in again from below.
    if (m_top <= -txtCreditsHeight())
        setTop(StartTop);
}

void frmCredits::Unload()
{
    // The timer is stopped first, so no tick moves the box of a window that is being unloaded.
    Timer1->stop();
    platform::Forms::unload(objectName());
}

void frmCredits::cmdClose_Click()
{
    // Hidden first, then unloaded the same way as a close from the title bar.
    hide();
    Unload();
}

void frmCredits::closeEvent(QCloseEvent *event)
{
    event->accept();
    Unload();
}
