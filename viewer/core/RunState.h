#pragma once
// The run state: the one process-wide record of the run open in the viewer.
// Every viewer window and the test report share it; the window that loaded a
// run last decides what all of them see. The chart page writes it; the report
// reads it and writes back only the levelness and the temperature-difference
// curve, before it draws (report::writeBackReportFigures). No drawing
// routine writes it.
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
// time's atoi/atof). Storage is fixed: the sample grids live in static
// storage for the whole program run, so loading, trimming and simulating
// never allocate sample memory. Everything starts empty, 0 or 0.0. Code
// that needs a state of its own (tests, tools) makes a zeroed one with
// std::make_unique<RunState>(), never on the stack.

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

struct RunState {
    // ---- identity and RunData header (texts as stored; a NULL reads as empty) ----
    QString runId;          // g_strRunID: RunID of the open run; empty = no run open
    QString samplePeriodMs; // g_strSamplePeriod: "Sample Period", milliseconds
    QString totalCounter;   // g_strTotalCounter: samples per channel as stored (trimming rewrites it)
    QString validChannel;   // g_strValidChannel: number of stored channels as stored
    QString tcLocation;     // g_strTCLocation: filler, 16 x "0"/"1" for inputs 1..16, filler
    QString channelNum;     // g_strChannelNum: logger capacity "4" .. "14"

    // The RunID whose samples are in the grids below (empty: none). runId
    // can move to another run without a reload (date change, deletion, run
    // details); trimming writes only into this run's row.
    QString loadedRunId;
    // Stored channels actually decoded, 0..16. Loops over stored channels use
    // this, never the text of validChannel, which is outside input.
    int channelCount = 0;

    // ---- samples [stored channel][sample] ----
    SampleGrid<float> samples;       // g_fSamples: °C after sensor correction and calibrator snap; 0 beyond the run
    SampleGrid<float> samplesLoaded; // g_fSamplesLoaded: °C as decoded (trimming writes these back)
    int sampleCount = 0;             // g_nSampleCount: samples per channel, 0..18000
    // g_fSamplePeriod: atof(samplePeriodMs) / 1000, set once when the run is
    // loaded (0 for a NULL, no number or a value beyond single precision).
    // A period outside what the logger records is kept; periodUsable() says
    // whether the run has a time axis.
    float samplePeriodSec = 0.f;

    // ---- channel settings of the run's product [physical input] ----
    std::array<QRgb, kChannels> channelColour{}; // g_crChannel
    ChannelTexts show;                           // g_strShow: "-1" shown, "0" hidden
    ChannelTexts channelLabel;                   // g_strChannelLabel

    // ---- option switches, "1" on / "0" off (empty until the first page start) ----
    QString showTimeComp;    // g_strShowTimeComp    (box 1118)
    QString showDeltaT;      // g_strShowDeltaT      (box 1115)
    QString reportHighlight; // g_strReportHighlight (box 1111)
    QString showAnnotations; // g_strShowAnnotations (box 1108)
    QString showZones;       // g_strShowZones       (box 1110)
    QString showLimits;      // g_strShowLimits      (box 1109)

    // ---- modes ----
    int reportMode = 0;      // g_nReportMode: 0 test results, 1 cursor report
    bool simulation = false; // g_bSimulation: the set-point simulation is shown
    // g_nSimulationRuns: simulation starts in this program run. The hub resets
    // it when it starts, so it lives with the program-wide globals.
    static int &simulationRuns();

    // ---- run context [zone position 0 .. zoneCount - 1] ----
    QString beltSpeed;       // g_strBeltSpeed: conveyor speed, cm/min
    int zoneCount = 0;       // g_nZoneCount: the oven's zones + lead-in + lead-out
    ZoneTexts topHeater;     // g_strTopHeater: [0] and [zoneCount-1] "50", [1..N] the recipe's
    ZoneTexts bottomHeater;  // g_strBottomHeater: same layout
    ZoneTexts runZoneLength; // g_strRunZoneLength: [j+1] = length of zone position j, cm
    int ovenEntrySample = 0; // g_nOvenEntrySample

    // ---- the paste's process window (texts of SolderPastes) ----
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

