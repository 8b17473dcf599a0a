#pragma once
// The statistics lookup window: a player's lite high scores with the detail of the skill under
// the pointer, the combat level, its own history of looked-up names (read from Usernames.tvd
// when it opens, written back when it closes) and the comparison page for two names.

#include "core/HighScoreText.h"

#include <QVector>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class skinButton;

class frmStatsLookup : public QWidget {
    Q_OBJECT
public:
    explicit frmStatsLookup(QWidget *parent = nullptr);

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

    // Reads Usernames.tvd into lstUsernames.
    Q_INVOKABLE void Load_Username_List();

public slots:
    void Form_Load();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layOut();
    void Form_Unload();
    bool stillLoaded() const;
    // Rewrites Usernames.tvd whole from lstUsernames.
    void Save_Username_List();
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

    QVector<HighScoreText::SkillEntry> SkillData = QVector<HighScoreText::SkillEntry>(27);
    bool bNoAutoComplete = false; // the next completion pass completes nothing
    bool bNoListClick = false;    // a Click of the history list does nothing
    bool bUpdatingName = false;   // the name box's change handler is completing the name
    QVector<QWidget *> m_clearing; // a pointer move over these clears the detail
};
