/*
 * Tests the static platform::Forms registry, which maps window names to factories, creates each
 * window on its first get, and unloads a window by dropping its entry at once and deleting it
 * later through deferred delete events. It also tests the shell helpers that open web addresses
 * and local paths. The registry and the helper widgets' static fields persist across tests, so
 * each test resets the fields it reads and unregisters its names before it ends.
 */
#include "TestSandbox.h"
#include "platform/Forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"
#include <QWidget>
#include <gtest/gtest.h>

using platform::Forms;

namespace {
class LoadCounter : public QWidget {
    Q_OBJECT
public:
    // Counts Form_Load calls across all creations, so tests zero it before use.
    static inline int loads = 0;
    static inline QWidget *seenInLoad = nullptr;
public slots:
    void Form_Load()
    {
        ++loads;
        // Asking for its own name during load must return the window being loaded; the test checks
        // that it matches what get returns and that the factory ran once.
        seenInLoad = Forms::get(QStringLiteral("frmCounter")); // its own name: itself, not a second one
    }
};
// A window with a close handler of its own: it keeps the window open, lets it close, or unloads
// the window itself and loads a new one in its place.
class Closable : public QWidget {
public:
    enum class Answer { Keep, Close, Replace };
    static inline Answer answer = Answer::Close;
    // Set in closeEvent to whether the registry still held this window when its handler ran.
    static inline bool loadedInHandler = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        loadedInHandler = Forms::loaded(QStringLiteral("frmClosable")) == this;
        event->setAccepted(answer != Answer::Keep);
        // Replace unloads the closing window from inside its own handler and loads a fresh
        // instance under the same name, which must outlast the close that follows.
        if (answer == Answer::Replace) {
            Forms::unload(QStringLiteral("frmClosable"));
            Forms::get(QStringLiteral("frmClosable"));
        }
    }
};
} // namespace

