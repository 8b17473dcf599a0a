#pragma once
// "Server Status": every world with its number, players, activity, location and type, in five
// parallel lists (row r of each list belongs to world r + 1). Refresh reads the live world lists
// once each; a double click on a row loads that world in the main window.

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class skinButton;

class frmServerStatus : public QWidget {
    Q_OBJECT

public:
    explicit frmServerStatus(QWidget *parent = nullptr);

    // Adds one row per world of the world table, players and activity read from the default world
    // list or, for the German worlds, the German one. Serves the event loop after every row;
    // false when the window was closed meanwhile.
    bool FillWorlds(const QString &page, const QString &germanPage);

    QLabel *lblNumber = nullptr;
    QLabel *lblPlayers = nullptr;
    QLabel *lblActivity = nullptr;
    QLabel *lblLocation = nullptr;
    QLabel *lblType = nullptr;
    QListWidget *lstNumber = nullptr;
    QListWidget *lstPlayers = nullptr;
    QListWidget *lstActivity = nullptr;
    QListWidget *lstLocation = nullptr;
    QListWidget *lstType = nullptr;
    QLabel *lblHint = nullptr;
    skinButton *cmdRefresh = nullptr;

public slots:
    void Form_Load();
    void cmdRefresh_Click();
    void lstNumber_DblClick();
    void lstPlayers_DblClick();
    void lstActivity_DblClick();
    void lstLocation_DblClick();
    void lstType_DblClick();
    void lstNumber_MouseDown(int Button, int Shift, int x, int y);
    void lstPlayers_MouseDown(int Button, int Shift, int x, int y);
    void lstActivity_MouseDown(int Button, int Shift, int x, int y);
    void lstLocation_MouseDown(int Button, int Shift, int x, int y);
    void lstType_MouseDown(int Button, int Shift, int x, int y);

private:
    QListWidget *addList(const char *name, int left, int width);
    QLabel *addHeading(const char *name, const char *caption, int left, int width);
    void scrollTogether();
    // The five lists, in the order they are cleared and highlighted.
    std::array<QListWidget *, 5> lists() const { return {lstNumber, lstPlayers, lstActivity, lstLocation, lstType}; }
    bool stillLoaded() const;
    void loadWorldOfRow(QListWidget *list);
    void highlightFrom(QListWidget *list);
    void HighlightRow(int Row);

    int m_tableTop = 0;        // the scroll position the five lists share
    bool m_scrolling = false;  // the lists are being scrolled to m_tableTop
};
