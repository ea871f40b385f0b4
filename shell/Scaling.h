#pragma once
// Screen scaling: windows laid out in a design space of 1280 x 948 units are
// scaled to the screen. The formulas need the screen size and the heights of
// a window caption, a menu bar and a window border; those come from a small
// provider that tests can replace.

namespace scaling {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 948;

struct SystemMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int captionHeight = 0;
    int menuHeight = 0;
    int borderHeight = 0;
};

// The metrics in force: the override when one is set, else the platform's
// (primary screen size, the style's title-bar height, a menu bar's height,
// one-pixel borders).
SystemMetrics systemMetrics();
// The platform's own metrics, ignoring any override.
SystemMetrics platformMetrics();

// Replaces the platform's metrics (tests). Restores them when destroyed.
class ScopedMetrics {
public:
    explicit ScopedMetrics(const SystemMetrics &m);
    ~ScopedMetrics();
    ScopedMetrics(const ScopedMetrics &) = delete;
    ScopedMetrics &operator=(const ScopedMetrics &) = delete;

private:
    bool m_hadPrevious;
    SystemMetrics m_previous;
};

struct Factors {
    float x = 1.0f;
    float y = 1.0f;
};

// x = screen width / 1280 for both;
// chart page, its popups and draggable statics:
//   y = (H - 2 caption - 2 menu - menu/4 - 2 border) / 948;
// run viewer window:
//   y = (H - 2 caption - menu - 2 border) / 948.
Factors chartFactors(const SystemMetrics &m);
Factors viewerFactors(const SystemMetrics &m);
inline Factors chartFactors()
{
    return chartFactors(systemMetrics());
}
inline Factors viewerFactors()
{
    return viewerFactors(systemMetrics());
}

// A design coordinate scaled and truncated toward zero.
inline int scaled(int design, float factor)
{
    return static_cast<int>(design * factor);
}

} // namespace scaling
