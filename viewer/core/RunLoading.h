#pragma once
// Bringing a stored run into the run state: the header of its RunData row,
// the run sample text decoded into the sample grids, the logger's sensor
// correction of the shown channels, the calibrator recognition and snap, and
// the purge of runs whose download broke off before the samples were stored.
//
// The run-open chain of the chart page calls, in this order:
//   productId = runProductId(runId)            (RunContext.h)
//   loadChannelSettings(state, productId)      (show flags must be current:
//                                               only shown channels are corrected)
//   loadRunHeader(state, runId, page, lamp)    (header, decode, correction, snap)
//   ... legend, annotations, loadRecipe(...), analysis, repaint.
// purgeEmptyRuns() runs once when a chart page starts, before its product
// list is filled.
//
// Messages go through msg:: with `parent` as their parent.

#include "logger/runformat/RunFormat.h"
#include "viewer/core/RunState.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

class QObject;

namespace viewer {

// Column position of the run sample text in RunData ("Run Data").
using runformat::kRunDataColumn;

// What a decoding found in a sample text.
enum class Decoded {
    Samples,    // the run's whole samples are in the grids
    Oversized,  // more than the grids hold (n > 16 or N > 18000): no samples
    Unreadable, // no sample to read: no stored channel (n <= 0), not one whole
                // sample, or bytes that are no text: no samples
};

// Decodes a run sample text into state.samples.values and state.samples.loaded
// (both zeroed first) with the run format's readers: n =
// runformat::storedChannels(validChannel), N = runformat::wholeSamples
// (an incomplete last sample is dropped), each value runformat::groupValue
// (atof of its five characters / 10, single precision). Sets sampleCount and
// channelCount. A run that is not Decoded::Samples is not decoded at all:
// it leaves no samples. No correction here.
Decoded decodeSampleText(RunState &state, QByteArrayView text);

// The logger's sensor correction, in place on state.samples.values, of every
// stored channel whose input is shown. Inputs 1 to 6 have offset
// rows; other inputs, hidden channels and channels without an input stay
// as decoded. Single precision throughout.
void applySensorCorrection(const RunHeader &header, const ChannelSettings &channels, SampleData &samples);

// A single-channel recording of a temperature calibrator: stored channel 0
// steps from 50 to 100, 100 to 150 or 100 to 200 degrees. Always false when
// validChannel, compared as text, is greater than "1".
bool isCalibratorRun(const RunHeader &header, const SampleData &samples);

// Pulls every sample of stored channel 0 near a check level (50 .. 1350)
// onto that level plus a third of its fraction.
void snapCalibratorSteps(SampleData &samples);

// Called with true before the correction starts and false when it is done;
// the page lights its lamp red and green (repainting at once).
using LampHook = std::function<void(bool correcting)>;

// decodeSampleText, then (lamp red) the correction and, for a calibrator
// run, the snap (lamp green). A run too large for the grids is told to the
// operator (oversizedRunText()) and left with no samples; an unreadable one
// is left with no samples for the caller to tell.
Decoded decodeRunSamples(RunState &state, QByteArrayView text, QObject *parent = nullptr, const LampHook &lamp = {});

enum class LoadOutcome {
    NoId,       // empty run id: nothing happened at all
    Loaded,     // header read, samples decoded and corrected
    Oversized,  // header read; the samples do not fit the grids (told): no samples
    Unreadable, // header read; the samples cannot be read (told, or the read
                // failed and was told): no samples
    NoRun,      // empty table, id not found or a database error: the state holds no run
};

// Loads run `runId`: on its RunData row reads "Sample Period",
// "TotalCounter", "ValidChannel", "TCLocation" and "ChannelNum", each
// cleared first so that a NULL reads as empty (never as the previous run's
// text), empties the analysis results (the analysis after the load fills
// the new run's), sets runId and loadedRunId and samples.periodSec
// (samplePeriodSeconds), and decodes the row's sample text (column 4) with
// decodeRunSamples. Stored bytes that hold no sample to read (NULL, empty,
// a value not held as bytes, not one whole sample, bytes that are no text) are
// told once with unreadableRunText(), naming the run by its stored Date;
// the row stays as it is. Samples whose "TCLocation" gives a stored channel
// no input (masksEveryChannel) are loaded and told once with
// unreadableMaskText(): the channels it places show, the others cannot. An empty RunData shows "表内数据为空". Whenever
// the run cannot be loaded the state is cleared to "no run" (clearRun), so it never mixes the previous run's header or
// samples with the new id; an id that is not found shows no message. The legend layout is the caller's.
LoadOutcome loadRunHeader(RunState &state, const QString &runId, QObject *parent = nullptr, const LampHook &lamp = {});

// The sample period in seconds of a "Sample Period" text in milliseconds:
// atof / 1000 in single precision; 0 when that is not finite (no number
// gives 0 already). A period the logger cannot record is kept as it is
// (periodUsable() tells it).
float samplePeriodSeconds(QStringView samplePeriodMs);

// No run open: runId, loadedRunId, the header texts and the analysis
// results empty, both sample grids zero, sampleCount, channelCount and
// samples.periodSec 0.
void clearRun(RunState &state);

// Deletes every RunData row whose "Run Data" is NULL, as one save (the write
// lock is taken only when there is one). No empty test and no message except
// a database error's; a refused delete removes none and is told once
// (db::refusedSaveText). Returns the number of rows deleted.
int purgeEmptyRuns(QObject *parent = nullptr);

// The refusal of a run that does not fit the grids.
QString oversizedRunText();

// The refusal of a run whose samples cannot be read, named by its date
// text (by its RunID when the date is empty).
QString unreadableRunText(const QString &date, const QString &runId);

// Whether the run's "TCLocation" gives each of its decoded channels an
// input (runformat::inputOfChannel). It cannot be read for a channel when
// it is NULL, empty or no mask, or marks fewer recorded inputs among its
// characters 1 to 16 than the run stores channels. What follows character
// 16 is the mask's filler and is not read.
bool masksEveryChannel(const RunHeader &header);

// The telling of a run whose mask cannot be read, named as
// unreadableRunText() names it.
QString unreadableMaskText(const QString &date, const QString &runId);

} // namespace viewer
