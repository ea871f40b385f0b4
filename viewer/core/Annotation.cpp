#include "viewer/core/Annotation.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Wording.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace viewer {

namespace {

const QString kTable = QStringLiteral("Annotations");
const char *const kColumns[6] = {"Type", "Text", "Start_XPos", "Start_YPos", "End_XPos", "End_YPos"};

// |whole number of v|, kept within the int range as the whole number is
// (the magnitude of its least value has no int).
int distance(float v)
{
    return std::abs(std::max(wholeOf(v), -INT_MAX));
}

// The page x distance of two points in design units, whole, as a count of samples' time:
// |trunc(a/sx - b/sx)| / pxs * P.
float dragSeconds(int xa, int xb, const ChartScales &sc)
{
    if (!(sc.pxPerSample > 0.f) || !(sc.sx > 0.f))
        return 0.f;
    return float(distance(float(xa) / sc.sx - float(xb) / sc.sx)) / sc.pxPerSample * sc.samplePeriod;
}

// "0:m:s.t" up to 3600 s, "h:m:s.t" above, of v = seconds + 0.05 held in
// single precision; the tenths are those of its fraction. A time beyond
// the int range of seconds reads as the largest whole one within it (no
// fraction left to carry), a time that is not a number as 0.
QString timeText(float seconds)
{
    constexpr float kLargest = 2147483520.f; // the greatest float below 2^31
    const float v = std::isnan(seconds) ? 0.05f : std::clamp(float(double(seconds) + 0.05), -kLargest, kLargest);
    int w = wholeOf(v);
    QString tenths = conv::format("%2.1f", double(v - float(w)));
    if (tenths.startsWith(u'1')) {
        // A fraction that rounds up to a whole second carries into the seconds.
        ++w;
        tenths = QStringLiteral("0.0");
    }
    tenths = tenths.right(2);
    if (w <= 3600)
        return conv::format("0:%d:%d", w / 60, w % 60) + tenths;
    return conv::format("%d:%d:%d", w / 3600, (w % 3600) / 60, w % 60) + tenths;
}

// The whole number of a drawn position, kept within 1e9 of the origin as
// every chart position is: a figure's offsets from it stay in the int range.
int drawnWhole(double v)
{
    return wholeOf(std::clamp(v, -1.0e9, 1.0e9));
}

QPointF pagePointF(const StoredPoint &p, const ChartScales &sc)
{
    return {double(sc.plotLeft) * sc.sx + p.seconds * double(sc.pxPerSecond) * sc.sx,
            double(sc.plotBottom) * sc.sy - p.degrees * double(sc.pxPerDegree) * sc.sy};
}

bool isUsed(const AnnotationEntry &e)
{
    return !e[0].isEmpty();
}

StoredPoint entryPoint(const AnnotationEntry &e, int first)
{
    return {conv::asciiToDouble(e[size_t(first)]), conv::asciiToDouble(e[size_t(first + 1)])};
}

// Rows of the run, or none after a database error (told).
std::optional<int> rowsOf(const QString &runId, QObject *parent)
{
    const db::ScanResult r = db::eachMatch(
        kTable, "RunID", runId, [](db::Recordset &) {}, parent, db::EmptyTest::Skip);
    if (r.outcome != db::Outcome::Done)
        return std::nullopt;
    return r.rows;
}

// Deletes the run's rows for which `take(i)` holds, i counting them in table order, in one transaction.
template <class Take> DeleteOutcome deleteRows(const QString &runId, Take take, QObject *parent)
{
    db::Save save(parent);
    save.setNotSavedText(db::notDeletedText());
    if (!save.ok()) {
        save.finish();
        return DeleteOutcome::Failed;
    }
    int i = 0, deleted = 0;
    db::ScanResult r;
    {
        db::Recordset rs;
        r = db::eachMatch(
            rs, kTable, "RunID", runId,
            [&](db::Recordset &row) {
                if (take(i)) {
                    row.Delete();
                    ++deleted;
                }
                ++i;
            },
            parent, db::EmptyTest::Skip);
    }
    if (r.outcome == db::Outcome::Stopped || !save.finish())
        return DeleteOutcome::Failed;
    return deleted > 0 ? DeleteOutcome::Deleted : DeleteOutcome::Nothing;
}

} // namespace

QString annotationTextEmptyText()
{
    return QStringLiteral("批注文字为空!");
}
QString annotationsFullText()
{
    return QStringLiteral("每个测试最多可存30个批注!");
}
QString slopeTooShortText()
{
    return QStringLiteral("拖动的时间太短, 不能计算斜率!");
}
QString deleteAllAnnotationsQuestion()
{
    return QStringLiteral("       确定删除吗? ");
}
QString deleteAllAnnotationsCaption()
{
    return QStringLiteral("提醒");
}

