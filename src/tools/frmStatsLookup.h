#pragma once
// The statistics lookup window: the high-score panel on a window of its own, with its own history
// of looked-up names (read from Usernames.tvd when it opens, written back when it closes).

#include <QWidget>

class HighScorePanel;

class frmStatsLookup : public QWidget {
    Q_OBJECT
public:
    explicit frmStatsLookup(QWidget *parent = nullptr);
    ~frmStatsLookup() override;

    HighScorePanel *highScores = nullptr;

public slots:
    void Form_Load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();
    bool stillLoaded() const;
};
