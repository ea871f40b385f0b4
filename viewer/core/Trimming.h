#pragma once
// Trimming: cutting the loaded run at the mouse position, keeping the part
// left or right of the cut, and storing the shortened run back into its
// RunData row. The stored text is rebuilt from the samples as decoded
// (state.samples.loaded), never from the corrected ones, with the run
// format's writer, so each kept value is written back exactly as it was
// read; a kept value the stored format cannot hold refuses the trim.
//
// The chart page's "删除鼠标右侧曲线 |->" and "<-| 删除鼠标左侧曲线" do
//   if (auto k = cutSample(state.mouse.x(), state.plot.plotLeft, geometry.pxPerSample, scaleX))
//       trimRun(state, *k, TrimSide::Right, this, lamp);   // or TrimSide::Left
//   else msg::show(this, trimRefusedText());
// and repaint the page.

#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QObject;

namespace viewer {

// A trimmed run keeps at least this many samples per channel.
inline constexpr int kMinTrimmedSamples = 200;

enum class TrimSide {
    Right, // delete right of the cut: keep samples 0 .. k - 1
    Left,  // delete left of the cut: keep samples k .. sampleCount - 3 (the last two go too)
};

// The sample index under page x `mouseX`: d = trunc(mouseX - plotLeft x
// scaleX), k = trunc(d / (pxPerSample x scaleX)). Empty when the scales are
// not set (no chart painted yet). k may lie outside the run.
std::optional<int> cutSample(int mouseX, int plotLeft, float pxPerSample, float scaleX);

// The samples a cut keeps, [first, end).
struct KeptRange {
    int first = 0;
    int end = 0;
    int count() const { return end - first; }
};

// The kept range of a cut at k in a run of `sampleCount` samples, or empty
// when the cut is refused: k outside the run (k < 0 or k >= sampleCount),
// or fewer than kMinTrimmedSamples samples would be kept.
std::optional<KeptRange> keptRange(int sampleCount, int k, TrimSide side);

// The run sample text of the kept samples: for each sample, for each stored
// channel, the group runformat::groupTenths gives for samplesLoaded. No
// terminating zero. Empty when a kept value cannot be written so that it
// reads back as exactly itself (not finite, beyond the five characters, not
// a whole number of tenths).
std::optional<QByteArray> buildSampleText(const RunHeader &header, const SampleData &samples, KeptRange range);

// "剩余点数<200,不能正常显示,操作取消."
QString trimRefusedText();
// The refusal of a trim that keeps a value the stored format cannot hold.
QString unwritableTrimText();

enum class TrimOutcome {
    NoRun,      // no run loaded: nothing happened
    Refused,    // cut refused (told to the operator): nothing changed
    Unwritable, // a kept value cannot be stored (told): nothing written or changed
    Failed,     // empty table or database error (told): nothing changed
    NotFound,   // the loaded run's row is gone: nothing written, the state holds no run
    Stored,     // TotalCounter and Run Data written, samples reloaded
};

// Cuts the loaded run (state.header.loadedRunId, whatever state.header.runId says) at k.
// When every kept value can be written (buildSampleText), writes TotalCounter ("%d" of the kept count) and Run Data
// (the new text with its terminating zero) of that run's row in one transaction, sets state.header.totalCounter and
// decodes the stored text again (correction and snap included).
TrimOutcome trimRun(RunState &state, int k, TrimSide side, QObject *parent = nullptr, const LampHook &lamp = {});

} // namespace viewer
