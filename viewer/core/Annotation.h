#pragma once
// Annotations of a run: a free text, a temperature, a time span, a slope,
// or a time with a temperature, each one row of `Annotations` (RunID, Type,
// Text, Start_XPos, Start_YPos, End_XPos, End_YPos) with its points stored in
// seconds from the chart's time origin and degrees, so that it follows the
// chart through zoom. The open run's rows are kept in a cache of 30 entries
// of six texts, which the chart draws and the report prints; a run holds at
// most that many.
//
// The texts a gesture makes, the conversions between page points and stored
// points, the hit test of the selection, and the table steps (through the
// shared scans; deletions land whole or not at all). Messages go through
// msg:: with `parent` as their parent.

#include "viewer/core/AnalysisInput.h"

#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QObject;

namespace viewer {

enum class AnnotationType { Text = 0, Temperature = 1, Time = 2, Slope = 3, TimeTemperature = 4 };

inline constexpr int kAnnotationCacheSize = 30;
// Type, Text, Start_XPos, Start_YPos, End_XPos, End_YPos, as texts; all empty in an unused entry.
using AnnotationEntry = std::array<QString, 6>;
using AnnotationCache = std::array<AnnotationEntry, kAnnotationCacheSize>;
using AnnotationFlags = std::array<bool, kAnnotationCacheSize>;

// ---- texts of the program ----
QString annotationTextEmptyText();      // "批注文字为空!" (the text dialog stays open)
QString annotationsFullText();          // a run already holds kAnnotationCacheSize annotations
QString slopeTooShortText();            // a slope over less than one time unit
QString deleteAllAnnotationsQuestion(); // "       确定删除吗? " (Yes/No)
QString deleteAllAnnotationsCaption();  // "提醒"

// ---- positions ----
struct StoredPoint {
    double seconds = 0.0; // from the chart's time origin
    double degrees = 0.0;
    bool operator==(const StoredPoint &) const = default;
};

// A page point as stored: each coordinate rounded to two decimals ("%5.2f").
StoredPoint storedPoint(QPoint page, const ChartScales &scales);
// Where a stored point is drawn with the current geometry.
QPoint pagePoint(const StoredPoint &p, const ChartScales &scales);

// ---- what a gesture makes (press point `down`, last drag point `last`) ----
// "%5.1f" of the temperature at the press point + "°C".
QString temperatureText(QPoint down, const ChartScales &scales);
// The time between the two points: "0:m:s.t" up to 3600 s, "h:m:s.t" above.
QString timeSpanText(QPoint down, QPoint last, const ChartScales &scales);
// The slope between the two points in "°C/Sec", or "°C/Min" for runs whose
// twelfth, in whole half minutes, exceeds an hour. None when the drag spans
// less than one second (one minute in minutes): it has no finite value.
std::optional<QString> slopeText(QPoint down, QPoint last, int sampleCount, const ChartScales &scales);
// The time of the press point from the time origin, "-", its temperature.
QString timeTemperatureText(QPoint down, const ChartScales &scales);
// The text of a gesture of `type` (not Text, which the operator types).
std::optional<QString> gestureText(AnnotationType type, QPoint down, QPoint last, int sampleCount,
                                   const ChartScales &scales);

// ---- drawing and selecting ----
// The background an entry's text is drawn on, by its Type text; any other
// type keeps `previous` (kAnnotationFirstBackground before the first entry).
inline constexpr QRgb kAnnotationFirstBackground = 0xFFFFFFD4; // RGB(255,255,212)
QRgb annotationBackground(const QString &type, QRgb previous);

struct AnnotationFigure {
    QPoint start, end;       // leader line
    int crossHalf = 8;       // a cross of +-crossHalf at start
    bool crossAtEnd = false; // time and slope: a cross at the end too
    QPoint textAt;           // top left of the text
};
// The figure of an entry drawn `size` times as large as on screen (the
// printed chart draws at 2): crosses of +-8 x size, the text of a time span
// or a slope at (8, -10) x size from the end, any other text at the end. An
// unused entry has both points at the time origin (the printed chart draws
// every slot).
AnnotationFigure annotationFigureOf(const AnnotationEntry &entry, const ChartScales &scales, int size = 1);
// None for an unused entry.
std::optional<AnnotationFigure> annotationFigure(const AnnotationEntry &entry, const ChartScales &scales);

// A click at `at` selects the entry when its leader line passes less than 6
// pixels above or below it; an entry without extent across (a click without
// drag, a vertical drag) is hit within 6 pixels of its points. Unused
// entries are never hit.
bool annotationHit(const AnnotationEntry &entry, QPoint at, const ChartScales &scales);

// ---- the table ----
enum class AddOutcome {
    Added,
    NoRun,     // no run open: nothing stored
    EmptyText, // a text annotation without text: told, nothing stored
    TooShort,  // a slope without finite value: told, nothing stored
    Full,      // the run holds kAnnotationCacheSize annotations: told, nothing stored
    Failed,    // a database error (told)
};

// Adds one row for run `runId` (RunID its whole-number value) from the
// press and last points converted with `scales`.
AddOutcome addAnnotation(const QString &runId, AnnotationType type, const QString &text, QPoint down, QPoint last,
                         const ChartScales &scales, QObject *parent = nullptr);
// The gesture of modes temperature, time, slope and time with temperature:
// its text (gestureText), then addAnnotation.
AddOutcome addGestureAnnotation(const QString &runId, AnnotationType type, QPoint down, QPoint last, int sampleCount,
                                const ChartScales &scales, QObject *parent = nullptr);

// Empties the cache and fills it with the run's rows in table order (a
// NULL column leaves its text empty; rows past the cache's size are not
// read). Returns the entries filled.
int loadAnnotations(const QString &runId, AnnotationCache &cache, QObject *parent = nullptr);

enum class DeleteOutcome {
    Deleted,
    Nothing, // no row to delete (an empty table, none of the run, none flagged)
    Failed,  // a database error (told); the table is as it was
};
// Deletes the run's rows whose position among the run's rows in table order
// is flagged; nothing when none is. All of them or none.
DeleteOutcome deleteSelectedAnnotations(const QString &runId, const AnnotationFlags &selected,
                                        QObject *parent = nullptr);
// Deletes every row of the run (all or none) and, when done, empties the cache.
DeleteOutcome deleteAllAnnotations(const QString &runId, AnnotationCache &cache, QObject *parent = nullptr);

} // namespace viewer