TEST(WindowRegistry, EachWindowOnceCreatedOnFirstUse)
{
    TestSandbox sb;
    int created = 0;
    Forms::registerForm(QStringLiteral("frmCounter"), [&] { ++created; return new LoadCounter; });
    // Shared static counter, so zero it before counting.
    LoadCounter::loads = 0;
    EXPECT_FALSE(Forms::isLoaded(QStringLiteral("frmCounter")));
    QWidget *a = Forms::get(QStringLiteral("frmCounter"));
    QWidget *b = Forms::get(QStringLiteral("frmCounter"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(LoadCounter::loads, 1);
    EXPECT_EQ(LoadCounter::seenInLoad, a);
    EXPECT_EQ(a->objectName(), QStringLiteral("frmCounter"));
    {
        QStringList failures;
        vb::ScopedFailureSink sink([&](const QString &p, const QString &d) { failures << p + QStringLiteral(": ") + d; });
        // An unregistered name yields nullptr and reports exactly one failure through the scoped
        // sink.
        EXPECT_EQ(Forms::get(QStringLiteral("frmNobody")), nullptr);
        EXPECT_EQ(failures, QStringList{QStringLiteral("Forms.Load(frmNobody): No such window is registered")});
    }

    Forms::registerForm(QStringLiteral("frmOther"), [] { return new QWidget; });
    Forms::get(QStringLiteral("frmOther"));
    // Both loaded names are listed, in the order shown here.
    EXPECT_EQ(Forms::loadedNames(), (QStringList{QStringLiteral("frmCounter"), QStringLiteral("frmOther")}));

    QPointer<QWidget> gone = a;
    // Unload drops the entry at once, but the widget lives until the posted deferred deletes are
    // sent on the next lines.
    Forms::unload(QStringLiteral("frmCounter"));
    EXPECT_FALSE(Forms::isLoaded(QStringLiteral("frmCounter")));
    EXPECT_FALSE(gone.isNull()) << "deleted later, not while a handler may run";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    // A get after unload runs the factory again, so created becomes 2.
    Forms::get(QStringLiteral("frmCounter"));
    EXPECT_EQ(created, 2);
    Forms::unregisterForm(QStringLiteral("frmCounter"));
    Forms::unregisterForm(QStringLiteral("frmOther"));
}

TEST(Shell, OnlyWebAddressesAndExistingPathsOpen)
{
    TestSandbox sb;
    EXPECT_TRUE(platform::openWebAddress(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_FALSE(platform::openWebAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(platform::openWebAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(platform::openWebAddress(QUrl(QStringLiteral("/relative/path"))));
    EXPECT_FALSE(platform::openLocalPath(sb.path(QStringLiteral("missing"))));
    EXPECT_TRUE(platform::openLocalPath(sb.folder()));
    // Only the two accepted calls reach the sandbox's shell recorder; the refused addresses and
    // the missing path record nothing.
    ASSERT_EQ(sb.shell.calls().size(), 2u);
    EXPECT_EQ(sb.shell.calls()[0].target, QStringLiteral("https://example.org/a"));
    EXPECT_EQ(sb.shell.calls()[1].kind, platform::ShellRecorder::Call::LocalPath);
}

TEST(WindowRegistry, ClosingAWindowUnloadsItOnceItsOwnHandlerLetsItClose)
{
    TestSandbox sb;
    Forms::registerForm(QStringLiteral("frmClosable"), [] { return new Closable; });
    Forms::registerForm(QStringLiteral("frmPlain"), [] { return new QWidget; });

    // A window without a close handler of its own.
    QPointer<QWidget> plain = Forms::get(QStringLiteral("frmPlain"));
    plain->show();
    // A window with no close handler of its own is unloaded as soon as it closes.
    EXPECT_TRUE(plain->close());
    EXPECT_FALSE(Forms::isLoaded(QStringLiteral("frmPlain")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull());

    struct Case {
        Closable::Answer answer;
        bool closes, sameWindowLoaded;
    };
    // Keep vetoes the close and the same window stays loaded; Close leaves the name unloaded;
    // Replace closes the window but leaves a new one under the name.
    const Case cases[] = {
        {Closable::Answer::Keep, false, true},
        {Closable::Answer::Close, true, false},
        {Closable::Answer::Replace, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Each case starts from an empty registry, so get creates a fresh Closable.
        Forms::unloadAll();
        QWidget *w = Forms::get(QStringLiteral("frmClosable"));
        w->show();
        Closable::answer = c.answer;
        Closable::loadedInHandler = false;
        EXPECT_EQ(w->close(), c.closes);
        EXPECT_TRUE(Closable::loadedInHandler) << "the window's own handler runs first";
        EXPECT_EQ(Forms::loaded(QStringLiteral("frmClosable")) == w, c.sameWindowLoaded);
        EXPECT_EQ(w->isVisible(), !c.closes);
        // A window loaded in the closing one's place stays.
        EXPECT_EQ(Forms::isLoaded(QStringLiteral("frmClosable")), c.answer != Closable::Answer::Close);
    }
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::unregisterForm(QStringLiteral("frmClosable"));
    Forms::unregisterForm(QStringLiteral("frmPlain"));
}

TEST(WindowRegistry, AWindowIsNotDeletedUnderARunningHandler)
{
    TestSandbox sb;
    Forms::registerForm(QStringLiteral("frmBusy"), [] { return new QWidget; });
    QPointer<QWidget> w = Forms::get(QStringLiteral("frmBusy"));
    bool aliveAfterServing = false;
    // A handler of the window serves the event loop; meanwhile the window is unloaded.
    QMetaObject::invokeMethod(qApp, [] { Forms::unload(QStringLiteral("frmBusy")); }, Qt::QueuedConnection);
    for (int i = 0; i < 5; ++i) {
        vb::serveEventLoop();
        // Deferred deletes are sent on every round, yet the window is expected to survive all
        // five.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    aliveAfterServing = !w.isNull();
    EXPECT_TRUE(aliveAfterServing);
    EXPECT_FALSE(Forms::isLoaded(QStringLiteral("frmBusy")));
    // Back at the top level, it goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 30000));
    Forms::unregisterForm(QStringLiteral("frmBusy"));
}

#include "test_forms.moc"
