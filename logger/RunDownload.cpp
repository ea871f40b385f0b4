/*
 * Steps through downloading one stored run from the logger. start, onRunSize, onBlock and
 * onTimeout each return the next request frame to send, or an empty array when there is nothing to
 * send. The run is first selected by slot and its byte count is checked. It is then read in blocks
 * of at most kBlock bytes, in order. A bad or missing reply sends the same request again, up to
 * m_maxResends times in a row, after which the download ends in Failed with the reason.
 */
#include "logger/RunDownload.h"

#include "logger/RunImport.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBlock = 224;

// TEMPORARY: replaced by the shared frame builders.
QByteArray frame(std::uint8_t cmd, const QByteArray &data)
{
    QByteArray f;
    f.append(char(0x68));
    f.append(char(cmd));
    f.append(char(data.size()));
    f.append(data);
    // The checksum is the byte sum, modulo 256, of everything before it, including the leading
    // byte and the length.
    std::uint8_t sum = 0;
    for (char c : f)
        sum = std::uint8_t(sum + std::uint8_t(c));
    f.append(char(sum));
    f.append(char(0x16));
    return f;
}

} // namespace

QByteArray RunDownload::selectRunRequest(int slot)
{
    return frame(0x04, QByteArray(1, char(slot)));
}

QByteArray RunDownload::readBlockRequest(std::uint32_t offset)
{
    QByteArray d;
    // The offset goes out least significant byte first: offset 448 gives C0 01 00 00.
    for (int i = 0; i < 4; ++i)
        d.append(char((offset >> (8 * i)) & 0xFF));
    return frame(0x05, d);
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
    // The refused size is still stored in m_total before failing.
    if (!runimport::runSizeAcceptable(byteCount, m_samples, m_inputs)) {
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
    // The rejected block leaves m_raw unchanged, so the resend asks for the same offset again.
    if (!checksumOk || data.size() != expectedBlockLength())
        return resend(Failure::BadBlocks);
    m_raw.append(data);
    // The resend count is per request: each accepted block starts it again from zero.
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
    // The last block is shorter than the others: with a run of 500 bytes and 448 received, 52 are
    // expected.
    return int(std::min<std::uint32_t>(kBlock, m_total - std::uint32_t(m_raw.size())));
}

int RunDownload::percent() const
{
    if (m_total == 0)
        return 0;
    // The product is computed in 64 bits so a large count times 100 cannot overflow; 448 of 500
    // gives 89.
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
