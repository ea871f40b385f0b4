// The report's page layout below its pages: the page families and their
// sheets, the chart rectangle, the fonts, and how the viewer's chart drawer
// draws on paper (the options, the inputs, the chart's frame).
#include "report/core/ReportLayout.h"

#include "report/core/ReportSurface.h"
#include "shell/core/TextConv.h"
#include "viewer/core/RunState.h"

using viewer::RunState;

namespace report {

PageFamily pageFamily(const QString &capacity)
{
    if (capacity == QLatin1String("4") || capacity == QLatin1String("6"))
        return PageFamily::Landscape;
    for (const char *c : {"8", "10", "12", "14"})
        if (capacity == QLatin1String(c))
            return PageFamily::Portrait;
    return PageFamily::None;
}

std::optional<QPageSize> reportPaper(const QString &capacity)
{
    switch (pageFamily(capacity)) {
    case PageFamily::Landscape:
        return QPageSize(QSizeF(299.9, 207.9), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    case PageFamily::Portrait:
        return QPageSize(QSizeF(212.1, 294.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    case PageFamily::None:
        break;
    }
    return std::nullopt;
}

ChartRect chartRect(PageFamily family, viewer::ReportMode mode, bool zones)
{
    const int width = family == PageFamily::Portrait ? 2200 : 2300;
    if (mode == viewer::ReportMode::TestResults) {
        if (!zones)
            return {family == PageFamily::Portrait ? 300 : 330, 1700, width, 1350};
        return {330, 1500, width, 1150};
    }
    if (!zones)
        return {330, 1500, width, 1150};
    if (family == PageFamily::Portrait)
        return {330, 1320, width, 970};
    return {330, 1300, width, 950};
}

ReportFont chartLabelFont()
{
    return {QStringLiteral("Times New Roman"), 32, 16, 400, 0};
}

QString realCell(const QString &text)
{
    return conv::fitsSingle(text) ? text : QString();
}

QString wholeCell(const QString &text)
{
    return conv::fitsLong(text) ? text : QString();
}

viewer::ChartOptions reportChartOptions(const ChartRect &r, const viewer::RunHeader &header)
{
    viewer::ChartOptions o;
    // The printed chart's own rules are the paper's (ChartTypes.h lists them).
    o.medium = viewer::ChartMedium::Paper;
    o.sx = o.sy = 1.f; // the painter is in report units already
    o.plotLeft = r.left;
    o.plotBottom = r.bottom;
    o.plotWidth = r.width;
    o.plotHeight = r.height;
    o.plotClip = o.axis.labelClip = o.time.labelClip = QRect();
    const int right = r.left + r.width;
    o.gridColour = kBlack;
    o.dotLength = kDotUnits;
    o.axisLabelBackground = kWhite;
    const ReportFont f = chartLabelFont();
    o.labelFont = viewer::ChartFontSpec{f.face, f.height, f.width, f.weight};

    o.axis.gridDx = -10;
    o.axis.gridTo = right;
    // The landscape pages' label column ("4" is laid out as "6").
    o.axis.labelX = pageFamily(header.channelNum) == PageFamily::Landscape ? 240 : 210;
    o.axis.labelDy = -5;

    o.limits.lineTo = right;
    o.limits.labelX = r.left;
    o.limits.labelDy = -15;
    o.limits.labelLead = QStringLiteral(" ");
    o.limits.labelBackground = kWhite;

    o.time.lineTop = r.bottom - r.height;
    o.time.labelY = r.bottom + 10;
    o.time.labelDxLong = -70;
    o.time.labelDxShort = -40;

    o.zones.nameDx = 12;
    o.zones.nameDy = -50;
    o.zones.nameBackground = kWhite;

    // The cursor spans in the label font in the text colour the page left.
    o.spans.lineDx = 0;
    o.spans.textDx = -30;
    o.spans.font = o.labelFont;
    o.spans.textColour.reset();

    // The overlays: texts in the overlay font on the context's colours,
    // annotations twice the screen's size, uncut; the difference curve's
    // texts further out, its guide across the plot.
    const ReportFont overlay = overlayFont();
    o.deltaT.font = o.annotations.font =
        viewer::ChartFontSpec{overlay.face, overlay.height, overlay.width, overlay.weight};
    o.annotations.clip = QRect();
    o.annotations.style = {.size = 2, .firstBackground = std::nullopt, .textColour = std::nullopt};
    o.deltaT.places = {.maximumDxLate = -300, .maximumDxEarly = 30, .nameDy = -50, .guideDx = -10, .guideTo = right};

    // The simulated chart's curves 1 wide, its zone table in the body face.
    o.sim.curveWidth = 1;
    const ReportFont table = simZoneTableFont();
    o.sim.zoneTableFont = viewer::ChartFontSpec{table.face, table.height, table.width, table.weight};
    return o;
}

viewer::ChartOptions reportChartOptions(const viewer::ChartGeometry &g, const viewer::RunHeader &header)
{
    return reportChartOptions(ChartRect{g.plotLeft, g.plotBottom, g.plotWidth, g.plotHeight}, header);
}

viewer::ChartInputs reportChartInputs(const viewer::OptionSwitches &options)
{
    viewer::ChartInputs in;
    in.showLimits = options.showLimits;
    in.showZones = options.showZones;
    in.limitLineStart = 0;
    return in;
}

void drawChartFrame(Dc &dc, const RunState &state, const viewer::ChartGeometry &g)
{
    const viewer::ChartOptions o = reportChartOptions(g, state.header);
    const viewer::ChartDrawer drawer(o);
    DcSurface surface(dc);
    dc.SetBkColor(kWhite);
    drawer.drawPlotFrame(surface);
    if (state.options.reportMode == viewer::ReportMode::Cursors)
        drawer.drawCursorMarks(surface, viewer::cursorLines(state.cursors, g, o),
                               viewer::cursorSpans(state.cursors, g, o));
}

ReportFont headingFont()
{
    return {QStringLiteral("新宋体"), 48, 24, 560, 0};
}

ReportFont verticalFont()
{
    return {QStringLiteral("新宋体"), 48, 24, 560, 900};
}

ReportFont bodyFont()
{
    return {QStringLiteral("新宋体"), 36, 24, 0, 0};
}

void textAt(Dc &dc, const QPoint &at, const QString &s)
{
    dc.TextOut(at.x(), at.y(), s);
}

QRect cellInside(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
}

QList<ChannelRow> channelRows(const viewer::RunHeader &header, const viewer::ChannelSettings &channels, int rowSlots)
{
    QList<ChannelRow> rows;
    const int n = viewer::storedChannels(header);
    int skipped = 0; // hidden channels before the next row
    for (int i = 0; i < n; ++i) {
        if (!viewer::isShown(header, channels, i)) {
            ++skipped;
            continue;
        }
        if (i - skipped >= rowSlots)
            break;
        rows.append({i, i - skipped});
    }
    return rows;
}

ReportFont overlayFont()
{
    return {QStringLiteral("Times New Roman"), 36, 18, 400, 0};
}

ReportFont simZoneTableFont()
{
    return {QStringLiteral("新宋体"), 36, 24, 0, 0};
}

} // namespace report
