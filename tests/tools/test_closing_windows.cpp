// Closing a tool window in the middle of its refresh or lookup unloads it: the running handler
// stops at its next check and the window is deleted once the handler has returned.

#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "tools/SkillCalculator.h"
#include "tools/ToolsForms.h"
#include "tools/frmServerStatus.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

void lookUp(QWidget *w)
{
    auto *calculator = static_cast<SkillCalculator *>(w);
    calculator->txtUsername->setText(QStringLiteral("Zezima"));
    calculator->cmdLookup_Click();
}

} // namespace

TEST(ClosingAToolWindow, StopsItsWorkAndUnloadsIt)
{
    TestSandbox sb;
    FixtureHttpServer server{QHostAddress(QStringLiteral("127.0.0.2"))};
    server.route("/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok("<script> e(1,1,\"Trade\",0,\"us1\",1500,0)</script>"));
    server.route("/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok("<script></script>"));
    server.route("/index_lite.ws?player=Zezima", FixtureResponse::ok("1,2,3\n10,73,1000000\n"));
    mdlRuneScape::PrepareData();
    registerToolsForms();
    HostSettings hosts = Hosts::defaults();
    hosts.gameweb = server.baseUrl();
    hosts.gamehighscores = server.baseUrl();
    Hosts::set(hosts);

    struct Case {
        const char *window;
        std::function<void(QWidget *)> work;
    };
    const Case cases[] = {
        {"frmServerStatus", [](QWidget *w) { static_cast<frmServerStatus *>(w)->cmdRefresh_Click(); }},
        {"frmPestControl", lookUp},
        {"frmLevelProgress", lookUp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        server.clearRequests();
        const QString name = QString::fromLatin1(c.window);
        QPointer<QWidget> w = platform::Forms::get(name);
        ASSERT_TRUE(w);
        w->show();
        // Closed as the work first serves the event loop, before its first page is asked for.
        QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
        c.work(w);

        EXPECT_FALSE(platform::Forms::isLoaded(name));
        EXPECT_TRUE(server.requests().isEmpty()) << "the work stopped";
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        }, 30000)) << "deleted once its handler has returned";
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}
