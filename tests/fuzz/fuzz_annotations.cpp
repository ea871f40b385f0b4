// The annotations of a run on any chart scales: the texts a gesture makes
// (temperature, time span, slope, time with temperature), the conversions
// between page and stored points, and the stored rows' six texts as a
// database written by another tool may hold them: their figures, the hit
// test, the marks of the screen and the printed chart, drawn.

#include "FuzzInput.h"
#include "viewer/core/Annotation.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunState.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>

using namespace viewer;

namespace {

// Drawn positions stay within this distance of the origin, as every chart position.
constexpr int kFar = 1000000000;

bool near(QPoint p)
{
    return std::abs(p.x()) <= kFar && std::abs(p.y()) <= kFar;
}

QPoint point(fuzz::Input &in)
{
    return {int(in.u32()), int(in.u32())};
}

ChartScales scales(fuzz::Input &in)
{
    ChartScales sc;
    sc.plotLeft = int(in.u32());
    sc.plotBottom = int(in.u32());
    sc.pxPerSample = in.real();
    sc.pxPerDegree = in.real();
    sc.pxPerSecond = in.real();
    sc.samplePeriod = in.real();
    sc.sx = in.real();
    sc.sy = in.real();
    sc.open = in.byte() & 1;
    return sc;
}

// h:m:s.t, each figure whole (negative only for a negative period).
const QString kTime = QStringLiteral("-?\\d+:-?\\d+:-?\\d+\\.\\d");

void checkGestures(QPoint down, QPoint last, int samples, const ChartScales &sc)
{
    FUZZ_CHECK(temperatureText(down, sc).endsWith(QStringLiteral("°C")));
    static const QRegularExpression span(QStringLiteral("^") + kTime + QStringLiteral("$"));
    static const QRegularExpression timeTemperature(QStringLiteral("^") + kTime + QStringLiteral("-.*°C$"));
    FUZZ_CHECK(span.match(timeSpanText(down, last, sc)).hasMatch());
    FUZZ_CHECK(timeTemperature.match(timeTemperatureText(down, sc)).hasMatch());
    if (const auto slope = slopeText(down, last, samples, sc))
        FUZZ_CHECK(slope->endsWith(QStringLiteral("°C/Sec")) || slope->endsWith(QStringLiteral("°C/Min")));
    for (int t = 0; t <= 4; ++t)
        gestureText(AnnotationType(t), down, last, samples, sc);
    FUZZ_CHECK(near(pagePoint(storedPoint(down, sc), sc)));
}

void checkFigure(const AnnotationEntry &e, QPoint click, const ChartScales &sc)
{
    const bool used = !e[0].isEmpty();
    FUZZ_CHECK(annotationFigure(e, sc).has_value() == used);
    if (!used)
        FUZZ_CHECK(!annotationHit(e, click, sc));
    else
        annotationHit(e, click, sc);
    for (int size = 1; size <= 2; ++size) {
        const AnnotationFigure f = annotationFigureOf(e, sc, size);
        FUZZ_CHECK(near(f.start) && near(f.end));
        FUZZ_CHECK(f.crossHalf == 8 * size);
        FUZZ_CHECK(f.crossAtEnd == (e[0] == QLatin1String("2") || e[0] == QLatin1String("3")));
        FUZZ_CHECK(f.textAt == (f.crossAtEnd ? f.end + QPoint(8, -10) * size : f.end));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::guiApplication();
    static const auto state = std::make_unique<RunState>();
    RunState &s = *state;
    for (auto &entry : s.annotations.entries)
        entry.fill(QString());

    fuzz::Input in(data, size);
    const ChartScales sc = scales(in);
    const QPoint down = point(in), last = point(in), click = point(in);
    const int samples = int(in.u32());
    const std::uint32_t selectedBits = in.u32();
    checkGestures(down, last, samples, sc);

    // Up to four stored rows, at any of the cache's slots.
    AnnotationFlags selected{};
    for (int n = 0; n < 4 && !in.atEnd(); ++n) {
        AnnotationEntry &e = s.annotations.entries[size_t(in.byte() % kAnnotationCacheSize)];
        for (QString &text : e)
            text = in.line();
        checkFigure(e, click, sc);
    }
    for (int i = 0; i < kAnnotationCacheSize; ++i)
        selected[size_t(i)] = selectedBits & (1u << i);

    // The marks as the screen draws them and as the printed chart does
    // (every slot, twice as large), drawn on one small image.
    static QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PainterSurface surface(p);
    ChartOptions o = ChartOptions::screen(s, 0.25f, 0.25f);
    const QList<AnnotationMark> screen = annotationMarks(s.annotations, selected, sc, o);
    ChartDrawer(o).drawAnnotations(surface, screen);
    o.medium = ChartMedium::Paper;
    o.annotations.style.size = 2;
    const QList<AnnotationMark> printed = annotationMarks(s.annotations, {}, sc, o);
    FUZZ_CHECK(printed.size() == kAnnotationCacheSize);
    ChartDrawer(o).drawAnnotations(surface, printed);
    return 0;
}
