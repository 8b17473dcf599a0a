#pragma once
// The high-score panel, shown by the main window (in its "High Scores" frame) and by the
// statistics lookup window (on the window itself): looks up a player's lite high scores, shows the
// 27 levels with the detail of the skill under the pointer and the combat level, keeps the history
// of looked-up names (with completion in the name box) in Usernames.tvd, and opens the game
// operator's comparison page for two names.
//
// The panel is not a widget of its own: its controls are built straight onto the parent its host
// gives, so each stays a named descendant of the host window (the theme engine finds them there).
// Each host keeps its own history list; the file is read and written whole. A host deletes its
// panel first in its destructor, so the panel's event hooks end before the host's controls go.

#include "core/HighScoreText.h"
#include "platform/EventHooks.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;
class skinButton;

class HighScorePanel : public QObject {
    Q_OBJECT

public:
    // What differs between the hosts.
    struct Options {
        // The host window's name, which starts the procedure texts ("frmMain.cmdLookup_Click()").
        QString hostName;
        // Whether the host window is still loaded; checked after every point that serves the event
        // loop, and the handler stops when it is not.
        std::function<bool()> hostLoaded;
        // Where the panel's top-left corner lies on the parent (the controls that stand directly
        // on the parent move by it; those inside the panel's own frames do not).
        QPoint origin;
        // The name box's tooltip; none when empty.
        QString nameBoxTip;
        // After a lookup the focus goes back to the name box; otherwise it stays where it was.
        bool focusNameBoxAfterLookup = false;
        // A pointer move over the detail labels lblSkillName, lblRank and lblNextXp clears the
        // detail, as over the rest of the panel; otherwise it leaves the detail as it is.
        bool detailLabelsClearDetail = false;
    };

    // Builds the controls onto parent and connects them. A pointer move over the parent's own
    // background clears the detail.
    HighScorePanel(QWidget *parent, Options options);

    // ---- Controls, by their design names ----
    QLineEdit *txtUsername = nullptr;
    QListWidget *lstUsernames = nullptr;
    skinButton *cmdLookup = nullptr, *cmdCompare = nullptr, *cmdClearHS = nullptr;
    QVector<QLabel *> lblLevel;   // 0 to 26, by skill index
    QVector<QLabel *> lblDisplay; // the fixed captions
    QVector<QLabel *> Skill;      // the skill pictures beside the levels
    QLabel *lblCombat = nullptr, *lblClass = nullptr, *lblSkillName = nullptr;
    QLabel *lblRank = nullptr, *lblExperience = nullptr, *lblNextXp = nullptr;
    QLabel *Image2 = nullptr;
    QGroupBox *fraMiniGames = nullptr;
    skinButton *cmdMiniGames = nullptr, *cmdMiniGames2 = nullptr;
    QGroupBox *fraCompare = nullptr;
    QLineEdit *txtUsername1 = nullptr, *txtUsername2 = nullptr;
    skinButton *cmdCompare2 = nullptr, *cmdClose = nullptr;

    // Reads Usernames.tvd into lstUsernames; stops when the host is unloaded meanwhile.
    void Load_Username_List();
    // Rewrites Usernames.tvd whole from lstUsernames; does nothing while the list holds only part
    // of the file (its fill was stopped before the last name).
    void Save_Username_List();

private:
    // The hooked controls' events: pointer moves, keys of the name box and the list, the list's
    // focus.
    bool controlEvent(QObject *watched, QEvent *event);
    void layOut();
    void connectControls();
    // "<host>.<handler>", the start of a procedure text.
    QByteArray procName(const char *handler) const;
    bool hostLoaded() const { return m_options.hostLoaded(); }

    void Add_Username(const QString &name);
    void ResetLookup();
    void EnableLookup();
    void ClearSkillInfo();
    void cmdLookup_Click();
    void cmdClearHS_Click();
    void cmdCompare_Click();
    void cmdCompare2_Click();
    void cmdClose_Click();
    void cmdMiniGames_Click();
    void cmdMiniGames2_Click();
    void lblLevel_MouseMove(int Index);
    void lstUsernames_Click();
    void txtUsername_Change();
    // A typed character of the name box; returns false when the key is dropped.
    bool txtUsername_KeyPress(int KeyAscii);

    QWidget *m_parent;
    Options m_options;
    // The last successful lookup's rank and experience texts, by skill index.
    QVector<HighScoreText::SkillEntry> SkillData = QVector<HighScoreText::SkillEntry>(27);
    bool bNoAutoComplete = false; // the next completion pass completes nothing
    bool bNoListClick = false;    // a Click of the history list does nothing
    bool bUpdatingName = false;   // the name box's change handler is completing the name
    bool m_historyFilling = false; // Load_Username_List has not put the file's last name in yet
    QVector<QWidget *> m_clearing; // a pointer move over these clears the detail
    // Last, so the hooks end first when the panel is deleted.
    platform::EventHooks m_hooks;
};
