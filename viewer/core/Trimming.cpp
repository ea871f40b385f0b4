/*
 * Turns a mouse position into a cut sample, decides which samples a cut keeps, rebuilds the stored
 * sample text from the decoded values, and writes the shortened run back to its database row.
 * trimRun runs these steps in order: range check, text build, one database save, then a reload of
 * the samples from the new text. A refused cut or an unwritable value is told to the operator and
 * changes nothing.
 */
#include "viewer/core/Trimming.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

#include <cmath>

namespace viewer {

std::optional<int> cutSample(int mouseX, int plotLeft, float pxPerSample, float scaleX)
{
    const float perSample = pxPerSample * scaleX;
    if (!(perSample > 0.f) || !std::isfinite(perSample))
        return std::nullopt;
    // Truncation goes toward zero, so a mouse just left of the plot gives k 0. E.g. mouseX 530,
    // plotLeft 30, scale 1 and 2.5 per sample give d 500 and k 200.
    const float d = std::trunc(float(mouseX) - float(plotLeft) * scaleX);
    const float k = std::trunc(d / perSample);
    // Rejects NaN and values too large for int before the cast.
    if (!(std::fabs(k) < 1e9f))
        return std::nullopt;
    return int(k);
}

std::optional<KeptRange> keptRange(int sampleCount, int k, TrimSide side)
{
    if (k < 0 || k >= sampleCount)
        return std::nullopt;
    // Left also drops the last two samples; e.g. 1000 samples cut Left at 850 keep [850, 998),
    // only 148 samples, so the cut is refused.
    const KeptRange range = side == TrimSide::Right ? KeptRange{0, k} : KeptRange{k, sampleCount - 2};
    if (range.count() < kMinTrimmedSamples)
        return std::nullopt;
    return range;
}

std::optional<QByteArray> buildSampleText(const RunHeader &header, const SampleData &samples, KeptRange range)
{
    const int n = storedChannels(header);
    // The count is widened before multiplying. The loop writes one group per kept sample and
    // stored channel, all channels of a sample before the next sample, moving kGroupChars each
    // time.
    QByteArray text(qsizetype(range.count()) * n * runformat::kGroupChars, Qt::Uninitialized);
    char *out = text.data();
    for (int i = range.first; i < range.end; ++i) {
        for (int j = 0; j < n; ++j, out += runformat::kGroupChars) {
            const auto tenths = runformat::groupTenths(samples.loaded[j][i]);
            // A single value that would not read back exactly drops the whole text.
            if (!tenths)
                return std::nullopt;
            runformat::writeGroup(out, *tenths);
        }
    }
    return text;
}

QString trimRefusedText()
{
    return QStringLiteral("剩余点数<200,不能正常显示,操作取消.");
}

QString unwritableTrimText()
{
    return QStringLiteral("保留的曲线数据中有数值超出存储范围,不能保存,操作取消.");
}

TrimOutcome trimRun(RunState &state, int k, TrimSide side, QObject *parent, const LampHook &lamp)
{
    if (state.header.loadedRunId.isEmpty())
        return TrimOutcome::NoRun;
    const auto range = keptRange(state.samples.count, k, side);
    if (!range) {
        msg::show(parent, trimRefusedText());
        return TrimOutcome::Refused;
    }
    const std::optional<QByteArray> built = buildSampleText(state.header, state.samples, *range);
    if (!built) {
        msg::show(parent, unwritableTrimText());
        return TrimOutcome::Unwritable;
    }
    const QByteArray &text = *built;
    const QString kept = conv::format("%d", range->count());
    // Both columns in one update of the loaded run's row, as one save: kept
    // whole, or the row stays as it was and the refusal is told once.
    db::Save save(parent);
    // A save that cannot start ends here, before any row is touched.
    if (!save.ok()) {
        save.finish();
        return TrimOutcome::Failed;
    }
    db::ScanResult stored;
    {
        // The recordset lives only for the scan, so it is destroyed before the save is finished.
        db::Recordset rs;
        stored = db::firstMatch(
            rs, QStringLiteral("RunData"), "RunID", state.header.loadedRunId,
            [&](db::Recordset &row) {
                row.PutText("TotalCounter", kept);
                row.PutBytes(kRunDataColumn, runformat::storedRunData(text));
                row.Update();
            },
            parent);
    }
    // Only a completed scan that found no row comes here; every other outcome goes on to finish
    // the save.
    if (stored.outcome == db::Outcome::Done && !stored.found()) {
        // Nothing written: the save is undone without a word.
        clearRun(state);
        return TrimOutcome::NotFound;
    }
    if (!save.finish())
        return TrimOutcome::Failed;
    // State changes only after the save is finished, so a failed commit leaves the loaded run as
    // it was.
    state.header.totalCounter = kept;
    decodeRunSamples(state, text, parent, lamp);
    return TrimOutcome::Stored;
}

} // namespace viewer