StoredPoint storedPoint(QPoint page, const ChartScales &sc)
{
    StoredPoint p;
    if (sc.pxPerSecond > 0.f && sc.sx > 0.f)
        p.seconds = conv::asciiToDouble(
            conv::format("%5.2f", double((float(page.x()) / sc.sx - float(sc.plotLeft)) / sc.pxPerSecond)));
    if (sc.pxPerDegree > 0.f && sc.sy > 0.f)
        p.degrees = conv::asciiToDouble(
            conv::format("%5.2f", double((float(sc.plotBottom) - float(page.y()) / sc.sy) / sc.pxPerDegree)));
    return p;
}

QPoint pagePoint(const StoredPoint &p, const ChartScales &sc)
{
    const QPointF f = pagePointF(p, sc);
    return {drawnWhole(f.x()), drawnWhole(f.y())};
}

QString temperatureText(QPoint down, const ChartScales &sc)
{
    const float t =
        sc.pxPerDegree > 0.f && sc.sy > 0.f ? (float(sc.plotBottom) - float(down.y()) / sc.sy) / sc.pxPerDegree : 0.f;
    return conv::format("%5.1f", double(t)) + QStringLiteral("°C");
}

QString timeSpanText(QPoint down, QPoint last, const ChartScales &sc)
{
    return timeText(dragSeconds(down.x(), last.x(), sc));
}

std::optional<QString> slopeText(QPoint down, QPoint last, int sampleCount, const ChartScales &sc)
{
    if (!(sc.pxPerDegree > 0.f) || !(sc.sy > 0.f))
        return std::nullopt;
    // The run's twelfth in whole half minutes, as seconds; the count kept
    // where its seconds fit an int.
    const int G = std::clamp(wholeOf(float(sampleCount) * sc.samplePeriod / 12 / 30), INT_MIN / 30, INT_MAX / 30) * 30;
    int dt = wholeOf(dragSeconds(down.x(), last.x(), sc));
    const float dT = float(distance(float(last.y()) / sc.sy - float(down.y()) / sc.sy)) / sc.pxPerDegree;
    QString unit = QStringLiteral("°C/Sec");
    if (G > 3600) {
        dt /= 60;
        unit = QStringLiteral("°C/Min");
    }
    if (dt == 0)
        return std::nullopt;
    return conv::format("%3.1f", double(dT / float(dt))) + unit;
}

QString timeTemperatureText(QPoint down, const ChartScales &sc)
{
    float fromOrigin = 0.f;
    if (sc.pxPerSample > 0.f && sc.sx > 0.f)
        fromOrigin = float(distance(float(down.x()) / sc.sx - float(sc.plotLeft))) / sc.pxPerSample * sc.samplePeriod;
    return timeText(fromOrigin) + QStringLiteral("-") + temperatureText(down, sc);
}

std::optional<QString> gestureText(AnnotationType type, QPoint down, QPoint last, int sampleCount,
                                   const ChartScales &sc)
{
    switch (type) {
    case AnnotationType::Temperature:
        return temperatureText(down, sc);
    case AnnotationType::Time:
        return timeSpanText(down, last, sc);
    case AnnotationType::Slope:
        return slopeText(down, last, sampleCount, sc);
    case AnnotationType::TimeTemperature:
        return timeTemperatureText(down, sc);
    case AnnotationType::Text:
        break;
    }
    return std::nullopt;
}

QRgb annotationBackground(const QString &type, QRgb previous)
{
    static const QRgb colours[5] = {qRgb(230, 230, 230), qRgb(255, 220, 255), qRgb(200, 255, 200), qRgb(0, 235, 255),
                                    qRgb(130, 230, 100)};
    for (int t = 0; t < 5; ++t)
        if (type == QString::number(t))
            return colours[t];
    return previous;
}

AnnotationFigure annotationFigureOf(const AnnotationEntry &entry, const ChartScales &sc, int size)
{
    AnnotationFigure f;
    f.start = pagePoint(entryPoint(entry, 2), sc);
    f.end = pagePoint(entryPoint(entry, 4), sc);
    f.crossHalf = 8 * size;
    f.crossAtEnd = entry[0] == QLatin1String("2") || entry[0] == QLatin1String("3");
    f.textAt = f.crossAtEnd ? f.end + QPoint(8, -10) * size : f.end;
    return f;
}

std::optional<AnnotationFigure> annotationFigure(const AnnotationEntry &entry, const ChartScales &sc)
{
    if (!isUsed(entry))
        return std::nullopt;
    return annotationFigureOf(entry, sc);
}

