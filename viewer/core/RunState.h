#pragma once
// The run state: the record of the run open in the viewer. The program's
// start-up makes one and hands it to every viewer window, its chart page,
// the run details and the print command; all of them share it, and the
// window that loaded a run last decides what all of them see (the print
// command prints that run). The chart page writes it; the report reads it
// and writes back only the levelness and the temperature-difference curve,
// before it draws (report::writeBackReportFigures). No drawing routine
// writes it.
//
// Two index spaces:
//   - stored channel 0 .. channelCount - 1: samples, analysis and cursor
//     results, time shifts;
//   - physical input 0 .. 15 (logger inputs 1 to 16): colours, show flags,
//     labels.
// inputOf(k) maps a stored channel to its input; kNoInput (16) means the
// channel has no input and counts as hidden, uncorrected and uncoloured.
//
// Each field carries its program-wide name (g_...) in its comment, so code
// written against those names finds it. Texts stay texts as stored and are
// converted where they are used (conv::asciiToInt / asciiToDouble, the run
// time's atoi/atof); switches and modes are typed values, converted once
// where a stored column is read (the show flags: a stored "-1" is shown).
// Storage is fixed: the sample grids are made once with the state, so
// loading, trimming and simulating never allocate sample memory.
// Everything starts empty, 0, 0.0 or its page-start value. A state is
// made zeroed with std::make_unique<RunState>() (the grids are several
// megabytes), never on the stack: once by the program's start-up, and by
// each test or tool that needs one of its own.

#include "viewer/core/PageModes.h"

#include <QPoint>
#include <QRgb>
#include <QString>

#include <array>

namespace viewer {

inline constexpr int kChannels = 16;      // stored channels and physical inputs
inline constexpr int kMaxSamples = 18000; // samples per channel
inline constexpr int kNoInput = 16;       // inputOf() of a channel without an input
inline constexpr int kZoneSlots = 20;     // zone lists (set-points, lengths)
inline constexpr int kMarkerSlots = 22;   // set-point markers and zone edges
inline constexpr int kAnnotSlots = 30;
inline constexpr int kAnnotFields = 6; // Type, Text, Start_XPos, Start_YPos, End_XPos, End_YPos
inline constexpr int kCursors = 4;     // black, green, blue, red
inline constexpr int kThresholds = 3;  // soak start, soak end, dip temperature

using ChannelTexts = std::array<QString, kChannels>;
using ZoneTexts = std::array<QString, kZoneSlots>;
template <class T> using SampleGrid = std::array<std::array<T, kMaxSamples>, kChannels>;

// The option switches' start values and the plot rectangle of the normal and
// the enlarged chart, in design units (1280 x 948).
inline constexpr int kPlotLeft = 30;
inline constexpr int kPlotWidth = 1200;
inline constexpr int kPlotBottomClose = 500, kPlotHeightClose = 470;
inline constexpr int kPlotBottomOpen = 885, kPlotHeightOpen = 855;

// ---- the parts, each with the step that writes it ----

// The RunData header of the open run (texts as stored; a NULL reads as
// empty). Written by loading (loadRunHeader, clearRun), which takes the
// run id the run lists chose; trimming rewrites totalCounter.
struct RunHeader {
    QString runId;          // g_strRunID: RunID of the open run; empty = no run open
    QString samplePeriodMs; // g_strSamplePeriod: "Sample Period", milliseconds
    QString totalCounter;   // g_strTotalCounter: samples per channel as stored (trimming rewrites it)
    QString validChannel;   // g_strValidChannel: number of stored channels as stored
    QString tcLocation;     // g_strTCLocation: filler, 16 x "0"/"1" for inputs 1..16, filler
    QString channelNum;     // g_strChannelNum: logger capacity "4" .. "14"

    // The RunID whose samples are in the grids (empty: none); trimming
    // writes only into this run's row.
    QString loadedRunId;
    // Stored channels actually decoded, 0..16. Loops over stored channels use
    // this, never the text of validChannel, which is outside input.
    int channelCount = 0;

