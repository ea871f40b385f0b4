#include "logger/core/RunDownload.h"

#include "logger/core/LoggerFrame.h"
#include "logger/core/RunImport.h"

#include <algorithm>

namespace {

QByteArray toBytes(const logger::Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

} // namespace

QByteArray RunDownload::selectRunRequest(int slot) { return toBytes(logger::requestSelectRun(slot)); }

QByteArray RunDownload::readBlockRequest(std::uint32_t offset)
{
    return toBytes(logger::requestReadDataAt(offset));
}

QByteArray RunDownload::start(int slot, int samples, int inputs)
{
    m_state = State::AwaitingSize;
    m_failure = Failure::None;
    m_slot = slot;
    m_samples = samples;
    m_inputs = inputs;
    m_total = 0;
    m_resends = 0;
    m_raw.clear();
    return request();
}

QByteArray RunDownload::onRunSize(std::uint32_t byteCount)
{
    if (m_state != State::AwaitingSize)
        return {};
    if (!logger::runSizeAcceptable(byteCount, m_samples, m_inputs)) {
        m_total = byteCount;
        return fail(Failure::BadSize);
    }
    m_total = byteCount;
    m_raw.clear();
    m_raw.reserve(qsizetype(byteCount));
    m_resends = 0;
    m_state = State::AwaitingBlock;
    return request();
}

QByteArray RunDownload::onBlock(bool checksumOk, const QByteArray &data)
{
    if (m_state != State::AwaitingBlock)
        return {};
    if (!checksumOk || data.size() != expectedBlockLength())
        return resend(Failure::BadBlocks);
    m_raw.append(data);
    m_resends = 0;
    if (std::uint32_t(m_raw.size()) >= m_total) {
        m_state = State::Complete;
        return {};
    }
    return request();
}

QByteArray RunDownload::onTimeout()
{
    if (!active())
        return {};
    return resend(Failure::NoAnswer);
}

void RunDownload::abandon()
{
    m_state = State::Idle;
}

int RunDownload::expectedBlockLength() const
{
    if (m_state != State::AwaitingBlock)
        return 0;
    return int(std::min<std::uint32_t>(std::uint32_t(logger::kBlockSize), m_total - std::uint32_t(m_raw.size())));
}

int RunDownload::percent() const
{
    if (m_total == 0)
        return 0;
    return int(std::uint64_t(m_raw.size()) * 100u / m_total);
}

QByteArray RunDownload::request() const
{
    if (m_state == State::AwaitingSize)
        return selectRunRequest(m_slot);
    // Blocks are read in order, so the next offset is the count received.
    return readBlockRequest(std::uint32_t(m_raw.size()));
}

QByteArray RunDownload::resend(Failure ifExhausted)
{
    if (m_resends >= m_maxResends)
        return fail(ifExhausted);
    ++m_resends;
    return request();
}

QByteArray RunDownload::fail(Failure f)
{
    m_state = State::Failed;
    m_failure = f;
    m_raw.clear();
    return {};
}
