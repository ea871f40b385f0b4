// The serial line from the logger's side: any bytes, cut into any pieces,
// through the reply recognisers of the four logger dialogs (run list,
// sampling plan, logger check, calibration), the decoders of what they
// recognise (the run directory and the rows the list makes of it, the plan,
// the clock, the battery, the thermocouple test, the live sample), and a run
// download driven by the same bytes with time-outs, quiet spells and a lost
// port between them. Each reply must be a whole frame of the stream; each
// request the download sends a whole frame; its share stays within 0 to 100
// and its byte count within the logger's, and a finished run is exactly the
// byte count the logger gave.
//
// Input: flags, slot, samples (u32), inputs, the run list's block length
// (u16), the resend limit, the slot's directory entry (12 bytes, with flag
// bit 4), then events: a byte below 0x80 is a piece of (byte & 0x3F) + 1
// bytes of the line, bit 6 saying that more bytes had arrived behind it;
// 0x80 + 4k + 0 a time-out, + 1 a quiet spell, + 2 a piece of (next byte) + 1
// bytes, + 3 a lost port.

#include "FuzzInput.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"

#include <algorithm>
#include <vector>

using namespace logger;

namespace {

// A recogniser as a dialog keeps it, with the replies it waits for.
struct Receiver {
    ReplyRecogniser rx;
    std::vector<ReplyTest> tests;
    std::size_t capacity;
};

std::size_t longestFrame(const std::vector<ReplyTest> &tests)
{
    std::size_t longest = kFrameOverhead;
    for (const ReplyTest &t : tests)
        longest = std::max(longest, std::size_t(std::max(t.length, 0)) + kFrameOverhead);
    return longest;
}

// A whole frame: start, command, LEN (when `checkLength`) of `length` data
// bytes, checksum (when `ok`), end.
void checkFrame(ByteView f, std::uint8_t command, std::size_t length, bool checkLength, bool ok)
{
    FUZZ_CHECK(f.size() == length + kFrameOverhead);
    FUZZ_CHECK(f[0] == kFrameStart && f[1] == command && f.back() == kFrameEnd);
    if (checkLength)
        FUZZ_CHECK(std::size_t(f[2]) == length);
    FUZZ_CHECK((checksum(f.first(f.size() - 2)) == f[f.size() - 2]) == ok);
}

void checkDirectory(ByteView data)
{
    const std::vector<RunDirectoryEntry> entries = decodeRunDirectory(data);
    FUZZ_CHECK(entries.size() == std::min<std::size_t>(data.size(), kDirectoryReplyLength) / kDirectoryEntrySize);
    QList<RunListRow> rows;
    for (std::size_t s = 0; s < entries.size(); ++s) {
        const RunDirectoryEntry &e = entries[s];
        FUZZ_CHECK(e.inputs() >= 0 && e.inputs() <= kMaxInputs);
        FUZZ_CHECK(std::uint64_t(e.samplesPerChannel()) * 2u * std::uint64_t(e.inputs()) <= e.byteCount);
        rows.append(makeRow(int(s), e));
        FUZZ_CHECK(rowTexts(rows.back())[4].size() == 16);
    }
    QList<int> order = listOrder(rows);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < int(order.size()); ++i)
        FUZZ_CHECK(order[i] == i);
}

void checkReply(const RecognisedReply &r, const Receiver &rc, const Bytes &line)
{
    const auto test = std::find_if(rc.tests.begin(), rc.tests.end(), [&](const ReplyTest &t) {
        return t.command == r.command && t.length >= 0 && std::size_t(t.length) == r.data.size();
    });
    FUZZ_CHECK(test != rc.tests.end());
    FUZZ_CHECK(r.frameLength == r.data.size() + kFrameOverhead && r.frameLength <= line.size());
    const ByteView frame(line.data() + line.size() - r.frameLength, r.frameLength);
    checkFrame(frame, r.command, r.data.size(), test->checkLength, r.checksumOk);
    FUZZ_CHECK(std::equal(r.data.begin(), r.data.end(), frame.begin() + 3));
    if (r.checksumOk)
        FUZZ_CHECK(rc.rx.count() == 0); // the buffer restarts
    const ByteView d(r.data);
    switch (r.command) {
    case replyCommand(ReadRunDirectory):
        checkDirectory(d);
        break;
    case replyCommand(ReadSamplingPlan):
        SamplingPlan::decode(d);
        break;
    case replyCommand(ReadLoggerClock):
        runDateText(clockFromBytes(d));
        break;
    case replyCommand(ReadBattery): {
        const int bar = batteryBar(d[0]);
        FUZZ_CHECK(bar >= 0 && bar <= 100);
        break;
    }
    case replyCommand(TestThermocouples):
        ThermocoupleTest::decode(d);
        break;
    case LiveSampleFrame:
        LiveSample::decode(d);
        break;
    default:
        break;
    }
}

// The download after each step: what it sends, its share and its byte count.
struct DownloadCheck {
    int slot = 0, samples = 0, inputs = 0; // what the download was started with
    int lastPercent = 0;

