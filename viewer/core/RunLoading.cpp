#include "viewer/core/RunLoading.h"

#include "logger/runformat/SensorCorrection.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

// Zeroes both grids beyond the first `count` samples of the first
// `channels` channels (what a decode then writes).
void zeroGrids(SampleData &samples, int channels = 0, int count = 0)
{
    for (auto *grid : {&samples.values, &samples.loaded})
        for (int ch = 0; ch < kChannels; ++ch) {
            auto &channel = (*grid)[size_t(ch)];
            std::fill(channel.begin() + (ch < channels ? count : 0), channel.end(), 0.f);
        }
}

// The stored bytes of the recordset's current row's samples; empty when the
// value is NULL, empty or not held as bytes. The driver may still hold the
// same buffer: the sample text is read from it in place
// (runformat::sampleTextIn).
QByteArray readStoredSamples(db::Recordset &rs)
{
    const qint64 size = rs.ActualSize(kRunDataColumn);
    if (size <= 0)
        return {};
    const QVariant chunk = rs.GetChunk(kRunDataColumn, size);
    if (chunk.typeId() != QMetaType::QByteArray)
        return {};
    return chunk.toByteArray();
}

// trunc(|x|) < limit, the whole-degree distance test of the calibrator rules.
bool within(float x, float limit)
{
    return std::trunc(std::fabs(x)) < limit;
}

bool between(float x, float low, float high)
{
    const float d = std::trunc(std::fabs(x));
    return low < d && d < high;
}

// A run in a message: its stored date, or its RunID when the date is empty.
QString storedRunName(const QString &date, const QString &runId)
{
    return date.isEmpty() ? QStringLiteral("RunID ") + runId : date;
}

} // namespace

Decoded decodeSampleText(RunState &state, QByteArrayView text)
{
    state.samples.count = 0;
    state.header.channelCount = 0;
    const int n = runformat::storedChannels(state.header.validChannel);
    const qsizetype count = runformat::wholeSamples(text.size(), n);
    if (n > kChannels || count > kMaxSamples) {
        zeroGrids(state.samples);
        return Decoded::Oversized;
    }
    if (count <= 0 || !runformat::isSampleText(text.first(count * n * runformat::kGroupChars))) {
        zeroGrids(state.samples);
        return Decoded::Unreadable;
    }
    const int samples = int(count);
    zeroGrids(state.samples, n, samples);
    const char *p = text.data();
    for (int r = 0; r < samples; ++r) {
        for (int s = 0; s < n; ++s, p += runformat::kGroupChars) {
            const float v = runformat::groupValue(p);
            state.samples.values[s][r] = v;
            state.samples.loaded[s][r] = v;
        }
    }
    state.samples.count = samples;
    state.header.channelCount = n;
    return Decoded::Samples;
}

void applySensorCorrection(const RunHeader &header, const ChannelSettings &channels, SampleData &samples)
{
    const runformat::SensorCorrection correction; // slopes and intercepts, once per call
    for (int k = 0; k < storedChannels(header); ++k) {
        if (!isShown(header, channels, k))
            continue;
        const int input = header.inputOf(k);
        if (input >= runformat::kCorrectedInputs)
            continue; // no offset row for inputs 7 to 16
        auto &channel = samples.values[k];
        for (int l = 0; l < storedSamples(samples); ++l)
            channel[l] = correction.correct(input, channel[l]);
    }
}

bool isCalibratorRun(const RunHeader &header, const SampleData &samples)
{
    if (header.validChannel > QLatin1String("1"))
        return false;
    const auto &v = samples.values[0];
    const auto step = [&](int i, float from, float to, float low, float high) {
        return within(from - v[i], 3.f) && between(v[i] - v[i + 12], low, high) && within(to - v[i + 12], 3.f)
               && within(v[i - 8] - v[i], 2.f) && within(v[i + 12] - v[i + 18], 2.f);
    };
    for (int i = 8; i + 18 < storedSamples(samples); ++i) {
        if (step(i, 50.f, 100.f, 48.f, 52.f) || step(i, 100.f, 150.f, 48.f, 52.f) || step(i, 100.f, 200.f, 98.f, 102.f))
            return true;
    }
    return false;
}

void snapCalibratorSteps(SampleData &samples)
{
    auto &channel = samples.values[0];
    for (int i = 0; i < storedSamples(samples); ++i)
        channel[i] = runformat::snapToCheckLevel(channel[i]);
}

QString oversizedRunText()
{
    return QStringLiteral("曲线数据超出范围(最多16通道,每通道18000点),不能显示.");
}

QString unreadableRunText(const QString &date, const QString &runId)
{
    return QStringLiteral("%1 的曲线数据无法读取,不能显示.").arg(storedRunName(date, runId));
}

