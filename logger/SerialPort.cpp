#include "logger/SerialPort.h"

#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"
#include "shell/core/MessageBox.h"

#include <QElapsedTimer>
#include <QtDebug>

CSerialPort::CSerialPort(QObject *parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_alive(std::make_shared<bool>(true))
{
    // Delivered from the event loop, not from inside QSerialPort's own
    // notification: the owner may then close, reopen or even destroy the
    // port from its byte handler.
    connect(m_port, &QSerialPort::readyRead, this, &CSerialPort::onReadyRead, Qt::QueuedConnection);
    connect(m_port, &QSerialPort::errorOccurred, this, &CSerialPort::onError);
}

CSerialPort::~CSerialPort()
{
    *m_alive = false;
    // Queued bytes still go out; no signal from a half-destroyed object.
    blockSignals(true);
    closeNow(true);
}

bool CSerialPort::IsOpen() const
{
    return m_port->isOpen();
}

bool CSerialPort::OpenPort(CSerialPortOwner *owner, int portnr, int baud, char parity, int databits, int stopbits,
                           unsigned /*eventMask*/, int writeBufferSize)
{
    closeNow(true);
    ++m_session;
    m_monitoring = false;
    m_closeRequested = false;
    m_flushOnClose = true;
    if (!owner || portnr < 1 || portnr > 299 || writeBufferSize <= 0)
        return false;
    const QString path = logger::SerialPortDirectory::systemLocation(portnr);
    if (path.isEmpty())
        return false;

    m_owner = owner;
    m_portnr = portnr;
    m_writeBufferSize = writeBufferSize;

    m_port->setPortName(path);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_port->clearError();
        return false;
    }
    applyLineSettings(baud, parity, databits, stopbits);
    // Discard whatever was waiting from before: a stale reply must not be
    // taken for the answer to the next request.
    m_port->clear(QSerialPort::AllDirections);
    m_port->clearError();
    return true;
}

bool CSerialPort::applyLineSettings(int baud, char parity, int databits, int stopbits)
{
    QSerialPort::Parity p = QSerialPort::NoParity;
    bool knownParity = true;
    switch (parity) {
    case 'N':
    case 'n':
        p = QSerialPort::NoParity;
        break;
    case 'E':
    case 'e':
        p = QSerialPort::EvenParity;
        break;
    case 'O':
    case 'o':
        p = QSerialPort::OddParity;
        break;
    case 'M':
    case 'm':
        p = QSerialPort::MarkParity;
        break;
    case 'S':
    case 's':
        p = QSerialPort::SpaceParity;
        break;
    default:
        knownParity = false;
        break;
    }
    const bool validText =
        knownParity && databits >= 5 && databits <= 8 && (stopbits == 1 || stopbits == 2) && baud > 0;
    if (!validText) {
        ReportCommError(QStringLiteral("BuildCommDCB()"),
                        QString::asprintf("Invalid line settings: baud=%d parity=%c data=%d stop=%d", baud, parity,
                                          databits, stopbits));
        return false;
    }
    const bool ok = m_port->setBaudRate(baud) && m_port->setParity(p)
                    && m_port->setDataBits(QSerialPort::DataBits(databits))
                    && m_port->setStopBits(stopbits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
                    && m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        ReportCommError(QStringLiteral("SetCommState()"));
        return false;
    }
    // RTS held on. A device without modem lines (a pseudo-terminal) cannot do
    // this; that is no fault of the line.
    if (!m_port->setRequestToSend(true) && m_port->error() != QSerialPort::UnsupportedOperationError) {
        ReportCommError(QStringLiteral("SetCommState()"));
        return false;
    }
    m_port->clearError();
    return true;
}

bool CSerialPort::StartMonitor()
{
    if (!m_port->isOpen())
        return false;
    m_monitoring = true;
    // Bytes that arrived between the open and now are delivered at once.
    if (m_port->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &CSerialPort::onReadyRead, Qt::QueuedConnection);
    return true;
}

bool CSerialPort::SendBytes(const std::uint8_t *bytes, int count)
{
    if (!m_port->isOpen() || m_closeRequested || count < 0)
        return false;
    if (count > m_writeBufferSize) {
        qWarning("CSerialPort: %d bytes do not fit the write buffer of %d", count, m_writeBufferSize);
        return false;
    }
    if (count == 0)
        return true;
    // Appended to the port's write queue; nothing already received is lost.
    if (m_port->write(reinterpret_cast<const char *>(bytes), count) != count) {
        ReportCommError(QStringLiteral("WriteFile()"));
        return false;
    }
    return true;
}

