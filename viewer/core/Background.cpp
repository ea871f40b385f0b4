#include "viewer/core/Background.h"

#include "viewer/core/AnalysisInput.h"
#include "viewer/core/RunLoading.h"

#include <algorithm>
#include <cmath>

namespace viewer {

BackgroundCurve::BackgroundCurve() : m_samples(std::make_unique<SampleGrid<int>>()) {}

void BackgroundCurve::set(const RunState &state, BackgroundScale &scale, float pxPerSample)
{
    m_set = true;
    for (auto &channel : *m_samples)
        channel.fill(0);
    m_channelCount = storedChannels(state.header);
    scale.bgPxPerSample = pxPerSample;
    scale.bgSampleCount = storedSamples(state.samples);
    m_tcLocation = state.header.tcLocation;
    m_colour = state.channels.channelColour;
    m_show = state.channels.show;
    m_timeShift = state.deltaT.timeShift;
    // A sample that is not a number or infinite is a failed reading: the
    // curve holds the last good value through it (0 before the first), as
    // the run's own curves do.
    for (int l = 0; l < m_channelCount; ++l) {
        float good = 0.f;
        for (int m = 0; m < scale.bgSampleCount; ++m) {
            const float v = state.samples.values[l][m];
            if (std::isfinite(v))
                good = v;
            (*m_samples)[l][m] = wholeOf(good);
        }
    }
}

void BackgroundCurve::clear()
{
    m_set = false;
    for (auto &channel : *m_samples)
        channel.fill(0);
}

int BackgroundCurve::inputOf(int k) const
{
    return runformat::inputOfChannel(m_tcLocation, k);
}

QRect BackgroundCurve::repaintBand(ChartSize size)
{
    const int bottom = size == ChartSize::Open ? 888 : 500;
    const int top = size == ChartSize::Open ? 30 : 20;
    return QRect(QPoint(20, top), QPoint(1250 - 1, bottom - 1));
}

} // namespace viewer
