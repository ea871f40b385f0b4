/*
 * Wizard page 2 (preheat) has four groups of boxes, each with a small sketch in its frame: soak
 * temperatures, the preheat peak, rise time and rise rate. Each sketch is a set of constant line
 * arrays in page pixels, drawn black, red and blue, with short labels. The constructor lays the
 * boxes out and passes the sketch table to WizardStep.
 */
#include "catalogue/Step2.h"

namespace step2 {

using L = WizardStep::Label;

// The axes are a vertical line down to the corner at (145, 100) and the horizontal axis from it.
constexpr QLine soakBlack[] = {{145, 60, 145, 100}, {145, 100, 185, 100}};
constexpr QLine soakRed[] = {{145, 95, 155, 85}, {155, 85, 175, 80}, {175, 80, 180, 70}};
constexpr QLine soakBlue[] = {{155, 85, 155, 70}, {175, 80, 175, 70}};
const L soakLabels[] = {{{155, 65}, "T1"}, {{175, 65}, "T2"}};

constexpr QLine peakBlack[] = {{305, 60, 305, 100}, {305, 100, 355, 100}};
constexpr QLine peakRed[] = {{305, 75, 325, 70}, {325, 70, 335, 80}, {335, 80, 355, 60}};
constexpr QLine peakBlue[] = {{325, 70, 325, 100}};
const L peakLabels[] = {{{320, 80}, "T"}};

constexpr QLine timeBlack[] = {{145, 170, 145, 210}, {145, 210, 185, 210}};
constexpr QLine timeRed[] = {{145, 205, 155, 195}, {155, 195, 175, 195}, {175, 195, 180, 180}};
constexpr QLine timeBlue[] = {{155, 195, 155, 205}, {175, 195, 175, 205}};
const L timeLabels[] = {{{163, 198}, "S"}};

constexpr QLine rateBlack[] = {{305, 170, 305, 210}, {305, 210, 355, 210}};
constexpr QLine rateRed[] = {{305, 205, 340, 170}};
constexpr QLine rateBlue[] = {{305, 207, 335, 207}, {335, 207, 335, 175}};
const L rateLabels[] = {{{320, 200}, "S"}, {{332, 187}, "C"}};

// setSketches keeps only a span, so these tables must outlive the page, which namespace-scope
// arrays do.
const WizardStep::Sketch sketches[] = {
    {soakBlack, soakRed, soakBlue, soakLabels},
    {peakBlack, peakRed, peakBlue, peakLabels},
    {timeBlack, timeRed, timeBlue, timeLabels},
    {rateBlack, rateRed, rateBlue, rateLabels},
};

} // namespace step2

CStep2::CStep2(QWidget *parent) : WizardStep(2, QStringLiteral("预热"), parent)
{
    // The boxes of a group are those whose table group text equals the title. Its rows start at
    // firstY, 24 pixels apart: for example, the first group has rows at y 55, 79 and so on.
    layOut({
        {u"均温温度(C)", QRect(135, 30, 160, 95), 190, 232, 55},
        {u"预热区最高温度(C)", QRect(298, 30, 170, 95), 362, 402, 44},
        {u"上升时间(S)", QRect(135, 135, 160, 95), 190, 232, 149},
        {u"上升速率(C/S)", QRect(298, 135, 170, 95), 362, 402, 149},
    });
    setSketches(step2::sketches);
}
