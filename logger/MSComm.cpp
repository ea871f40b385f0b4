#include "logger/MSComm.h"

#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"

#include <QStringList>

CMSComm::CMSComm(QObject *parent) : QObject(parent)
{
    // The receive event runs from the event loop, not inside QSerialPort's
    // own notification: its handler may close the port or show a box.
    connect(&m_port, &QSerialPort::readyRead, this, &CMSComm::onReadyRead, Qt::QueuedConnection);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CMSComm::onError);
}

void CMSComm::onError(QSerialPort::SerialPortError e)
{
    // A read that fails (or meets the end of the line) and a vanished
    // resource both mean the device has gone; it does not come back. The port
    // is closed from the event loop, not inside QSerialPort's notification,
    // and the owner hears of it once.
    if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || m_lostPending || !m_port.isOpen())
        return;
    m_lostPending = true;
    const unsigned session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            m_lostPending = false;
            if (!m_port.isOpen() || session != m_session)
                return; // closed, or opened again, in the meantime
            m_port.close();
            m_port.clearError();
            m_error = QStringLiteral("COM%1: %2").arg(m_commPort).arg(logger::portLostReason());
            m_commEvent = comEvDeviceLost;
            emit eventRaised();
        },
        Qt::QueuedConnection);
}

CMSComm::~CMSComm()
{
    setPortOpen(false);
}

QString CMSComm::resolve(int n)
{
    return logger::SerialPortDirectory::systemLocation(n);
}

bool CMSComm::setSettings(const QString &settings)
{
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const qint32 baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    QSerialPort::Parity parity;
    const QString p = parts[1].trimmed().toUpper();
    if (p == QLatin1String("N"))
        parity = QSerialPort::NoParity;
    else if (p == QLatin1String("E"))
        parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O"))
        parity = QSerialPort::OddParity;
    else if (p == QLatin1String("M"))
        parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S"))
        parity = QSerialPort::SpaceParity;
    else
        return false;
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return false;
    QSerialPort::StopBits stop;
    const QString s = parts[3].trimmed();
    if (s == QLatin1String("1"))
        stop = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5"))
        stop = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2"))
        stop = QSerialPort::TwoStop;
    else
        return false;

    m_baud = baud;
    m_parity = parity;
    m_dataBits = QSerialPort::DataBits(bits);
    m_stopBits = stop;
    if (m_port.isOpen()) {
        m_port.setBaudRate(m_baud);
        m_port.setParity(m_parity);
        m_port.setDataBits(m_dataBits);
        m_port.setStopBits(m_stopBits);
    }
    return true;
}

bool CMSComm::setPortOpen(bool open)
{
    if (!open) {
        if (m_port.isOpen()) {
            // What is still queued must reach the logger: the last delete
            // request goes out right before the port closes.
            while (m_port.bytesToWrite() > 0 && m_port.waitForBytesWritten(1000)) {
            }
            m_port.flush();
            m_port.close();
        }
        return true;
    }
    if (m_port.isOpen())
        return true;
    m_error.clear();
    const QString device = resolve(m_commPort);
    if (device.isEmpty()) {
        m_error = QStringLiteral("COM%1: no such port").arg(m_commPort);
        return false;
    }
    m_port.setPortName(device);
    m_port.setBaudRate(m_baud);
    m_port.setParity(m_parity);
    m_port.setDataBits(m_dataBits);
    m_port.setStopBits(m_stopBits);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_error = QStringLiteral("COM%1 (%2): %3")
                      .arg(m_commPort)
                      .arg(device, logger::portOpenReason(m_port.error(), m_port.errorString()));
        m_port.clearError();
        return false;
    }
    // Bytes the line delivered while the port was closed are stale.
    m_port.clear(QSerialPort::Input);
    ++m_session;
    return true;
}

bool CMSComm::PortOpen() const
{
    return m_port.isOpen();
}

int CMSComm::InBufferCount() const
{
    return m_port.isOpen() ? int(m_port.bytesAvailable()) : 0;
}

QByteArray CMSComm::Input()
{
    if (!m_port.isOpen())
        return {};
    const qint64 limit = m_inputLen > 0 ? qMin(m_inputLen, m_inBufferSize) : m_inBufferSize;
    return m_port.read(limit);
}

bool CMSComm::setOutput(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return false;
    const bool whole = m_port.write(bytes) == bytes.size();
    m_port.flush(); // on its way now, as the control's Output is
    return whole;
}

void CMSComm::onReadyRead()
{
    if (m_inEvent || m_rThreshold <= 0)
        return;
    m_inEvent = true;
    while (m_port.isOpen() && m_port.bytesAvailable() >= m_rThreshold) {
        const qint64 before = m_port.bytesAvailable();
        m_commEvent = comEvReceive;
        emit eventRaised();
        if (m_port.isOpen() && m_port.bytesAvailable() >= before)
            break; // the handler took nothing; wait for the next arrival
    }
    m_inEvent = false;
}
