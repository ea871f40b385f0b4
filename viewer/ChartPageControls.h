#pragma once
// Every control of the chart page, made and placed here so the page itself
// holds only what it does with them. The controls are children of the page,
// each tagged with its page id (controls/ControlId.h) and watched by the
// page's event filter; they are grouped by the part of the page that works
// them.

#include "viewer/ChartCursors.h"
#include "viewer/ChartRunLists.h"
#include "viewer/ChartSimulation.h"
#include "viewer/core/RunState.h"

#include <array>
#include <map>

class CLed;
class CMFECToolTip;
class CMyStatic;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

struct ChartPageControls {
    // Makes every control on `page`, tagged and watched by its event filter
    // (visible, unplaced).
    explicit ChartPageControls(QWidget *page);
    ChartPageControls(const ChartPageControls &) = delete;
    ChartPageControls &operator=(const ChartPageControls &) = delete;

    // The page start: every control placed for the normal chart at scale
    // `sx`, `sy`, shown or hidden as the page starts, the lists' columns,
    // the read-out and the option icons' tips set up.
    void placeAtStart(float sx, float sy);
    // The controls the chart size moves (delete button, date pickers and
    // their covers), placed for the enlarged (`open`) or normal chart.
    void placeForChartSize(bool open, float sx, float sy);

    // By page id; null for an id of another kind.
    QCheckBox *optionBox(int id) const;              // 1108, 1109, 1110, 1111, 1115, 1118
    QLabel *optionIcon(int id) const;                // 1106, 1112, 1113, 1114, 1116
    CMyMovableStatic *cursorHandle(int id) const;    // 1083, 1086, 1087, 1088
    QLabel *cursorLine(int id) const;                // 1124 .. 1127
    CMyStatic *deltaTStatic(int id) const;           // 1107, 1119, 1121, 1122
    CMyMovableStatic *thresholdMarker(int id) const; // 1239 .. 1243
    CMyMovableStatic *zoneMarker(int k) const;       // 0 .. 21 (1244 + k)

    // The frame: size buttons, legend, option boxes and icons, lamp, tips.
    QPushButton *enlarge = nullptr;
    QPushButton *restore = nullptr;
    std::array<CMyStatic *, viewer::kChannels> swatches{};
    QCheckBox *showAll = nullptr;
    std::map<int, QCheckBox *> boxes;
    std::map<int, QLabel *> icons;
    CLed *lamp = nullptr;
    CMFECToolTip *toolTip = nullptr;
    // The temperature-difference window lines: handle and line of the
    // first, then of the second.
    std::array<CMyStatic *, 4> deltaT{};
    // The parts' own.
    ChartRunLists::Widgets runs;
    ChartCursors::Widgets cursors;
    ChartSimulation::Widgets simulation;

private:
    void tagged(QWidget *w, int id);
    void place(QWidget *w, int id, bool open, float sx, float sy);
    void setUpLists(float sx, float sy);
    void setUpReadOut();

    QWidget *m_page;
};