bool annotationHit(const AnnotationEntry &entry, QPoint at, const ChartScales &sc)
{
    if (!isUsed(entry))
        return false;
    const QPointF S = pagePointF(entryPoint(entry, 2), sc);
    const QPointF E = pagePointF(entryPoint(entry, 4), sc);
    const double x = at.x(), y = at.y();
    if (std::abs(E.x() - S.x()) < 1.0) {
        // No extent across: near its points, or between them on a vertical drag.
        return std::abs(x - S.x()) < 6.0 && y > std::min(S.y(), E.y()) - 6.0 && y < std::max(S.y(), E.y()) + 6.0;
    }
    const double slope = (E.y() - S.y()) / (E.x() - S.x());
    const double intercept = E.y() - slope * E.x();
    return std::abs(y - (x * slope + intercept)) < 6.0;
}

AddOutcome addAnnotation(const QString &runId, AnnotationType type, const QString &text, QPoint down, QPoint last,
                         const ChartScales &scales, QObject *parent)
{
    if (runId.isEmpty())
        return AddOutcome::NoRun;
    if (type == AnnotationType::Text && text.isEmpty()) {
        msg::show(parent, annotationTextEmptyText());
        return AddOutcome::EmptyText;
    }
    // The count and the add are one save: one wait for another program's
    // lock, one box when the database refuses either.
    db::Save save(parent);
    if (!save.ok()) {
        save.finish();
        return AddOutcome::Failed;
    }
    const std::optional<int> rows = rowsOf(runId, parent);
    if (!rows) {
        save.finish();
        return AddOutcome::Failed;
    }
    if (*rows >= kAnnotationCacheSize) {
        msg::show(parent, annotationsFullText());
        return AddOutcome::Full;
    }
    const StoredPoint start = storedPoint(down, scales);
    const StoredPoint end = storedPoint(last, scales);
    db::Recordset rs;
    db::block(parent, [&] {
        rs.Open(QStringLiteral("SELECT * FROM ") + kTable);
        rs.AddNew();
        rs.PutLong("RunID", conv::asciiToLong(runId));
        rs.PutLong("Type", qint32(type));
        rs.PutText("Text", text);
        rs.PutDouble("Start_XPos", start.seconds);
        rs.PutDouble("Start_YPos", start.degrees);
        rs.PutDouble("End_XPos", end.seconds);
        rs.PutDouble("End_YPos", end.degrees);
        rs.Update();
    });
    return save.finish() ? AddOutcome::Added : AddOutcome::Failed;
}

AddOutcome addGestureAnnotation(const QString &runId, AnnotationType type, QPoint down, QPoint last, int sampleCount,
                                const ChartScales &scales, QObject *parent)
{
    if (runId.isEmpty())
        return AddOutcome::NoRun;
    const std::optional<QString> text = gestureText(type, down, last, sampleCount, scales);
    if (!text) {
        if (type == AnnotationType::Slope) {
            msg::show(parent, slopeTooShortText());
            return AddOutcome::TooShort;
        }
        msg::show(parent, annotationTextEmptyText());
        return AddOutcome::EmptyText;
    }
    return addAnnotation(runId, type, *text, down, last, scales, parent);
}

int loadAnnotations(const QString &runId, AnnotationCache &cache, QObject *parent)
{
    for (auto &entry : cache)
        entry.fill(QString());
    int filled = 0;
    db::eachMatch(
        kTable, "RunID", runId,
        [&](db::Recordset &row) {
            if (filled >= kAnnotationCacheSize)
                return;
            AnnotationEntry &entry = cache[size_t(filled++)];
            for (int f = 0; f < 6; ++f)
                row.GetText(kColumns[f], entry[size_t(f)]);
        },
        parent, db::EmptyTest::Skip);
    return filled;
}

DeleteOutcome deleteSelectedAnnotations(const QString &runId, const AnnotationFlags &selected, QObject *parent)
{
    if (std::none_of(selected.begin(), selected.end(), [](bool b) { return b; }))
        return DeleteOutcome::Nothing;
    return deleteRows(
        runId, [&](int i) { return i < kAnnotationCacheSize && selected[size_t(i)]; }, parent);
}

DeleteOutcome deleteAllAnnotations(const QString &runId, AnnotationCache &cache, QObject *parent)
{
    const DeleteOutcome o = deleteRows(
        runId, [](int) { return true; }, parent);
    if (o != DeleteOutcome::Failed)
        for (auto &entry : cache)
            entry.fill(QString());
    return o;
}

} // namespace viewer
