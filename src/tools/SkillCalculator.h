#pragma once
// The shared half of the skill calculator windows: one row of experience and target-level boxes
// per skill (indexed by the lite high-score line of the skill, entry 0 unused), the two auto-fill
// check boxes, and the lookup that fills the experience boxes from the lite high-score page.
// Each window adds its own result controls, fills them from its formula (core/SkillTargets.h)
// and has its own ClearFields.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class skinButton;
namespace vb {
class Procedure;
}

class SkillCalculator : public QWidget {
    Q_OBJECT

public:
    QVector<QLineEdit *> txtExp;
    QVector<QLineEdit *> txtLevel;
    QCheckBox *cheLvl = nullptr;
    QCheckBox *che99 = nullptr;
    QLineEdit *txtUsername = nullptr;
    skinButton *cmdLookup = nullptr;
    skinButton *cmdCalc = nullptr;
    skinButton *cmdClear = nullptr;

    int rowCount() const { return m_rowCount; }

public slots:
    void Form_Load();
    virtual void cmdCalc_Click() = 0;
    void cmdLookup_Click();
    void cmdClear_Click();
    void che99_Click();
    void cheLvl_Click();
    void txtExp_Change(int Index);
    void txtUsername_Change();

protected:
    // The Calculate button, with its tooltip, goes at calcBox (below the window's own rows).
    SkillCalculator(const QString &name, const QString &caption, int rowCount, bool serveEachLookupRow,
                    const QString &calcTip, const QRect &calcBox, QWidget *parent);

    // Empties the rows, serving the event loop after each; stops when the window is unloaded.
    virtual void ClearFields() = 0;

    // The row's two boxes, on parent, with the tooltips of the skill word.
    void addRowBoxes(int index, const QString &word, QWidget *parent, int expX, int levelX, int y);

    bool stillLoaded() const;
    // "frmX.handler" for the failure log.
    QByteArray procName(const char *handler) const;
    // The leading decimal number of a box, as a whole number.
    static int32_t leadingWhole(const QLineEdit *box);
    // The leading decimal numbers of a row's experience and target (0 when none), each read as one
    // statement of the procedure.
    void readRow(vb::Procedure &proc, int index, double &X, double &T) const;
    // The level the row's experience works towards, as text.
    QString nextLevelText(int index) const;

private:
    void enableLookup();

    int m_rowCount;
    bool m_serveEachLookupRow;
};
