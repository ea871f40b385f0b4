#pragma once
// Paste wizard page 5 "水平度/浸锡深度" (levelness and dip temperature), whose
// Finish stores the paste: a new row in new mode, the selected row changed
// in edit mode.

#include "catalogue/WizardStep.h"

class CStep5 : public WizardStep {
    Q_OBJECT
public:
    enum { IDD = 169 };

    explicit CStep5(QWidget *parent = nullptr);

    bool OnWizardFinish();
    bool validatePage() override { return OnWizardFinish(); }
};
