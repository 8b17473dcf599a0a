#pragma once
// "Pest Control Calculator": the mini-game points needed to raise each of the seven combat skills
// from its current experience to a target level.

#include "tools/SkillCalculator.h"

class frmPestControl : public SkillCalculator {
    Q_OBJECT

public:
    explicit frmPestControl(QWidget *parent = nullptr);

    QVector<QLabel *> lblPoints; // by skill index, entry 0 unused

public slots:
    void cmdCalc_Click() override;

protected:
    void ClearFields() override;
};
