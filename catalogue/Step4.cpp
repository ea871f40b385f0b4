/*
 * Wizard page 4 (main wave) has two groups of boxes, dip time and peak temperature, each with its
 * sketch. The sketch table's order matches the groups, left then right.
 */
#include "catalogue/Step4.h"

namespace step4 {

using L = WizardStep::Label;

constexpr QLine dipBlack[] = {{145, 120, 145, 160}, {145, 160, 185, 160}};
constexpr QLine dipRed[] = {{145, 150, 172, 130}, {172, 130, 185, 150}};
// A level line across the curve, with ticks marking the dip span.
constexpr QLine dipBlue[] = {{145, 140, 185, 140}, {160, 140, 160, 145}, {178, 140, 178, 165}};
const L dipLabels[] = {{{168, 145}, "S"}};

constexpr QLine peakBlack[] = {{310, 120, 310, 160}, {310, 160, 350, 160}};
constexpr QLine peakRed[] = {{310, 150, 337, 130}, {337, 130, 340, 150}};
constexpr QLine peakBlue[] = {{310, 130, 350, 130}, {337, 130, 337, 160}};
const L peakLabels[] = {{{332, 145}, "T"}};

const WizardStep::Sketch sketches[] = {
    {dipBlack, dipRed, dipBlue, dipLabels},
    {peakBlack, peakRed, peakBlue, peakLabels},
};

} // namespace step4

CStep4::CStep4(QWidget *parent) : WizardStep(4, QStringLiteral("主波峰"), parent)
{
    layOut({
        {u"主波峰-浸锡时间(秒)", QRect(135, 95, 165, 95), 192, 232, 112},
        {u"波峰最高温度(C)", QRect(302, 95, 166, 95), 357, 400, 112},
    });
    setSketches(step4::sketches);
}
