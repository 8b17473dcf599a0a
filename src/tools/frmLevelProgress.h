#pragma once
// "Skill Progress Calculator": for each of the 23 skills, the share of a target level's total
// experience that the current experience reaches, in a progress bar. The skills are spread over
// two pages that share one set of buttons.

#include "tools/SkillCalculator.h"

class QGroupBox;
class vbProgress;

class frmLevelProgress : public SkillCalculator {
    Q_OBJECT

public:
    explicit frmLevelProgress(QWidget *parent = nullptr);

    // By skill index, entry 0 unused.
    QVector<vbProgress *> progProgress;
    QVector<QLabel *> lblskill;
    QGroupBox *fraPage1 = nullptr;
    QGroupBox *fraPage2 = nullptr;
    skinButton *cmdPage = nullptr;
    skinButton *cmdPage2 = nullptr;

public slots:
    void cmdCalc_Click() override;
    void cmdPage_Click();
    void cmdPage2_Click();

protected:
    void ClearFields() override;
};
