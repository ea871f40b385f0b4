#pragma once
// Where the chart drawer draws: a small drawing surface of lines,
// polylines, texts on an opaque box, ellipses and rectangles, with the pen,
// brush, font and colours selected before. The screen, images and the
// measured printed chart draw on a QPainter (PainterSurface); the printed
// report's own passes draw through its drawing context
// (report::DcSurface), which records each call for the report's tests.
//
// A drawing step brackets itself with beginStep() and endStep(): on a
// painter the state a step selects is undone when it ends, so each step
// starts from the painter as the caller left it; on the report's drawing
// context the selections carry on to what is drawn next, as the report's
// layout expects (a text colour one pass selects is the next pass's).
//
// Fonts are given as the legacy cell (ChartFontSpec); each surface fits
// them its own way: a painter by fonts::fitToCell (chartFont), the report
// by its scaled fonts.

#include <QFont>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

class QPainter;

namespace viewer {

// Colours of the chart.
inline constexpr QRgb kChartYellow = 0xFFFFFFD4; // RGB(255,255,212): plot and label background
inline constexpr QRgb kChartGrey = 0xFFC0C0C0;   // RGB(192,192,192): bands, degree and time labels
inline constexpr QRgb kChartTeal = 0xFF00C0C0;   // RGB(0,192,192): status band
inline constexpr QRgb kChartGrid = 0xFFBEBBB6;   // RGB(190,187,182): dotted grid
inline constexpr QRgb kChartRed = 0xFFFF0000;
inline constexpr QRgb kChartBlue = 0xFF0000FF;
inline constexpr QRgb kChartBlack = 0xFF000000;
inline constexpr QRgb kChartWhite = 0xFFFFFFFF;

// A font given as the legacy cell: height and average width in device
// pixels, weight 0..1000 (0 and 400 normal, 700 bold). An empty family is
// the application's own font, as it is.
struct ChartFontSpec {
    QString family = QStringLiteral("Times New Roman");
    int height = 12;
    int width = 6;
    int weight = 400;
    bool operator==(const ChartFontSpec &) const = default;
};

// The QFont whose line height is `spec.height` pixels and whose average
// character width is about `spec.width` (a metric substitute and a CJK
// fallback where the family is missing). Needs a QGuiApplication.
QFont chartFont(const ChartFontSpec &spec);

// A pen: width 0 is the thinnest line the device draws. A dotted pen's
// dot is `dot` units of the surface long with gaps twice that; 0: the
// device's own dots (one pixel, two apart, as on the screen).
struct ChartPen {
    QRgb colour = kChartBlack;
    int width = 0;
    bool dotted = false;
    int dot = 0;
    bool operator==(const ChartPen &) const = default;
};

// The dash pattern of a pen `width` wide (0: the thinnest) whose dots are
// `dot` units of the painter's coordinates long, gaps twice that. A pen's
// pattern counts its widths, a thin pen's device pixels, so the dots keep
// their length on paper at any resolution. A thin pen recorded into a
// picture (the print preview) gets the screen's one-pixel dots, two apart.
QList<qreal> dotPattern(const QPainter &p, double dot, double width);

class ChartSurface {
public:
    virtual ~ChartSurface() = default;

    virtual void beginStep() {}
    virtual void endStep() {}

    // Device rectangle everything after is cut at; empty: no clip.
    virtual void setClip(const QRect &device) = 0;
    virtual void setPen(const ChartPen &pen) = 0;
    virtual void setBrush(QRgb colour) = 0;
    virtual void setFont(const ChartFontSpec &font) = 0;
    virtual void setTextColour(QRgb colour) = 0;
    // The opaque box texts are drawn on; none: on what is there.
    virtual void setTextBackground(std::optional<QRgb> colour) = 0;

    virtual void line(const QLine &l) = 0;
    virtual void lines(const QList<QLine> &lines);
    // Segment by segment, the first point to the last.
    virtual void polyline(const QPolygon &points);
    // The text with the top left of its first cell at `at`.
    virtual void text(QPoint at, const QString &text) = 0;
    // Outlined with the pen and filled with the brush, right and bottom
    // edges excluded.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // The rectangle filled with `colour` alone (the pen and brush stay).
    virtual void fill(const QRect &r, QRgb colour) = 0;
};

// Opens a step on a surface for as long as it lives.
class SurfaceStep {
public:
    explicit SurfaceStep(ChartSurface &s) : m_s(s) { m_s.beginStep(); }
    ~SurfaceStep() { m_s.endStep(); }
    SurfaceStep(const SurfaceStep &) = delete;
    SurfaceStep &operator=(const SurfaceStep &) = delete;

private:
    ChartSurface &m_s;
};

// A QPainter as the surface: crisp one-pixel lines, fonts fitted to their
// cell (chartFont), text boxes of the text's advance by the font's height.
// A step saves the painter's state and restores it when it ends.
class PainterSurface final : public ChartSurface {
public:
    explicit PainterSurface(QPainter &p) : m_p(p) {}

    void beginStep() override;
    void endStep() override;
    void setClip(const QRect &device) override;
    void setPen(const ChartPen &pen) override;
    void setBrush(QRgb colour) override;
    void setFont(const ChartFontSpec &font) override;
    void setTextColour(QRgb colour) override { m_textColour = colour; }
    void setTextBackground(std::optional<QRgb> colour) override { m_background = colour; }

    void line(const QLine &l) override;
    void lines(const QList<QLine> &lines) override;
    void polyline(const QPolygon &points) override;
    void text(QPoint at, const QString &text) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void fill(const QRect &r, QRgb colour) override;

private:
    struct State {
        ChartPen pen;
        QRgb textColour = kChartBlack;
        std::optional<QRgb> background;
    };
    void applyPen();

    QPainter &m_p;
    ChartPen m_pen;
    QRgb m_textColour = kChartBlack;
    std::optional<QRgb> m_background;
    bool m_penOnPainter = false; // the painter's pen is m_pen (a text sets its own)
    QList<State> m_saved;
};

} // namespace viewer
