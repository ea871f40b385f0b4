// The chart page's legend: the channel swatches and the show-all box.
// Members of CProfilerViewerPage1, apart from its frame
// (ProfilerViewerPage1.cpp).
#include "viewer/ProfilerViewerPage1.h"

#include "controls/MyList.h"
#include "controls/MyStatic.h"
#include "shell/SaveAtOnce.h"
#include "shell/db/ReadStep.h"
#include "viewer/MyColour.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/RunLoading.h"

#include <QCheckBox>

using namespace viewer;

// ---- legend ----

void CProfilerViewerPage1::applyLegend()
{
    for (int i = 0; i < kChannels; ++i) {
        const Swatch &sw = m_legend[i];
        CMyStatic *w = m_controls.swatches[size_t(i)];
        w->setGeometry(device(swatchRect(sw, i)));
        w->SetBackColour(QColor::fromRgb(sw.colour));
        w->setEnabled(sw.enabled);
        w->setVisible(sw.visible);
        w->update();
    }
}

void CProfilerViewerPage1::LoadChannelSettings(const QString &productId)
{
    const SmallSwatches small = viewer::loadChannelSettings(m_state->channels, productId, this);
    placeChannelSettings(m_legend, m_state->channels, small);
    for (int i = 0; i < kChannels; ++i)
        m_controls.cursors.table->SetItemTextColour(i, QColor::fromRgb(m_state->channels.channelColour[i]));
    applyLegend();
    InvalidateChart();
}

void CProfilerViewerPage1::LayoutLegend()
{
    viewer::layoutLegend(m_legend, m_state->header.tcLocation);
    applyLegend();
}

void CProfilerViewerPage1::SyncShowAllBox(const QString &productId)
{
    if (const std::optional<bool> on = showAllBoxState(productId, m_state->header.tcLocation, this))
        m_controls.showAll->setChecked(*on);
}

void CProfilerViewerPage1::refreshAfterLegendChange()
{
    // A channel shown now is corrected like every other shown channel,
    // whatever was shown when the run was opened.
    recorrectSamples(m_state->header, m_state->channels, m_state->samples);
    if (m_state->options.reportMode == ReportMode::TestResults)
        viewer::analyseProfile(*m_state, m_state->results);
    // The figures follow the samples as corrected now.
    InvalidateChart(legendBand(m_state->plot.chartSize));
}

void CProfilerViewerPage1::OnShowAllChannels()
{
    // Without an open run there is no product whose channels it would show:
    // the box stays as it was, and nothing is read or stored.
    if (m_state->header.runId.isEmpty()) {
        m_controls.showAll->setChecked(!m_controls.showAll->isChecked());
        return;
    }
    const QString product = readRunProduct();
    // Refused, nothing was stored: the box and the legend show what is.
    if (m_controls.showAll->isChecked()
        && !saveatonce::checkBox(m_controls.showAll, [&](bool) { return showAllChannels(product, this); }))
        return;
    {
        const db::ReadStep step(this);
        LoadChannelSettings(product);
        LayoutLegend();
    }
    refreshAfterLegendChange();
}

QString CProfilerViewerPage1::readRunProduct()
{
    const db::ReadStep step(this);
    return viewer::runProductId(m_state->header.runId, this);
}

void CProfilerViewerPage1::OnChannelSwatch(int n)
{
    if (n < 1 || n > kChannels)
        return;
    m_view.zoomed = true;
    // The popup changes the product's channel settings, never the run's
    // product: one read serves before and after it.
    const QString product = readRunProduct();
    {
        CMyColour popup;
        popup.m_nChannel = n;
        popup.m_strProductID = product;
        if (m_dialogs.runColourPopup)
            m_dialogs.runColourPopup(popup);
        else
            popup.exec();
        // Every save of the popup refused: nothing was stored, the legend
        // shows what is, and the rows are not read again.
        if (!popup.stored())
            return;
    }
    {
        const db::ReadStep step(this);
        LoadChannelSettings(product);
        LayoutLegend();
        SyncShowAllBox(product);
    }
    refreshAfterLegendChange();
}