    void operator()(const RunDownload &d, const RunDownload::Step &step)
    {
        if (!step.send.isEmpty()) {
            const ByteView f(reinterpret_cast<const std::uint8_t *>(step.send.constData()),
                             std::size_t(step.send.size()));
            FUZZ_CHECK(f.size() >= kFrameOverhead && step.wait == RunDownload::Wait::Reply);
            checkFrame(f, f[1], f.size() - kFrameOverhead, true, true);
            if (f[1] == SelectRun)
                FUZZ_CHECK(f.size() == kFrameOverhead + 1 && f[3] == std::uint8_t(slot));
            else if (f[1] == ReadDataBlock)
                FUZZ_CHECK(f.size() == kFrameOverhead + 4 && u32At(f, 3) == d.receivedBytes()
                           && d.receivedBytes() < d.totalBytes());
            else
                FUZZ_CHECK(f[1] == ReadRunDirectory && f.size() == kFrameOverhead);
        }
        const int percent = d.percent();
        FUZZ_CHECK(percent >= 0 && percent <= 100);
        FUZZ_CHECK(d.expectedBlockLength() >= 0 && d.expectedBlockLength() <= kBlockSize);
        FUZZ_CHECK(d.receivedBytes() <= d.totalBytes() || d.receivedBytes() == 0);
        // What is kept stays within a run's limit, and so does a byte count
        // the download goes on with; a count it refused is kept only to be
        // quoted in the failure text.
        FUZZ_CHECK(d.receivedBytes() <= kMaxRunBytes);
        FUZZ_CHECK(d.totalBytes() <= kMaxRunBytes || d.failure() == RunDownload::Failure::BadSize);
        // Blocks arrive whole and in order: a multiple of the block size, or all of it.
        FUZZ_CHECK(d.receivedBytes() % kBlockSize == 0 || d.receivedBytes() == d.totalBytes());
        switch (d.state()) {
        case RunDownload::State::Complete:
            FUZZ_CHECK(d.failure() == RunDownload::Failure::None);
            FUZZ_CHECK(d.receivedBytes() == d.totalBytes() && percent == 100);
            FUZZ_CHECK(runSizeAcceptable(d.totalBytes(), samples, inputs));
            break;
        case RunDownload::State::Failed:
            FUZZ_CHECK(d.failure() != RunDownload::Failure::None && d.raw().isEmpty());
            FUZZ_CHECK(!d.active() && step.send.isEmpty());
            break;
        default:
            // While it listens, what has arrived only grows.
            FUZZ_CHECK(percent >= lastPercent);
            break;
        }
        lastPercent = percent;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const int slot = in.byte() % 24;
    const int samples = int(in.u32());
    const int inputs = in.byte() % (kMaxInputs + 2);
    const int blockLength = int(in.u16() % 258) - 1;
    const int maxResends = in.byte() % 5;
    QByteArray entry;
    if (flags & 16)
        for (int i = 0; i < kDirectoryEntrySize; ++i)
            entry.append(char(in.byte()));

    // As the dialogs make them: the run list, the sampling plan, the logger check, the calibration.
    std::vector<Receiver> receivers;
    const std::vector<ReplyTest> tests[4] = {runListTests(blockLength), samplingPlanTests(), loggerCheckTests(),
                                             calibrationTests()};
    const std::size_t capacities[4] = {1024, 512, 512, 2400};
    receivers.reserve(4);
    for (int i = 0; i < 4; ++i) {
        receivers.push_back({ReplyRecogniser(tests[i], capacities[i]), tests[i], capacities[i]});
        if (flags & (1u << i))
            for (const ReplyTest &t : tests[i])
                receivers.back().rx.await(t.command);
    }

    RunDownload download(maxResends);
    DownloadCheck check{slot, samples, inputs, 0};
    check(download, download.start(slot, samples, inputs, entry));

    Bytes line; // everything received, in order
    const auto receive = [&](ByteView piece, bool moreOnHand) {
        for (const std::uint8_t b : piece) {
            line.push_back(b);
            for (Receiver &rc : receivers) {
                const std::size_t due = rc.rx.awaitedCount();
                const auto reply = rc.rx.push(b);
                FUZZ_CHECK(rc.rx.count() <= std::max(rc.capacity, longestFrame(rc.tests)));
                FUZZ_CHECK(rc.rx.awaitedCount() <= due);
                if (reply)
                    checkReply(*reply, rc, line);
            }
        }
        check(download, download.onBytes(piece, moreOnHand));
    };

    while (!in.atEnd()) {
        const std::uint8_t op = in.byte();
        Bytes piece;
        bool moreOnHand = false;
        if (op < 0x80) {
            piece.resize(std::size_t(op & 0x3F) + 1);
            moreOnHand = op & 0x40;
        } else if ((op & 3) == 0) {
            check(download, download.onTimeout());
            continue;
        } else if ((op & 3) == 1) {
            check(download, download.onQuiet());
            continue;
        } else if ((op & 3) == 2) {
            piece.resize(std::size_t(in.byte()) + 1);
        } else {
            check(download, download.onPortLost());
            for (Receiver &rc : receivers)
                rc.rx.reset();
            continue;
        }
        for (std::uint8_t &b : piece)
            b = in.byte();
        receive(piece, moreOnHand);
    }

    // The directory decoder on the whole line as well, whatever its length.
    checkDirectory(ByteView(line));
    return 0;
}
