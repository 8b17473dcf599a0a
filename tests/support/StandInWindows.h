#pragma once
// Stand-ins for the main, update and database windows, for tests of the windows and services
// that call them through their ports: each records what it was asked.

#include "core/WindowPorts.h"

#include <QList>
#include <QString>
#include <QWidget>

class StandInMainWindow : public QWidget, public MainWindowPort {
public:
    StandInMainWindow() { setObjectName(QString::fromLatin1(FormName)); }

    QWidget *form() override { return this; }
    bool ConnectWorld(int World) override
    {
        worlds.append(World);
        return acceptWorlds;
    }
    void ShowCompactLayout() override { compact = true; }
    void UndoCompactLayout() override { compact = false; }
    void SetHomeToolTip() override { ++homeToolTips; }
    bool JavaItemChecked(int Index) const override { return Index == javaItem; }
    void CheckJavaItem(int Index) override { javaItem = Index; }
    void SetDetailBox(Qt::CheckState state) override { detail = state; }

    QList<int> worlds;
    bool acceptWorlds = true;
    bool compact = false;
    int homeToolTips = 0;
    int javaItem = -1;
    Qt::CheckState detail = Qt::Unchecked;
};

class StandInUpdateWindow : public QWidget, public UpdateWindowPort {
public:
    StandInUpdateWindow() { setObjectName(QString::fromLatin1(FormName)); }
    QWidget *form() override { return this; }
    void CallUpdate(const QString &version) override { latest = version; }
    QString latest;
};

// A stand-in for the database window: remembers the page it was turned to last.
class StandInDatabaseWindow : public QWidget, public DatabaseWindowPort {
public:
    StandInDatabaseWindow() { setObjectName(QString::fromLatin1(FormName)); }
    QWidget *form() override { return this; }
    void cmdItem_Click() override { page = QStringLiteral("item"); }
    void cmdMarket_Click() override { page = QStringLiteral("market"); }
    void cmdMonster_Click() override { page = QStringLiteral("monster"); }
    QString page;
};
