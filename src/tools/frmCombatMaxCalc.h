#pragma once
// The combat level and maximum-hit calculator: two pages in one window. The combat page turns
// seven skill levels, typed in or looked up on the lite high-score page, into a combat level and
// class; the maximum-hit page works out one melee hit from the Strength level, the equipment's
// strength bonus and five choices. The main window's menu shows the window and then picks the
// page through cmdCombat_Click or cmdMaxHit_Click.

#include "core/WindowPorts.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class skinButton;

class frmCombatMaxCalc : public QWidget, public CombatCalcPort {
    Q_OBJECT

public:
    explicit frmCombatMaxCalc(QWidget *parent = nullptr);
    QWidget *form() override { return this; }

    // Outside the pages.
    QLineEdit *txtUsername = nullptr;
    skinButton *cmdLookup = nullptr;
    skinButton *cmdCombat = nullptr;
    skinButton *cmdMaxHit = nullptr;

    // Combat page. txtSkill is indexed by the lite page's skill index, Attack (1) to Magic (7);
    // entry 0 is not a box.
    QGroupBox *fraCombat = nullptr;
    QVector<QLineEdit *> txtSkill;
    skinButton *cmdCalc = nullptr;
    QLabel *lblCombat = nullptr;
    QLabel *lblClass = nullptr;

    // Maximum-hit page.
    QGroupBox *fraMax = nullptr;
    QLineEdit *txtStr = nullptr;
    QLineEdit *txtBonus = nullptr;
    QComboBox *cboAttack = nullptr;
    QComboBox *cboPotion = nullptr;
    QComboBox *cboPrayer = nullptr;
    QComboBox *cboSpecial = nullptr;
    QComboBox *cboOther = nullptr;
    skinButton *cmdCalc2 = nullptr;
    QLabel *lblMaxHit = nullptr;

public slots:
    void Form_Load();
    // The page selectors, also the clicks of the two page buttons.
    void cmdCombat_Click() override;
    void cmdMaxHit_Click() override;
    void cmdLookup_Click();
    void cmdCalc_Click();
    void cmdCalc2_Click();
    void txtUsername_Change();

private:
    void buildControls();
    void buildCombatPage();
    void buildMaxHitPage();
    void ClearStats();
    // Enables (or disables) the name box and the lookup and page buttons.
    void setLookupControls(bool enabled);
    bool stillLoaded() const;
};
