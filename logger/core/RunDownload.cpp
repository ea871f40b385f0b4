#include "logger/core/RunDownload.h"

#include "logger/core/LoggerDialogValues.h"
#include "logger/core/RunImport.h"

#include <algorithm>

namespace logger {

namespace {

QByteArray toBytes(const logger::Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

} // namespace

QByteArray RunDownload::selectRunRequest(int slot)
{
    return toBytes(logger::requestSelectRun(slot));
}

QByteArray RunDownload::readBlockRequest(std::uint32_t offset)
{
    return toBytes(logger::requestReadDataAt(offset));
}

RunDownload::Step RunDownload::start(int slot, int samples, int inputs, const QByteArray &entry)
{
    m_entry = entry.size() == logger::kDirectoryEntrySize ? entry : QByteArray();
    m_state = m_entry.isEmpty() ? State::AwaitingSize : State::AwaitingEntry;
    m_failure = Failure::None;
    m_slot = slot;
    m_samples = samples;
    m_inputs = inputs;
    m_total = 0;
    m_resends = 0;
    m_confirming = false;
    m_raw.clear();
    return ask();
}

RunDownload::Step RunDownload::onBytes(const QByteArray &bytes, bool moreOnHand)
{
    return onBytes(
        logger::ByteView(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())),
        moreOnHand);
}

RunDownload::Step RunDownload::onBytes(logger::ByteView bytes, bool moreOnHand)
{
    if (bytes.empty())
        return {};
    switch (m_state) {
    case State::Resyncing:
        return resync(bytes, moreOnHand);
    case State::Verifying:
        return fail(Failure::OutOfStep); // an answer to no request: a reply was taken for the wrong one
    case State::AwaitingEntry:
    case State::AwaitingSize:
    case State::AwaitingBlock:
        break;
    default:
        return {};
    }

    const std::uint8_t sizeReply = logger::replyCommand(logger::SelectRun);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        m_frame.push_back(bytes[i]);
        // Where a block is due, a byte count reply is a marker's that came
        // late: passed over when it is exactly the marker's reply.
        if (m_state == State::AwaitingBlock && m_frame.size() >= 2 && m_frame[1] == sizeReply) {
            const QByteArray expected = marker();
            if (m_frame.size() < std::size_t(expected.size()))
                continue;
            if (QByteArray(reinterpret_cast<const char *>(m_frame.data()), qsizetype(m_frame.size())) != expected)
                return fail(Failure::OutOfStep);
            m_frame.clear();
            continue;
        }
        if (m_frame.size() < frameLength())
            continue;
        Step next = judgeFrame();
        if (m_state == State::Failed || m_state == State::Resyncing)
            return next; // anything behind is dropped
        // Bytes behind the reply arrived before the next request went out:
        // they answer nothing of ours (a doubled or stale reply). The reply
        // was the first after the request and counts; the line is brought
        // back in step before the next request, and the rest is dropped.
        if (i + 1 < bytes.size() || moreOnHand) {
            if (m_state == State::Verifying)
                return fail(Failure::OutOfStep);
            return startResync();
        }
        return next;
    }
    return {};
}

RunDownload::Step RunDownload::resync(logger::ByteView bytes, bool moreOnHand)
{
    constexpr std::size_t markerLength = std::size_t(logger::kSelectRunReplyLength) + logger::kFrameOverhead;
    const QByteArray expected = m_resume == State::AwaitingBlock ? marker() : QByteArray();
    bool matched = false;
    for (const std::uint8_t b : bytes) {
        m_frame.push_back(b);
        if (m_frame.size() > markerLength)
            m_frame.erase(m_frame.begin());
        if (m_frame.size() < markerLength) {
            matched = false;
            continue;
        }
        const QByteArray tail(reinterpret_cast<const char *>(m_frame.data()), qsizetype(m_frame.size()));
        if (!expected.isEmpty()) {
            matched = tail == expected;
        } else {
            // The byte count is not known yet: any well-formed byte count reply.
            matched = logger::checkFrame(m_frame, logger::replyCommand(logger::SelectRun)) == logger::FrameCheck::Good;
        }
    }
    // The marker's reply must be the last thing on the line; anything behind
    // it keeps the line out of step until its time-out asks again.
    if (!matched || moreOnHand)
        return {};
    m_state = m_resume;
    if (m_state == State::AwaitingSize)
        return judgeFrame(); // the marker's reply is the byte count asked for
    m_frame.clear();
    return ask();
}

