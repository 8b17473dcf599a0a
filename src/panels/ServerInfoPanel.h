#pragma once
// The server information panel: the loaded world's number, type and location, its players and
// activity, and the players online in total, read from the game operator's pages after every
// world switch, on "Refresh", and every minute while "Auto Refresh" is ticked.

#include <QObject>
#include <QRect>
#include <QUrl>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class QWidget;
class skinButton;

class ServerInfoPanel : public QObject {
    Q_OBJECT

public:
    // Builds the frame at box on parent with the labels and the refresh controls inside.
    // hostLoaded tells whether the window that shows the panel is still loaded; a refresh stops
    // when it is not.
    ServerInfoPanel(QWidget *parent, const QRect &box, std::function<bool()> hostLoaded);

    // ---- Controls, by their design names ----
    QGroupBox *fraServerInfo = nullptr;
    // lblWorld holds the loaded world's number ("Unavailable" before the first switch).
    QLabel *lblWorld = nullptr, *lblType = nullptr, *lblLocation = nullptr;
    QLabel *lblWorldPlayers = nullptr, *lblActivity = nullptr, *lblTotalPlayers = nullptr;
    skinButton *cmdRefresh = nullptr;
    QCheckBox *cheRefresh = nullptr;
    QTimer *tmrRefresh = nullptr;

    // The world being loaded: its number, type and location.
    void ShowWorld(int32_t World, const QString &Type, const QString &Location);
    // Reads the players and activity of the world in lblWorld and the players in total.
    void RefreshPlayers();
    // The world lists every refresh reads, whatever the world: the German list and the default one.
    struct WorldLists {
        QUrl german;
        QUrl standard;
    };
    static WorldLists worldLists();

    void cmdRefresh_Click();
    void cheRefresh_Click();
    void tmrRefresh_Timer();

private:
    std::function<bool()> m_hostLoaded;
};
