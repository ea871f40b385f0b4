/*
 * Keeps the two temperature-difference window lines: their page x in m_x1 and m_x2, which one is
 * picked, and the colour that shows it (green picked, red not). start sets the x values and hides
 * the four controls. pick and placePicked move the pick and then a line, and place lays the
 * controls out at the stored x. compute passes the stored x to computeDeltaT. A line only moves
 * through placePicked after a pick, and setShown(false) drops any pick.
 */
#include "viewer/ChartDeltaT.h"

#include "controls/MyStatic.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"

#include <algorithm>

using namespace viewer;

namespace {

const QColor kLineRed(255, 0, 0);
const QColor kLineGreen(0, 255, 0);

// Scales a rectangle given in design units to device pixels through PagePlace.
QRect designRect(int x, int y, int w, int h, float sx, float sy)
{
    return PagePlace{QRect(x, y, w, h)}.device(sx, sy);
}

} // namespace

ChartDeltaT::ChartDeltaT(CMyStatic *handle1, CMyStatic *line1, CMyStatic *handle2, CMyStatic *line2)
    : m_handle1(handle1), m_line1(line1), m_handle2(handle2), m_line2(line2)
{}

void ChartDeltaT::start(const PlotArea &plot, float sx, float sy)
{
    // These are design x values 30 inside each end: plotLeft 50 and plotWidth 1000 give 80 and
    // 1020. The first handle and line are laid out 30 units further right than the second's
    // pattern.
    m_x1 = plot.plotLeft + 30;
    m_x2 = plot.plotLeft + plot.plotWidth - 30;
    m_picked1 = m_picked2 = false;
    m_handle1->setGeometry(designRect(m_x1 + 30, plot.plotBottom - 16, 8, 16, sx, sy));
    m_line1->setGeometry(designRect(m_x1 + 33, 25, 1, plot.plotBottom - 36, sx, sy));
    m_handle2->setGeometry(designRect(m_x2, plot.plotBottom - 16, 8, 16, sx, sy));
    m_line2->setGeometry(designRect(m_x2 + 3, 25, 1, plot.plotBottom - 36, sx, sy));
    for (CMyStatic *st : {m_handle1, m_line1, m_handle2, m_line2}) {
        // A width scaled below one pixel would leave a one-unit line invisible, so it is widened
        // to 1.
        if (st->width() < 1)
            st->resize(1, st->height());
        st->hide();
    }
    colour();
}

void ChartDeltaT::place(const PlotArea &plot, float sx, float sy)
{
    // Here m_x1 and m_x2 are used as device x, unscaled; only the top, the heights, the line width
    // and the handle size scale.
    const int top = int(25 * sy), height = int((plot.plotBottom - 36) * sy), handleY = int((plot.plotBottom - 16) * sy);
    const int width = std::max(1, int(sx));
    m_line1->setGeometry(m_x1, top, width, height);
    m_line2->setGeometry(m_x2, top, width, height);
    m_handle1->setGeometry(m_x1 - 3, handleY, int(8 * sx), int(16 * sy));
    m_handle2->setGeometry(m_x2 - 3, handleY, int(8 * sx), int(16 * sy));
}

void ChartDeltaT::setShown(bool shown)
{
    for (CMyStatic *st : {m_handle1, m_line1, m_handle2, m_line2})
        st->setVisible(shown);
    // A hidden line is not there to be placed: the next press is the chart's.
    if (!shown && (m_picked1 || m_picked2)) {
        m_picked1 = m_picked2 = false;
        colour();
    }
}

void ChartDeltaT::colour()
{
    for (CMyStatic *st : {m_handle1, m_line1})
        st->SetBackColour(m_picked1 ? kLineGreen : kLineRed);
    for (CMyStatic *st : {m_handle2, m_line2})
        st->SetBackColour(m_picked2 ? kLineGreen : kLineRed);
    for (CMyStatic *st : {m_handle1, m_line1, m_handle2, m_line2})
        st->update();
}

bool ChartDeltaT::pick(bool first)
{
    if (picked(first))
        return false;
    // Picking one line always unpicks the other.
    m_picked1 = first;
    m_picked2 = !first;
    colour();
    return true;
}

bool ChartDeltaT::placePicked(int x, const PlotArea &plot, float sx, float sy)
{
    const bool placed = m_picked1 || m_picked2;
    // For example, a press at x 200 with the first line picked gives m_x1 199, with the line at
    // 199 and its handle at 196.
    if (m_picked1)
        m_x1 = x - 1;
    if (m_picked2)
        m_x2 = x - 1;
    if (placed)
        place(plot, sx, sy);
    // Cleared even when nothing was picked, so every press ends with both lines red.
    m_picked1 = m_picked2 = false;
    colour();
    return placed;
}

void ChartDeltaT::compute(const RunState &s, const ChartScales &scales, DifferenceCurve &out) const
{
    computeDeltaT(s, m_x1, m_x2, scales, out);
}