RunDownload::Step RunDownload::startResync(Failure ifExhausted)
{
    if (m_resends >= m_maxResends)
        return fail(ifExhausted);
    ++m_resends;
    m_resume = m_state;
    m_state = State::Resyncing;
    m_frame.clear();
    return {selectRunRequest(m_slot), Wait::Reply};
}

QByteArray RunDownload::marker() const
{
    logger::Bytes count(4);
    for (int i = 0; i < 4; ++i)
        count[std::size_t(i)] = std::uint8_t(m_total >> (8 * i));
    return toBytes(logger::buildFrame(logger::replyCommand(logger::SelectRun), count));
}

RunDownload::Step RunDownload::judgeFrame()
{
    const std::size_t f = m_frame.size();
    const std::uint8_t *b = m_frame.data();
    const bool size = m_state == State::AwaitingSize;
    const bool directory = m_state == State::AwaitingEntry;
    const std::uint8_t command = logger::replyCommand(directory ? logger::ReadRunDirectory
                                                      : size    ? logger::SelectRun
                                                                : logger::ReadDataBlock);
    // The block reply is recognised without its LEN byte, the others with it.
    const logger::FrameCheck check = logger::checkFrame(m_frame, command, size || directory);
    if (check == logger::FrameCheck::NotFramed)
        return startResync(); // noise, or a reply of another shape: nothing of it counts
    if (check == logger::FrameCheck::BadChecksum)
        return askAgain(Failure::BadBlocks);

    const logger::ByteView data(b + 3, f - 5);
    if (directory) {
        const std::size_t at = std::size_t(m_slot) * logger::kDirectoryEntrySize;
        if (m_slot < 0 || at + logger::kDirectoryEntrySize > data.size()
            || !std::equal(m_entry.begin(), m_entry.end(), data.begin() + qsizetype(at),
                           [](char a, std::uint8_t c) { return std::uint8_t(a) == c; }))
            return fail(Failure::Changed);
        m_resends = 0;
        m_state = State::AwaitingSize;
        return ask();
    }
    if (size) {
        m_total = logger::u32At(data, 0);
        if (!logger::runSizeAcceptable(m_total, m_samples, m_inputs))
            return fail(Failure::BadSize);
        m_raw.reserve(qsizetype(m_total));
        m_resends = 0;
        m_state = State::AwaitingBlock;
        return ask();
    }
    // A reply the same as the block before may be that reply sent twice, the
    // copy arriving after the next request went out. Once the line is back in
    // step the block is asked for again, and what then comes is the block.
    const std::size_t n = data.size();
    const bool asBefore =
        m_raw.size() >= qsizetype(n)
        && std::equal(data.begin(), data.end(),
                      reinterpret_cast<const std::uint8_t *>(m_raw.constData()) + m_raw.size() - qsizetype(n));
    if (asBefore && !m_confirming) {
        m_confirming = true;
        return startResync();
    }
    m_confirming = false;
    m_raw.append(reinterpret_cast<const char *>(data.data()), qsizetype(n));
    m_resends = 0;
    m_frame.clear();
    if (receivedBytes() < m_total)
        return ask();
    m_state = State::Verifying;
    return {{}, Wait::Quiet};
}

RunDownload::Step RunDownload::onTimeout()
{
    if (m_state == State::Resyncing) {
        // The marker went unanswered: ask again.
        if (m_resends >= m_maxResends)
            return fail(Failure::NoAnswer);
        ++m_resends;
        return {selectRunRequest(m_slot), Wait::Reply};
    }
    if (!awaiting())
        return {};
    return startResync(Failure::NoAnswer);
}