void CSerialPort::RequestClose()
{
    if (m_delivering) {
        m_closeRequested = true;
        return;
    }
    closeNow(true);
}

void CSerialPort::onReadyRead()
{
    // One delivery loop at a time: a handler that opens a nested event loop
    // (a message box) leaves the new bytes to the loop already running.
    if (!m_monitoring || m_delivering || m_closing || !m_port->isOpen())
        return;
    const std::shared_ptr<bool> alive = m_alive;
    const unsigned session = m_session;
    m_delivering = true;
    while (m_port->isOpen() && !m_closeRequested && m_port->bytesAvailable() > 0) {
        const QByteArray chunk = m_port->readAll();
        for (char c : chunk) {
            m_owner->OnSerialByte(std::uint8_t(c), m_portnr);
            if (!*alive)
                return; // the owner destroyed the port
            if (session != m_session)
                break; // reopened from inside the handler: the rest belonged to the old session
        }
        if (session != m_session)
            break;
    }
    m_delivering = false;
    if (m_closeRequested && session == m_session)
        closeNow(m_flushOnClose);
}

void CSerialPort::onError(QSerialPort::SerialPortError error)
{
    if (m_inError || !m_port->isOpen())
        return;
    QString call;
    switch (error) {
    case QSerialPort::ReadError:
        call = QStringLiteral("ReadFile()");
        break;
    case QSerialPort::ResourceError:
        call = QStringLiteral("ReadFile()");
        break;
    case QSerialPort::WriteError:
        call = QStringLiteral("WriteFile()");
        break;
    default:
        return;
    }
    // Noted here, handled from the event loop: closing the port or showing a
    // box inside QSerialPort's own notification is not safe.
    m_inError = true;
    // A read that fails (or meets the end of the line) and a vanished
    // resource mean the device has gone; the system's text for it (a stale
    // errno) says nothing to the operator, so the box gives the reason.
    const bool lost = error != QSerialPort::WriteError;
    const QString text = lost ? logger::portLostReason() : m_port->errorString();
    const int port = m_portnr;
    const unsigned session = m_session;
    m_port->clearError();
    QMetaObject::invokeMethod(
        this,
        [this, call, text, port, session, lost] {
            const std::shared_ptr<bool> alive = m_alive;
            // The lost device does not come back: the port is closed before
            // the operator is told, or the box would come again and again.
            if (lost && session == m_session) {
                if (m_delivering) {
                    m_closeRequested = true;
                    m_flushOnClose = false;
                } else {
                    closeNow(false);
                }
                emit portLost();
                if (!*alive)
                    return;
            }
            msg::show(nullptr, CommErrorText(call, text, port), QStringLiteral("Application Error"), msg::Buttons::Ok,
                      msg::Icon::Critical);
            if (*alive)
                m_inError = false;
        },
        Qt::QueuedConnection);
}

void CSerialPort::closeNow(bool flush)
{
    m_closeRequested = false;
    m_monitoring = false;
    if (!m_port->isOpen() || m_closing)
        return;
    m_closing = true;
    if (flush) {
        // Whatever is still queued goes out before the close (a request
        // handed over just before it would be lost otherwise).
        QElapsedTimer t;
        t.start();
        const qint64 budget = 1000 + m_port->bytesToWrite();
        while (m_port->isOpen() && m_port->bytesToWrite() > 0 && t.elapsed() < budget)
            if (!m_port->waitForBytesWritten(int(budget - t.elapsed())))
                break;
    }
    m_port->close();
    m_port->clearError();
    m_closing = false;
    emit portClosed();
}

void CSerialPort::ReportCommError(const QString &callName)
{
    ReportCommError(callName, m_port->errorString());
}

void CSerialPort::ReportCommError(const QString &callName, const QString &systemText)
{
    msg::show(nullptr, CommErrorText(callName, systemText, m_portnr), QStringLiteral("Application Error"),
              msg::Buttons::Ok, msg::Icon::Critical);
}

QString CSerialPort::CommErrorText(const QString &callName, const QString &systemText, int port)
{
    return QStringLiteral("WARNING:  %1 Failed with the following error: \n%2\nPort: %3\n")
        .arg(callName, systemText, QString::number(port));
}
