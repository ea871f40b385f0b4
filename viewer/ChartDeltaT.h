#pragma once
// The temperature-difference part of the chart page: the two window lines
// with their handles (shown with box 1115), picking one by its handle and
// placing it with the next press, and the curve's values and window worked
// out into the run state before each paint (the chart drawer draws the
// curve and finds its maximum from them), so that the printed report reads
// the window the page shows.

#include "viewer/core/AnalysisInput.h"

class CMyStatic;

namespace viewer {
struct RunState;
struct DifferenceCurve;
struct PlotArea;
} // namespace viewer

class ChartDeltaT {
public:
    // The handles and lines of the first and the second window line.
    ChartDeltaT(CMyStatic *handle1, CMyStatic *line1, CMyStatic *handle2, CMyStatic *line2);

    // Page start: the lines 30 design units inside the plot's ends, red and
    // hidden; the first handle and line stand where the page's template has
    // them until a line is placed.
    void start(const viewer::PlotArea &plot, float sx, float sy);
    // The lines at their page x and their handles 3 pixels left of them,
    // for the plot's current height.
    void place(const viewer::PlotArea &plot, float sx, float sy);
    // The lines and handles shown or hidden; hidden, neither line is picked.
    void setShown(bool shown);

    // A click on handle 1107 (first) or 1121: that line is picked (green).
    // False when it was picked already.
    bool pick(bool first);
    // A left press at page x `x`: the picked line moves there; true when a
    // line was placed. Both lines are red (unpicked) afterwards.
    bool placePicked(int x, const viewer::PlotArea &plot, float sx, float sy);

    bool picked(bool first) const { return first ? m_picked1 : m_picked2; }

    // The curve and its window with the current time shifts into the run
    // state (deltaT, deltaTFrom/To).
    void compute(const viewer::RunState &s, const viewer::ChartScales &scales, viewer::DifferenceCurve &out) const;

private:
    void colour();

    CMyStatic *m_handle1, *m_line1, *m_handle2, *m_line2;
    int m_x1 = 60; // page x of the lines
    int m_x2 = 1200;
    bool m_picked1 = false;
    bool m_picked2 = false;
};
