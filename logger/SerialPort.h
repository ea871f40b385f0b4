#pragma once
// CSerialPort: one serial port to the logger. Every received byte is handed
// to the owner on its own, in arrival order, on the user-interface thread, so
// the owner parses replies byte by byte.
//
// The monitor is the user-interface thread's event loop, not a worker thread:
// QSerialPort already reads and writes asynchronously there, the owner's byte
// handler must run on that thread anyway, and with a single thread the owner
// may send or ask for the close from inside its handler with no lock and no
// hand-over between threads. Writes go through QSerialPort's write queue, so
// frames handed over back to back go out whole and in order, and a write
// never discards input that has not been read yet.

#include "logger/core/LoggerFrame.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <memory>

// Event-mask bits the callers pass at open (the values the logger dialogs
// have always used). Only the received-character events matter here.
namespace serialevent {
inline constexpr unsigned EV_RXCHAR = 0x0001;
inline constexpr unsigned EV_RXFLAG = 0x0002;
inline constexpr unsigned EV_CTS = 0x0008;
inline constexpr unsigned EV_BREAK = 0x0040;
inline constexpr unsigned EV_ERR = 0x0080;
inline constexpr unsigned EV_RING = 0x0100;
} // namespace serialevent

// What receives the bytes of a CSerialPort.
class CSerialPortOwner {
public:
    virtual ~CSerialPortOwner() = default;
    // One received byte; `port` is the port number it came from.
    virtual void OnSerialByte(std::uint8_t byte, int port) = 0;
};

class CSerialPort : public QObject {
    Q_OBJECT
public:
    explicit CSerialPort(QObject *parent = nullptr);
    ~CSerialPort() override;

    // Opens "COM" + portnr (resolved through the port directory) with the
    // given line settings. False, with no message, when the owner is missing,
    // the number is outside 1 to 299, or the device is absent or in use. A
    // failure while applying the line settings shows the error box, and the
    // open still counts. Input waiting from before the open is discarded.
    bool OpenPort(CSerialPortOwner *owner, int portnr, int baud = 115200, char parity = 'N', int databits = 8,
                  int stopbits = 1, unsigned eventMask = serialevent::EV_RXCHAR | serialevent::EV_RXFLAG,
                  int writeBufferSize = 512);

    // Starts handing received bytes to the owner.
    bool StartMonitor();

    // Queues bytes for writing; at most the write-buffer size per call.
    bool SendBytes(const std::uint8_t *bytes, int count);

    // Closes the port after writing out what is still queued. Asked for from
    // inside the byte handler, it takes effect once the bytes already read
    // have been delivered; the owner gets none after that.
    void RequestClose();

    bool IsOpen() const;

    // The "Application Error" box for a failed call, with the port's own
    // error text.
    void ReportCommError(const QString &callName);
    void ReportCommError(const QString &callName, const QString &systemText);
    static QString CommErrorText(const QString &callName, const QString &systemText, int port);

signals:
    // The port has closed (asked for, or lost).
    void portClosed();
    // The device went away while the port was open (an adapter pulled out):
    // the port is closed, and the "Application Error" box with the lost-port
    // reason follows once the owner has heard of it.
    void portLost();

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void closeNow(bool flush);
    bool applyLineSettings(int baud, char parity, int databits, int stopbits);

    QSerialPort *m_port;
    CSerialPortOwner *m_owner = nullptr;
    int m_portnr = 0;
    int m_writeBufferSize = 0;
    bool m_monitoring = false;
    bool m_delivering = false;
    bool m_closing = false;
    bool m_closeRequested = false;
    bool m_flushOnClose = true;
    bool m_inError = false;
    unsigned m_session = 0;
    std::shared_ptr<bool> m_alive;
};