RunDownload::Step RunDownload::onQuiet()
{
    if (m_state != State::Verifying)
        return {};
    if (receivedBytes() != m_total)
        return fail(Failure::OutOfStep);
    m_state = State::Complete;
    return {{}, Wait::None};
}

RunDownload::Step RunDownload::onPortLost()
{
    if (!active())
        return {};
    return fail(Failure::PortLost);
}

void RunDownload::abandon()
{
    m_state = State::Idle;
    m_frame.clear();
    m_raw.clear();
}

int RunDownload::expectedBlockLength() const
{
    const bool block =
        m_state == State::AwaitingBlock || (m_state == State::Resyncing && m_resume == State::AwaitingBlock);
    if (!block)
        return 0;
    return int(std::min<std::uint32_t>(std::uint32_t(logger::kBlockSize), m_total - receivedBytes()));
}

std::size_t RunDownload::frameLength() const
{
    if (m_state == State::AwaitingEntry)
        return std::size_t(logger::kDirectoryReplyLength) + logger::kFrameOverhead;
    if (m_state == State::AwaitingSize)
        return std::size_t(logger::kSelectRunReplyLength) + logger::kFrameOverhead;
    return std::size_t(expectedBlockLength()) + logger::kFrameOverhead;
}

int RunDownload::percent() const
{
    if (m_total == 0)
        return 0;
    return int(std::uint64_t(receivedBytes()) * 100u / m_total);
}

QByteArray RunDownload::request() const
{
    if (m_state == State::AwaitingEntry)
        return toBytes(logger::requestReadRunDirectory());
    if (m_state == State::AwaitingSize)
        return selectRunRequest(m_slot);
    // Blocks are read in order, so the next offset is the count received.
    return readBlockRequest(receivedBytes());
}

RunDownload::Step RunDownload::ask()
{
    m_frame.clear();
    return {request(), Wait::Reply};
}

RunDownload::Step RunDownload::askAgain(Failure ifExhausted)
{
    if (m_resends >= m_maxResends)
        return fail(ifExhausted);
    ++m_resends;
    return ask();
}

RunDownload::Step RunDownload::fail(Failure f)
{
    m_state = State::Failed;
    m_failure = f;
    m_raw.clear();
    m_frame.clear();
    return {{}, Wait::None};
}

QString RunDownload::failureText(Failure f, std::uint32_t byteCount)
{
    const QString notStored = QStringLiteral("数据导入失败,没有保存数据。");
    const QString stays = QStringLiteral("\n这组数据仍在记录仪中,可以重新导入。");
    switch (f) {
    case Failure::NoAnswer:
        return QStringLiteral("记录仪没有应答,") + notStored + stays;
    case Failure::BadBlocks:
        return QStringLiteral("数据多次校验出错,") + notStored + stays;
    case Failure::BadSize:
        return QStringLiteral("记录仪报告的数据长度(%1字节)与这组数据的采样点数和通道数不符,"
                              "不能导入,没有保存数据。")
                   .arg(byteCount)
               + stays;
    case Failure::Changed:
        return QStringLiteral("记录仪中的这组数据已经改变(已被删除,或换了记录仪),请刷新清单后重新导入,"
                              "没有保存数据。");
    case Failure::OutOfStep:
        return QStringLiteral("记录仪的应答与请求不符(重复或过时的应答),") + notStored + stays;
    case Failure::PortLost:
        return logger::portLostReason() + QStringLiteral(",") + notStored + stays;
    case Failure::None:
        break;
    }
    // The run arrived whole and was not stored: the words the store's
    // refusal says after the cause's sentence (storeRun's save).
    return notStored + stays;
}

QString RunDownload::abandonedText()
{
    return QStringLiteral("数据导入已中止,没有保存数据。\n这组数据仍在记录仪中,可以重新导入。");
}

} // namespace logger
