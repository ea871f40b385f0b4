#pragma once
// Paste wizard page 2 "预热" (preheat: soak window, preheat-zone maximum, rise time and rise rate).

#include "catalogue/WizardStep.h"

class CStep2 : public WizardStep {
    Q_OBJECT
public:
    enum { IDD = 166 };

    explicit CStep2(QWidget *parent = nullptr);
};
