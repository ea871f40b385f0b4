/*
 * Wizard page 3 (secondary wave) has one group and one sketch, which marks the dT span on the
 * curve.
 */
#include "catalogue/Step3.h"

namespace step3 {

constexpr QLine black[] = {{205, 120, 205, 160}, {205, 160, 255, 160}};
constexpr QLine red[] = {{205, 155, 225, 130}, {225, 130, 235, 140}, {235, 140, 255, 120}};
constexpr QLine blue[] = {{205, 135, 235, 135}};
const WizardStep::Label labels[] = {{{220, 140}, "dT"}};

const WizardStep::Sketch sketches[] = {{black, red, blue, labels}};

} // namespace step3

CStep3::CStep3(QWidget *parent) : WizardStep(3, QStringLiteral("副波峰"), parent)
{
    // One wide frame, with labels at x 265 and edits at x 310.
    layOut({{u"副波峰-浸锡时间(秒)", QRect(195, 95, 265, 95), 265, 310, 112}});
    setSketches(step3::sketches);
}
