#include "report/core/ReportOverlays.h"

#include "shell/db/TextConv.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"
#include "viewer/core/RunState.h"

#include <QPoint>

#include <algorithm>

using viewer::RunState;
using viewer::wholeOf;

namespace report {

ReportFont overlayFont()
{
    return {QStringLiteral("Times New Roman"), 36, 18, 400, 0};
}

namespace {

int sampleCountOf(const RunState &s)
{
    return std::clamp(s.sampleCount, 0, viewer::kMaxSamples);
}

} // namespace

DeltaTMaximum computeReportDeltaT(RunState &s)
{
    viewer::fillDeltaT(viewer::runSamples(s), s.timeShift, std::span<float>(s.deltaT.data(), size_t(sampleCountOf(s))));
    return reportDeltaTMaximum(s);
}

DeltaTMaximum reportDeltaTMaximum(const RunState &s)
{
    return viewer::deltaTMaximum(s.deltaT, sampleCountOf(s), s.deltaTFrom, s.deltaTTo);
}

void drawDeltaTCurve(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (s.showDeltaT == QLatin1String("0"))
        return;
    const int n = sampleCountOf(s);
    const int S = s.maxTimeShift;
    const DeltaTMaximum m = reportDeltaTMaximum(s);

    dc.SelectFont(overlayFont());
    const float pxs = float(g.pxPerSample);
    const float ppd = float(g.pxPerDegree);
    const float L = float(g.plotLeft), B = float(g.plotBottom);
    const int left = g.plotLeft, bottom = g.plotBottom, top = g.plotBottom - g.plotHeight;
    auto x = [&](int sample) { return wholeOf(L + float(sample) * pxs); };
    auto y = [&](float degrees) { return wholeOf(B - ppd * degrees); };
    auto dT = [&](int i) { return i >= 0 && i < n ? s.deltaT[size_t(i)] : 0.f; };

    // The curve leaves out the samples a time shift may have moved off the run.
    dc.SelectPen(Pen{Pen::Solid, 0, kRed});
    for (int j = std::max(S + 2, 0); j < n - S - 2 && j + 1 < n; ++j)
        dc.Line(x(j), y(dT(j)), x(j + 1), y(dT(j + 1)));

    dc.SetTextColor(kRed);
    const float labelDx = m.sample > n / 2 ? -300.f : 30.f;
    dc.TextOut(wholeOf(L + labelDx + float(m.sample) * pxs), wholeOf(B - (m.value + 30.f) * ppd),
               QStringLiteral("最大温差: ") + conv::format("%5.1f", double(m.value)) + QStringLiteral("°C"));
    dc.TextOut(left + 30, wholeOf(B - 50.f - ppd * dT(S + 5)), QStringLiteral("温差曲线"));

    dc.SelectPen(Pen{Pen::Dot, 0, kRed});
    dc.Line(x(m.sample), bottom, x(m.sample), top);
    dc.Line(left - 10, y(m.value), left + g.plotWidth, y(m.value));
    dc.SetTextColor(kBlack);

    dc.SelectPen(Pen{Pen::Solid, 0, kRed});
    dc.SelectBrush(kRed);
    for (int edge : {m.from, m.to}) {
        const int at = x(edge);
        dc.Line(at, bottom, at, top);
        dc.Rectangle(at - 7, bottom - 10, at + 7, bottom + 10);
    }
}

namespace {

void cross(Dc &dc, QPoint p, int half)
{
    dc.Line(p.x() - half, p.y(), p.x() + half, p.y());
    dc.Line(p.x(), p.y() - half, p.x(), p.y() + half);
}

} // namespace

void drawAnnotations(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (s.showAnnotations == QLatin1String("0"))
        return;
    dc.SelectFont(overlayFont());
    dc.SelectPen(Pen{});
    const viewer::ChartScales sc = g.scales();
    for (const auto &a : s.annotations) {
        // A type without a background of its own keeps the one before.
        const QRgb background = viewer::annotationBackground(a[0], dc.bkColor());
        if (background != dc.bkColor())
            dc.SetBkColor(background);
        // The printed chart's figures are twice the screen's.
        const viewer::AnnotationFigure f = viewer::annotationFigureOf(a, sc, 2);
        dc.Line(f.start.x(), f.start.y(), f.end.x(), f.end.y());
        cross(dc, f.start, f.crossHalf);
        if (f.crossAtEnd)
            cross(dc, f.end, f.crossHalf);
        dc.TextOut(f.textAt.x(), f.textAt.y(), a[1]);
    }
}

} // namespace report
