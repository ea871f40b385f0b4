/*
 * Gathers the screen and window-frame metrics that the scaling formulas need, lets a scoped
 * override replace them, and turns them into x and y factors. systemMetrics reads a function-local
 * optional first and falls back to the platform. ScopedMetrics fills that optional and restores
 * the earlier state when destroyed, so overrides nest.
 */
#include "shell/Scaling.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <optional>

namespace scaling {

namespace {
std::optional<SystemMetrics> &overrideSlot()
{
    // Empty means no override is in force.
    static std::optional<SystemMetrics> slot;
    return slot;
}
} // namespace

SystemMetrics platformMetrics()
{
    SystemMetrics m;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        m.screenWidth = screen->geometry().width();
        m.screenHeight = screen->geometry().height();
    }
    m.borderHeight = 1;
    // Without a QApplication there is no style to ask, so the caption and menu heights stay 0.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The style's caption and menu-bar heights do not change while the
        // program runs: measure them once.
        static const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // A throwaway menu bar with one menu is measured by its size hint, which needs widgets;
        // hence the check above.
        static const int menu = [] {
            QMenuBar bar;
            bar.addMenu(QStringLiteral("M"));
            return bar.sizeHint().height();
        }();
        m.captionHeight = caption;
        m.menuHeight = menu;
    }
    return m;
}

SystemMetrics systemMetrics()
{
    if (overrideSlot())
        return *overrideSlot();
    return platformMetrics();
}

// Saves whether an override was present and what it was, so nested overrides unwind in reverse
// order.
ScopedMetrics::ScopedMetrics(const SystemMetrics &m)
    : m_hadPrevious(overrideSlot().has_value()), m_previous(overrideSlot().value_or(SystemMetrics{}))
{
    overrideSlot() = m;
}

ScopedMetrics::~ScopedMetrics()
{
    if (m_hadPrevious)
        overrideSlot() = m_previous;
    else
        overrideSlot().reset();
}

Factors chartFactors(const SystemMetrics &m)
{
    Factors f;
    f.x = float(m.screenWidth) / float(kDesignWidth);
    // Screen 1024 high, caption 23, menu 20, border 1: 1024 - 46 - 40 - 5 - 2 = 931, so y = 931 /
    // 948 ≈ 0.982; menu/4 is integer division.
    const int h = m.screenHeight - 2 * m.captionHeight - 2 * m.menuHeight - m.menuHeight / 4 - 2 * m.borderHeight;
    f.y = float(h) / float(kDesignHeight);
    return f;
}

Factors viewerFactors(const SystemMetrics &m)
{
    Factors f;
    f.x = float(m.screenWidth) / float(kDesignWidth);
    const int h = m.screenHeight - 2 * m.captionHeight - m.menuHeight - 2 * m.borderHeight;
    f.y = float(h) / float(kDesignHeight);
    return f;
}

} // namespace scaling
