#include "report/core/ReportOverlays.h"

#include "shell/db/TextConv.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/AnalysisState.h"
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

// The background of an annotation's text by its type; others keep the last.
bool annotationBackground(const QString &type, QRgb &background)
{
    static const QRgb kByType[] = {qRgb(230, 230, 230), qRgb(255, 220, 255), qRgb(200, 255, 200), qRgb(0, 235, 255),
                                   qRgb(130, 230, 100)};
    for (int t = 0; t < 5; ++t)
        if (type == QString::number(t)) {
            background = kByType[t];
            return true;
        }
    return false;
}

void cross(Dc &dc, QPoint p)
{
    dc.Line(p.x() - 16, p.y(), p.x() + 16, p.y());
    dc.Line(p.x(), p.y() - 16, p.x(), p.y() + 16);
}

} // namespace

void drawAnnotations(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (s.showAnnotations == QLatin1String("0"))
        return;
    dc.SelectFont(overlayFont());
    dc.SelectPen(Pen{});
    const float pps = float(g.pxPerSecond);
    const float ppd = float(g.pxPerDegree);
    auto point = [&](const QString &seconds, const QString &degrees) {
        return QPoint(wholeOf(float(g.plotLeft) + float(conv::asciiToDouble(seconds)) * pps),
                      wholeOf(float(g.plotBottom) - float(conv::asciiToDouble(degrees)) * ppd));
    };
    for (const auto &a : s.annotations) {
        QRgb background = dc.bkColor();
        if (annotationBackground(a[0], background))
            dc.SetBkColor(background);
        const QPoint p = point(a[2], a[3]);
        const QPoint q = point(a[4], a[5]);
        dc.Line(p.x(), p.y(), q.x(), q.y());
        cross(dc, p);
        if (a[0] == QLatin1String("2") || a[0] == QLatin1String("3")) {
            cross(dc, q);
            dc.TextOut(q.x() + 16, q.y() - 20, a[1]);
        } else {
            dc.TextOut(q.x(), q.y(), a[1]);
        }
    }
}

} // namespace report
