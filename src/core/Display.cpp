#include "core/Display.h"

#include "core/Settings.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"

#include <QTimer>
#include <QWidget>

namespace mdlFunctions {

const QStringList &CompactLayoutControls()
{
    static const QStringList names = {
        QStringLiteral("fraHighScores"), QStringLiteral("fraCalc"),       QStringLiteral("fraServerInfo"),
        QStringLiteral("fraItemPricer"), QStringLiteral("fraWorldMenu"),  QStringLiteral("imgStatsBorder"),
        QStringLiteral("imgMenuBorder"), QStringLiteral("cmdWorldMenu"),  QStringLiteral("cmdItemPricer"),
        QStringLiteral("Label4"),        QStringLiteral("lblClient"),
    };
    return names;
}

void CheckResolution(bool prompt)
{
    vb::Procedure proc("mdlFunctions.CheckResolution", prompt);
    proc.step([&] {
        const int width = platform::displayModes().screenSize().width();
        if (width >= 1024 || !prompt)
            return;
        const platform::MsgAnswer answer = platform::msgBox(
            QStringLiteral("It appears you're running a screen resolution smaller than 1024 x 768.\r\n"
                           "Tavrola Portable is made for a screen resolution of 1024 x 768 or larger.\r\n\r\n"
                           "Would you like to change your screen resolution to 1024 x 768?\r\n"
                           "(You can change your screen resolution back at anytime by going to File > Options > Settings)"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QStringLiteral("Screen Resolution"));
        if (answer == platform::MsgAnswer::Yes) {
            ChangeRes(1024, 768);
            return;
        }
        QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
        if (!main)
            return;
        for (const QString &name : CompactLayoutControls())
            if (auto *w = main->findChild<QWidget *>(name))
                w->hide();
        if (auto *clock = main->findChild<QTimer *>(QStringLiteral("tmrClock")))
            clock->stop();
        if (auto *notice = main->findChild<QWidget *>(QStringLiteral("lblResolution")))
            notice->show();
    });
}

bool ChangeRes(int width, int height)
{
    bool changed = false;
    vb::Procedure proc("mdlFunctions.ChangeRes", width, height);
    proc.step([&] {
        platform::DisplayModes &display = platform::displayModes();
        const QList<QSize> modes = display.modes();
        for (qsizetype i = 0; i < modes.size(); ++i)
            vb::serveEventLoop();
        changed = display.setMode(QSize(width, height));
    });
    return changed;
}

void SetHomeToolTip()
{
    QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
    QWidget *home = main ? main->findChild<QWidget *>(QStringLiteral("cmdHome")) : nullptr;
    if (!home)
        return;
    home->setToolTip(mdlRuneScape::HomeWorld < 1
                         ? QStringLiteral("Load your home world. (No home world set)")
                         : QStringLiteral("Load your home world. (Your home world is ") + QString::number(mdlRuneScape::HomeWorld) + QLatin1Char(')'));
}

} // namespace mdlFunctions