    // ---- analysis results [stored channel] ----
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
    QString levelness;          // g_strLevelness: written by the report only

    // ---- cursor report [cursor: black, green, blue, red] ----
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

    // ---- temperature difference and time compensation ----
    std::array<float, kMaxSamples> deltaT{}; // g_fDeltaT
    int deltaTFrom = 0;                      // g_nDeltaTFrom (included)
    int deltaTTo = 0;                        // g_nDeltaTTo (excluded)
    std::array<int, kChannels> timeShift{};  // g_nTimeShift [stored channel], samples
    int maxTimeShift = 0;                    // g_nMaxTimeShift

    // ---- annotations ----
    std::array<std::array<QString, kAnnotFields>, kAnnotSlots> annotations; // g_strAnnotations

    // ---- set-point simulation ----
    SampleGrid<int> simSamples;                     // g_nSimSamples: whole degrees
    ZoneTexts simSetPoint;                          // g_strSimSetPoint
    ZoneTexts simSetPointOld;                       // g_strSimSetPointOld
    QString simTCLocation;                          // g_strSimTCLocation
    ChannelTexts simShow;                           // g_strSimShow
    std::array<QRgb, kChannels> simChannelColour{}; // g_crSimChannel
    std::array<int, kChannels> simTimeShift{};      // g_nSimTimeShift
    int simChannelCount = 0;                        // g_nSimChannelCount
    int simSampleCount = 0;                         // g_nSimSampleCount
    float simPxPerSample = 0.f;                     // g_fSimPxPerSample
    std::array<int, kMarkerSlots> markerPos{};      // g_nMarkerPos: page px, 5000 = no zone
    std::array<int, kMarkerSlots> zoneEndSample{};  // g_nZoneEndSample
    std::array<int, kMarkerSlots> zoneEdgeSample{}; // g_nZoneEdgeSample

    // ---- background curve, the part all pages share (the rest: BackgroundCurve) ----
    int bgSampleCount = 0;     // g_nBgSampleCount
    float bgPxPerSample = 0.f; // g_fBgPxPerSample

    // ---- chart geometry and scales of the page (design units) ----
    // The plot rectangle is the page's (a zoom changes it); the scales are
    // its ChartGeometry's, never kept here.
    int plotLeft = 0;   // g_nPlotLeft
    int plotBottom = 0; // g_nPlotBottom
    int plotWidth = 0;  // g_nPlotWidth
    int plotHeight = 0; // g_nPlotHeight
    QString chartSize;  // g_strChartSize: "close" normal, "open" enlarged

    // ---- mouse on the chart (the drag of its statics is the page's view state) ----
    QPoint mouse;          // g_ptMouse: last mouse position on the page (page px)
    QPoint zoomStart;      // g_ptZoomStart
    bool zoomDrag = false; // g_bZoomDrag

    // The physical input of stored channel k over tcLocation (kNoInput when none).
    int inputOf(int k) const;
    // Stored channel k has an input whose show flag is "-1".
    bool isShown(int k) const;

    // A chart page object is being constructed: report mode 0.
    void onPageConstructed();
    // A chart page starts: option start values ("0" time compensation,
    // "0" difference curve, "0" highlight, "1" annotations, "0" zones,
    // "0" limits), the normal plot rectangle, chart size "close", the
    // zoom press cleared, every show flag "0".
    void resetForPageStart();
    // Puts the normal ("close") or enlarged ("open") plot rectangle.
    void setChartSize(const QString &size);

    // Every field, the sample grids element by element (floats as numbers:
    // a state holding a sample that is not a number is unequal to itself).
    bool operator==(const RunState &) const = default;
};

// The longest sample period the logger records, seconds.
inline constexpr float kMaxSamplePeriodSec = 60.f;

// The run's sample period lies in (0, kMaxSamplePeriodSec]: only then are
// times and the time axis drawn from it; any other period shows the run
// without a time axis, and the figures counted in seconds stay blank.
inline bool periodUsable(float seconds)
{
    return seconds > 0.f && seconds <= kMaxSamplePeriodSec;
}
inline bool periodUsable(const RunState &state)
{
    return periodUsable(state.samplePeriodSec);
}

// The one run state of the program.
RunState &runState();

} // namespace viewer
