/*
 * Builds the page chart's options from the run state's zoomable plot rectangle and chart size, and
 * scales design rectangles to device pixels.
 */
#include "viewer/core/ChartTypes.h"

namespace viewer {

ChartOptions ChartOptions::screen(const RunState &state, float sx, float sy)
{
    ChartOptions o;
    o.sx = sx;
    o.sy = sy;
    o.plotLeft = state.plot.plotLeft;
    o.plotBottom = state.plot.plotBottom;
    o.plotWidth = state.plot.plotWidth;
    o.plotHeight = state.plot.plotHeight;
    const bool open = state.plot.chartSize == ChartSize::Open;
    // The open chart size moves the plot's bottom, the time labels and their clips lower.
    const int bottom = open ? kPlotBottomOpen : kPlotBottomClose;
    o.plotClip = QRect(QPoint(30, 25), QPoint(1244, bottom - 1));
    o.axis.labelClip = QRect(QPoint(0, 25), QPoint(29, (open ? 900 : 520) - 1));
    o.time.labelClip = QRect(QPoint(30, bottom), QPoint(1244, (open ? 925 : 550) - 1));
    o.time.labelY = bottom;
    o.annotations.clip = QRect(QPoint(30, 25), QPoint(1245, bottom));
    return o;
}

QRect ChartOptions::device(const QRect &design) const
{
    const int left = X(design.left());
    const int top = Y(design.top());
    // Scaling the exclusive edge (left + width, not right()) keeps neighbouring rectangles
    // abutting: design x 30, width 1215 at sx 2 gives left 60, right 2490, width 2430.
    const int right = X(design.left() + design.width());
    const int bottom = Y(design.top() + design.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace viewer
