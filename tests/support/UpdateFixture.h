#pragma once
// A test fixture for the update and download windows: the utility windows registered, the maker's
// web host on a fixture server (127.0.0.3), the end of the program counted instead of carried out,
// and settle() to run what the windows queued for after a close.

#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "utilities/UtilitiesForms.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

struct UpdateFixture : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer maker{QHostAddress(QStringLiteral("127.0.0.3"))};

    // How many times the program was ended.
    static int &ends()
    {
        static int n = 0;
        return n;
    }

    void SetUp() override
    {
        registerUtilitiesForms();
        HostSettings h = Hosts::defaults();
        h.maker = maker.baseUrl();
        h.makerhosting = QStringLiteral("http://hosting.test");
        Hosts::set(h);
        ends() = 0;
        vb::setEndAction([] { ++ends(); });
        vb::resetEnd();
    }
    void TearDown() override
    {
        settle();
        platform::Forms::unloadAll();
        settle();
        platform::Forms::unregisterForm(QStringLiteral("frmMain"));
        vb::setEndAction(nullptr);
        vb::resetEnd();
    }
    // Runs the calls the windows queued (the main window shown after a close, the end of the
    // program) and deletes unloaded windows.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Points the maker's host elsewhere (a closed port) or back at the fixture server.
    void makerAt(const QString &base)
    {
        HostSettings h = Hosts::current();
        h.maker = base;
        Hosts::set(h);
    }
    static QString refusedHost() { return QStringLiteral("http://127.0.0.1:%1").arg(FixtureHttpServer::closedPort()); }
};
