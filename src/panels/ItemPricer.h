#pragma once
// The item pricer: searches the fan site's price guide for items whose name holds the typed text,
// lists up to 200 of them and shows the price of the one clicked.

#include <QObject>
#include <QRect>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;
class skinButton;

class ItemPricer : public QObject {
    Q_OBJECT

public:
    // Builds the frame at box on parent, hidden, with the search controls inside. hostLoaded
    // tells whether the window that shows the panel is still loaded; a search stops when it is not.
    ItemPricer(QWidget *parent, const QRect &box, std::function<bool()> hostLoaded);

    // ---- Controls, by their design names ----
    QGroupBox *fraItemPricer = nullptr;
    QLineEdit *txtItem = nullptr;
    skinButton *cmdPrice = nullptr;
    QListWidget *lstItem = nullptr, *lstPrice = nullptr;
    QLabel *lblItem = nullptr, *lblPrice = nullptr;

    // Searches the price guide for the text of txtItem and lists the matching items.
    void cmdPrice_Click();
    // The search's second half: reads the fetched results page (empty when the site did not
    // answer) and lists its rows, then gives the inputs back.
    void ListResults(const QString &page);
    // Shows the price of the clicked row of lstItem.
    void lstItem_Click();

private:
    // What lblItem and the one row of lstItem say when the fan site does not answer.
    static QString SiteDownNotice();
    void clearItems();

    std::function<bool()> m_hostLoaded;
};
