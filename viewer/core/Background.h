#pragma once
// The background curve of one chart page: a copy of the open run's curves,
// in whole degrees, kept so that they stay drawn behind any run opened later
// until the page clears them. Each page owns one (its sample grid is
// allocated once, with the page); only the sample count and the x units per
// sample live in the shared run state (bgSampleCount, bgPxPerSample).
//
// Menu wiring of the page:
//   32780 "设置为背景曲线": background.set(state, state.background, g.pxPerSample), enabled when canSet();
//   32781 "清除背景":       background.clear(),    enabled when isSet();
// then repaint repaintBand(state.plot.chartSize) (design units, to be scaled).

#include "viewer/core/RunState.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>

namespace viewer {

class BackgroundCurve {
public:
    BackgroundCurve();

    bool canSet() const { return !m_set; } // m_bCanSetBackground
    bool isSet() const { return m_set; }   // m_bBackgroundSet

    // Captures the open run: its stored channels' samples truncated toward
    // zero, the channel count, the mask, and the 16 colours, show flags and
    // time shifts; state.background.bgSampleCount = sampleCount and state.background.bgPxPerSample
    // = pxPerSample, the chart geometry's scale it was captured at.
    void set(const RunState &state, BackgroundScale &scale, float pxPerSample);
    // Drops the curve (samples zero); colours, flags, mask and counts stay
    // until the next capture.
    void clear();

    int channelCount() const { return m_channelCount; }                       // m_nBgChannelCount
    int sample(int channel, int i) const { return (*m_samples)[channel][i]; } // m_nBgSamples
    QRgb colour(int input) const { return m_colour[input]; }                  // m_crBgChannel
    bool show(int input) const { return m_show[input]; }                      // m_strBgShow
    int timeShift(int channel) const { return m_timeShift[channel]; }         // m_nBgTimeShift
    // The input of background channel k over the captured mask (BgNthShownChannel).
    int inputOf(int k) const;

    // The chart band repainted after set or clear, in design units: x 20 to
    // 1250, y 20 to 500 for the normal chart, 30 to 888 enlarged.
    static QRect repaintBand(ChartSize size);

private:
    bool m_set = false;
    int m_channelCount = 0;
    QString m_tcLocation;
    std::array<QRgb, kChannels> m_colour{};
    std::array<bool, kChannels> m_show{};
    std::array<int, kChannels> m_timeShift{};
    std::unique_ptr<SampleGrid<int>> m_samples;
};

} // namespace viewer
