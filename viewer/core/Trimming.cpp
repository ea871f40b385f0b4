#include "viewer/core/Trimming.h"

#include "viewer/core/RunRow.h"

#include "shell/core/MessageBox.h"
#include "shell/db/DbOperation.h"
#include "shell/db/Recordset.h"
#include "shell/db/TextConv.h"

#include <cmath>

namespace viewer {

namespace {

// "%05d" of v, the quick way for the values five digits hold.
void appendTenths(QByteArray &text, long v)
{
    if (v < 0 || v > 99999) {
        text.append(conv::format("%05ld", v).toLatin1());
        return;
    }
    char digits[5];
    for (int i = 4; i >= 0; --i, v /= 10)
        digits[i] = char('0' + v % 10);
    text.append(digits, 5);
}

} // namespace

std::optional<int> cutSample(int mouseX, int plotLeft, float pxPerSample, float scaleX)
{
    const float perSample = pxPerSample * scaleX;
    if (!(perSample > 0.f) || !std::isfinite(perSample))
        return std::nullopt;
    const float d = std::trunc(float(mouseX) - float(plotLeft) * scaleX);
    const float k = std::trunc(d / perSample);
    if (!(std::fabs(k) < 1e9f))
        return std::nullopt;
    return int(k);
}

std::optional<KeptRange> keptRange(int sampleCount, int k, TrimSide side)
{
    if (k < 0 || k >= sampleCount)
        return std::nullopt;
    const KeptRange range = side == TrimSide::Right ? KeptRange{0, k} : KeptRange{k, sampleCount - 2};
    if (range.count() < kMinTrimmedSamples)
        return std::nullopt;
    return range;
}

QByteArray buildSampleText(const RunState &state, KeptRange range)
{
    QByteArray text;
    text.reserve(qsizetype(range.count()) * state.channelCount * 5 + 1);
    for (int i = range.first; i < range.end; ++i)
        for (int j = 0; j < state.channelCount; ++j)
            appendTenths(text, std::lround(double(state.samplesLoaded[j][i]) * 10.0));
    return text;
}

QString trimRefusedText() { return QStringLiteral("剩余点数<200,不能正常显示,操作取消."); }

TrimOutcome trimRun(RunState &state, int k, TrimSide side, QObject *parent, const LampHook &lamp)
{
    if (state.loadedRunId.isEmpty())
        return TrimOutcome::NoRun;
    const auto range = keptRange(state.sampleCount, k, side);
    if (!range) {
        msg::show(parent, trimRefusedText());
        return TrimOutcome::Refused;
    }
    const QByteArray text = buildSampleText(state, *range);
    const QString kept = conv::format("%d", range->count());
    bool found = false;
    const auto outcome = db::atomicBlock(parent, [&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM RunData"));
        db::stopIfEmpty(rs, parent);
        found = findRun(rs, state.loadedRunId);
        if (!found)
            return;
        rs.PutText("TotalCounter", kept);
        rs.PutBytes(kRunDataColumn, text + QByteArray(1, '\0'));
        rs.Update();
    });
    if (outcome != db::Outcome::Done)
        return TrimOutcome::Failed;
    if (!found) {
        clearRun(state);
        return TrimOutcome::NotFound;
    }
    state.totalCounter = kept;
    decodeRunSamples(state, text, parent, lamp);
    return TrimOutcome::Stored;
}

} // namespace viewer