    // The physical input of stored channel k over tcLocation (kNoInput when none).
    int inputOf(int k) const;
    bool operator==(const RunHeader &) const = default;
};

// The samples [stored channel][sample]. Written by loading (decoding, the
// sensor correction, the calibrator snap), by trimming, and by the
// legend's recorrection when a channel is shown or hidden.
struct SampleData {
    SampleGrid<float> values; // g_fSamples: °C after sensor correction and calibrator snap; 0 beyond the run
    SampleGrid<float> loaded; // g_fSamplesLoaded: °C as decoded (trimming writes these back)
    int count = 0;            // g_nSampleCount: samples per channel, 0..18000
    // g_fSamplePeriod: atof(samplePeriodMs) / 1000, set once when the run is
    // loaded (0 for a NULL, no number or a value beyond single precision).
    // A period outside what the logger records is kept; periodUsable() says
    // whether the run has a time axis.
    float periodSec = 0.f;
    bool operator==(const SampleData &) const = default;
};

// The channel settings of the run's product [physical input]. Written by
// loadChannelSettings (the run-open chain and the legend's show-all box)
// and the legend's colour popup.
struct ChannelSettings {
    std::array<QRgb, kChannels> channelColour{}; // g_crChannel
    std::array<bool, kChannels> show{};          // g_strShow: the stored Show "-1" reads as shown
    ChannelTexts channelLabel;                   // g_strChannelLabel
    bool operator==(const ChannelSettings &) const = default;
};

// The option switches (their page-start values until the first page start)
// and the report mode. Written by the chart page only: its construction and
// start, its option boxes, and its answers to the cursor part's mode switch
// and to the simulation's start, leaving and zone-position mode.
struct OptionSwitches {
    bool showTimeComp = false;                       // g_strShowTimeComp    (box 1118)
    bool showDeltaT = false;                         // g_strShowDeltaT      (box 1115)
    bool reportHighlight = false;                    // g_strReportHighlight (box 1111)
    bool showAnnotations = true;                     // g_strShowAnnotations (box 1108)
    bool showZones = false;                          // g_strShowZones       (box 1110)
    bool showLimits = false;                         // g_strShowLimits      (box 1109)
    ReportMode reportMode = ReportMode::TestResults; // g_nReportMode
    // A chart page object is being constructed: the test-results report.
    void onPageConstructed() { reportMode = ReportMode::TestResults; }
    bool operator==(const OptionSwitches &) const = default;
};

// The run context [zone position 0 .. zoneCount - 1]. Written by loading
// the recipe only (resetRunContext, loadRecipe and its zone steps).
struct OvenContext {
    QString beltSpeed;       // g_strBeltSpeed: conveyor speed, cm/min
    int zoneCount = 0;       // g_nZoneCount: the oven's zones + lead-in + lead-out
    ZoneTexts topHeater;     // g_strTopHeater: [0] and [zoneCount-1] "50", [1..N] the recipe's
    ZoneTexts bottomHeater;  // g_strBottomHeater: same layout
    ZoneTexts runZoneLength; // g_strRunZoneLength: [j+1] = length of zone position j, cm
    bool operator==(const OvenContext &) const = default;
};

// The zones as the chart page placed them: the oven entry and the lead-in
// of its geometry, for the printed report, which draws the zones the page
// placed, also once the page has closed. Written by the page's figures step
// (placedZones(), whenever the chart's figures are worked out), never by a
// paint. Until a page places them the report takes the recipe's lead-in and
// the entry at the first sample.
struct PlacedZones {
    bool placed = false;     // a page has placed them
    int ovenEntrySample = 0; // g_nOvenEntrySample
    QString leadIn;          // g_strRunZoneLength[1] as placed
    bool operator==(const PlacedZones &) const = default;
};

// The paste's process window (texts of SolderPastes). Written by loading
// the paste's limits (loadPasteLimits); the threshold markers move the four
// threshold temperatures.
struct PasteWindow {
    QString liquidousTemp;                // g_strLiquidousTemp   "Liquidous Temp"
    QString targetPeakTemp;               // g_strTargetPeakTemp  "Target Peak Temp"
    QString soakStartT;                   // g_strSoakStartT      "Soak StartT"
    QString soakEndT;                     // g_strSoakEndT        "Soak EndT"
    QString targetRampRate;               // g_strTargetRampRate  "Target Ramp Rate"
    QString minRampRate, maxRampRate;     // g_strMinRampRate, g_strMaxRampRate: rise rate, °C/s
    QString minSoakTime, maxSoakTime;     // g_strMinSoakTime, g_strMaxSoakTime: secondary-wave dip time, s
    QString minReflowRate, maxReflowRate; // g_strMinReflowRate, g_strMaxReflowRate: preheat maximum, °C
    QString minSoakRate, maxSoakRate;     // g_strMinSoakRate, g_strMaxSoakRate ("Max Soak  Rate"): rise time, s
    QString minTAL, maxTAL;               // g_strMinTAL, g_strMaxTAL: main-wave dip time, s
    QString minPeakTemp, maxPeakTemp;     // g_strMinPeakTemp, g_strMaxPeakTemp: wave peak, °C
    QString minCoolRate, maxCoolRate;     // g_strMinCoolRate, g_strMaxCoolRate: levelness, s
    bool operator==(const PasteWindow &) const = default;
};

// The test-results analysis [stored channel]. Reset by loading a run
// (loadRunHeader, clearRun), so no channel keeps the previous run's texts;
// written by the analysis (analyseProfile, the simulated profile's), the
// levelness by the print command's write-back only.
struct AnalysisResults {
    ChannelTexts riseTimeSec;   // g_strRiseTimeSec "%3.1f"
    ChannelTexts riseTime;      // g_strRiseTime "HH:MM:SS"
    ChannelTexts riseRate;      // g_strRiseRate "%3.1f"
    ChannelTexts preheatMax;    // g_strPreheatMax "%d"
    ChannelTexts wavePeak;      // g_strWavePeak "%d"
    ChannelTexts secondDipTime; // g_strSecondDipTime "%3.1f"
    ChannelTexts mainDipTime;   // g_strMainDipTime "%3.1f"
    QString peakDiff;           // g_strPeakDiff "%3.1f"
    QString preheatStart;       // g_strPreheatStart
    QString preheatEnd;         // g_strPreheatEnd
    QString levelness;          // g_strLevelness
    bool operator==(const AnalysisResults &) const = default;
};

// The cursor report [cursor: black, green, blue, red]. Written by the
// cursor read-out (updateCursorReadout) and the threshold analysis
// (analyseThresholdTimes: the peaks and times above).
struct CursorResults {
    std::array<int, kCursors> cursorSample{};        // g_nCursorSample
    QString spanRedBlue;                             // g_strSpanRedBlue
    QString spanGreenBlack;                          // g_strSpanGreenBlack
    ChannelTexts cursorTempRed;                      // g_strCursorTempRed "%5.1f"
    ChannelTexts cursorTempBlue;                     // g_strCursorTempBlue
    ChannelTexts cursorTempGreen;                    // g_strCursorTempGreen
    ChannelTexts cursorTempBlack;                    // g_strCursorTempBlack
    ChannelTexts cursorDeltaRB;                      // g_strCursorDeltaRB
    ChannelTexts cursorDeltaGK;                      // g_strCursorDeltaGK
    ChannelTexts cursorRateRB;                       // g_strCursorRateRB
    ChannelTexts cursorRateGK;                       // g_strCursorRateGK
    std::array<QString, kCursors> cursorDeltaT;      // g_strCursorDeltaT
    std::array<QString, kCursors> cursorTime;        // g_strCursorTime
    std::array<QString, kCursors> cursorDate;        // g_strCursorDate
    ChannelTexts thresholdPeak;                      // g_strThresholdPeak "%d"
    std::array<QString, kThresholds> threshold;      // g_strThreshold
    std::array<ChannelTexts, kThresholds> timeAbove; // g_strTimeAbove [threshold][stored channel]
    bool operator==(const CursorResults &) const = default;
};

// The temperature difference and the time compensation. Written by the
// figures worked out before a paint (computeTimeShifts, then
// computeDeltaT), and the curve by the print command's write-back.
struct DifferenceCurve {
    std::array<float, kMaxSamples> curve{}; // g_fDeltaT
    int deltaTFrom = 0;                     // g_nDeltaTFrom (included)
    int deltaTTo = 0;                       // g_nDeltaTTo (excluded)
    std::array<int, kChannels> timeShift{}; // g_nTimeShift [stored channel], samples
    int maxTimeShift = 0;                   // g_nMaxTimeShift
    bool operator==(const DifferenceCurve &) const = default;
};

// The open run's annotations. Written by loading them (loadAnnotations)
// and deleting them.
struct AnnotationTexts {
    std::array<std::array<QString, kAnnotFields>, kAnnotSlots> entries; // g_strAnnotations
    bool operator==(const AnnotationTexts &) const = default;
};

// The set-point simulation. Written by the simulation's steps
// (startSimulation, placeZoneMarkers, simulateCurves, applyZoneMarkerMove,
// leaveSimulation).
struct SimulationState {
    bool shown = false;                             // g_bSimulation: the set-point simulation is shown
    SampleGrid<int> simSamples;                     // g_nSimSamples: whole degrees
    ZoneTexts simSetPoint;                          // g_strSimSetPoint
    ZoneTexts simSetPointOld;                       // g_strSimSetPointOld
    QString simTCLocation;                          // g_strSimTCLocation
    std::array<bool, kChannels> simShow{};          // g_strSimShow
    std::array<QRgb, kChannels> simChannelColour{}; // g_crSimChannel
    std::array<int, kChannels> simTimeShift{};      // g_nSimTimeShift
    int simChannelCount = 0;                        // g_nSimChannelCount
    int simSampleCount = 0;                         // g_nSimSampleCount
    float simPxPerSample = 0.f;                     // g_fSimPxPerSample
    std::array<int, kMarkerSlots> markerPos{};      // g_nMarkerPos: page px, 5000 = no zone
    std::array<int, kMarkerSlots> zoneEndSample{};  // g_nZoneEndSample
    std::array<int, kMarkerSlots> zoneEdgeSample{}; // g_nZoneEdgeSample
    bool operator==(const SimulationState &) const = default;
};

// The background curve's scale, the part all pages share (the rest:
// BackgroundCurve). Written by BackgroundCurve::set.
struct BackgroundScale {
    int bgSampleCount = 0;     // g_nBgSampleCount
    float bgPxPerSample = 0.f; // g_fBgPxPerSample
    bool operator==(const BackgroundScale &) const = default;
};

// The page's plot rectangle (design units) and chart size. Written by the
// chart page only: its start, the enlarge and restore buttons, the zoom
// (the rectangle the cursor part's zoomInto gives) and zooming out. The
// scales are its ChartGeometry's, never kept here.
struct PlotArea {
    int plotLeft = 0;                       // g_nPlotLeft
    int plotBottom = 0;                     // g_nPlotBottom
    int plotWidth = 0;                      // g_nPlotWidth
    int plotHeight = 0;                     // g_nPlotHeight
    ChartSize chartSize = ChartSize::Close; // g_strChartSize
    // Puts the normal or enlarged plot rectangle.
    void setChartSize(ChartSize size);
    bool operator==(const PlotArea &) const = default;
};

// The run state in its parts; each part says which step writes it. A
// function takes the parts it reads as const and the part it writes; the
// whole state, mutable, only where one step writes several parts (see
// CODING.md).
struct RunState {
    RunHeader header;
    SampleData samples;
    ChannelSettings channels;
    OptionSwitches options;
    OvenContext context;
    PlacedZones placedZones;
    PasteWindow window;
    AnalysisResults results;
    CursorResults cursors;
    DifferenceCurve deltaT;
    AnnotationTexts annotations;
    SimulationState simulation;
    BackgroundScale background;
    PlotArea plot;

