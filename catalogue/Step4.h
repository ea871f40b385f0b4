#pragma once
// Paste wizard page 4 "主波峰" (main wave: dip time and wave peak temperature).

#include "catalogue/WizardStep.h"

class CStep4 : public WizardStep {
    Q_OBJECT
public:
    enum { IDD = 168 };

    explicit CStep4(QWidget *parent = nullptr);
};