QString unreadableMaskText(const QString &date, const QString &runId)
{
    return QStringLiteral("%1 的通道位置无法读取,没有通道位置的曲线不能显示.").arg(storedRunName(date, runId));
}

bool masksEveryChannel(const RunHeader &header)
{
    for (int k = 0; k < storedChannels(header); ++k)
        if (header.inputOf(k) == runformat::kNoInput)
            return false;
    return true;
}

Decoded decodeRunSamples(RunState &state, QByteArrayView text, QObject *parent, const LampHook &lamp)
{
    const Decoded decoded = decodeSampleText(state, text);
    if (decoded == Decoded::Oversized)
        msg::show(parent, oversizedRunText());
    if (decoded != Decoded::Samples)
        return decoded;
    if (lamp)
        lamp(true);
    applySensorCorrection(state.header, state.channels, state.samples);
    if (isCalibratorRun(state.header, state.samples))
        snapCalibratorSteps(state.samples);
    if (lamp)
        lamp(false);
    return Decoded::Samples;
}

void clearRun(RunState &state)
{
    state.results = AnalysisResults{};
    state.header.runId.clear();
    state.header.loadedRunId.clear();
    state.header.samplePeriodMs.clear();
    state.header.totalCounter.clear();
    state.header.validChannel.clear();
    state.header.tcLocation.clear();
    state.header.channelNum.clear();
    state.samples.periodSec = 0.f;
    zeroGrids(state.samples);
    state.samples.count = 0;
    state.header.channelCount = 0;
}

float samplePeriodSeconds(QStringView samplePeriodMs)
{
    const float seconds = float(conv::asciiToDouble(samplePeriodMs) / 1000.0);
    return std::isfinite(seconds) ? seconds : 0.f;
}

LoadOutcome loadRunHeader(RunState &state, const QString &runId, QObject *parent, const LampHook &lamp)
{
    if (runId.isEmpty())
        return LoadOutcome::NoId;
    // No channel keeps the previous run's results; the analysis that
    // follows the load fills the new run's.
    state.results = AnalysisResults{};
    // A NULL column reads as empty: nothing of the previous run stays.
    for (QString *field : {&state.header.samplePeriodMs, &state.header.totalCounter, &state.header.validChannel,
                           &state.header.tcLocation, &state.header.channelNum})
        field->clear();
    QString date;
    db::Recordset rs;
    const db::ScanResult header = db::firstMatch(
        rs, QStringLiteral("RunData"), "RunID", runId,
        [&](db::Recordset &row) {
            date = row.Text("Date");
            row.GetText("Sample Period", state.header.samplePeriodMs);
            row.GetText("TotalCounter", state.header.totalCounter);
            row.GetText("ValidChannel", state.header.validChannel);
            row.GetText("TCLocation", state.header.tcLocation);
            row.GetText("ChannelNum", state.header.channelNum);
        },
        parent);
    if (header.outcome != db::Outcome::Done || !header.found()) {
        clearRun(state);
        return LoadOutcome::NoRun;
    }
    state.header.runId = runId;
    state.header.loadedRunId = runId;
    state.samples.periodSec = samplePeriodSeconds(state.header.samplePeriodMs);
    // The scan stopped on the run's row.
    QByteArray stored;
    const db::Outcome read = db::block(parent, [&] { stored = readStoredSamples(rs); });
    switch (decodeRunSamples(state, runformat::sampleTextIn(stored), parent, lamp)) {
    case Decoded::Samples:
        // The channels the mask places are shown; the others cannot be.
        if (!masksEveryChannel(state.header))
            msg::show(parent, unreadableMaskText(date, runId));
        return LoadOutcome::Loaded;
    case Decoded::Oversized:
        return LoadOutcome::Oversized;
    case Decoded::Unreadable:
        break;
    }
    // A read the database refused has been told already.
    if (read == db::Outcome::Done)
        msg::show(parent, unreadableRunText(date, runId));
    return LoadOutcome::Unreadable;
}

int purgeEmptyRuns(QObject *parent)
{
    // The operator saved nothing: a refusal says that the runs were not removed.
    const QString notRemoved = QStringLiteral("没有删除无采样数据的曲线记录。");
    // Most starts find none: only then is the write lock taken.
    bool any = false;
    {
        const db::ReadStep reads(parent, notRemoved);
        db::eachNull(
            QStringLiteral("RunData"), "Run Data", [&](db::Recordset &) { any = true; }, parent, db::EmptyTest::Skip);
    }
    if (!any)
        return 0;
    int deleted = 0;
    db::Save save(parent);
    save.setNotSavedText(notRemoved);
    if (save.ok())
        db::eachNull(
            QStringLiteral("RunData"), "Run Data",
            [&](db::Recordset &row) {
                row.Delete();
                ++deleted;
            },
            parent, db::EmptyTest::Skip);
    return save.finish() ? deleted : 0;
}

} // namespace viewer
