#pragma once
// Paste wizard page 3 "副波峰" (secondary wave: dip time).

#include "catalogue/WizardStep.h"

class CStep3 : public WizardStep {
    Q_OBJECT
public:
    enum { IDD = 167 };

    explicit CStep3(QWidget *parent = nullptr);
};