    // g_nSimulationRuns: simulation starts in this program run. The hub resets
    // it when it starts, so it lives with the program-wide globals.
    static int &simulationRuns();

    // The physical input of stored channel k over tcLocation (kNoInput when none).
    int inputOf(int k) const;
    // Stored channel k has an input that is shown.
    bool isShown(int k) const;

    // A chart page starts: option start values (annotations on, the other
    // five off; the report mode is kept), the normal plot rectangle and
    // chart size, every channel hidden.
    void resetForPageStart();

    // Every field, the sample grids element by element (floats as numbers:
    // a state holding a sample that is not a number is unequal to itself).
    bool operator==(const RunState &) const = default;
};

// Stored channel k has an input that the channel settings show.
bool isShown(const RunHeader &header, const ChannelSettings &channels, int k);

// The stored channels a figure loops over: header.channelCount within
// 0 .. kChannels.
int storedChannels(const RunHeader &header);

// The samples per channel a figure loops over: samples.count within
// 0 .. kMaxSamples.
int storedSamples(const SampleData &samples);

// The longest sample period the logger records, seconds.
inline constexpr float kMaxSamplePeriodSec = 60.f;

// The run's sample period lies in (0, kMaxSamplePeriodSec]: only then are
// times and the time axis drawn from it; any other period shows the run
// without a time axis, and the figures counted in seconds stay blank.
inline bool periodUsable(float seconds)
{
    return seconds > 0.f && seconds <= kMaxSamplePeriodSec;
}
inline bool periodUsable(const SampleData &samples)
{
    return periodUsable(samples.periodSec);
}

// A run state as its holder holds it: mutable from the holder's non-const
// members, const from its const ones (a plain reference member would stay
// mutable there), so the holder's paint reads it as const.
class HeldState {
public:
    explicit HeldState(RunState &state) : m_state(&state) {}
    HeldState(const HeldState &) = delete;
    HeldState &operator=(const HeldState &) = delete;

    RunState &operator*() { return *m_state; }
    RunState *operator->() { return m_state; }
    const RunState &operator*() const { return *m_state; }
    const RunState *operator->() const { return m_state; }

private:
    RunState *m_state;
};

} // namespace viewer
