#pragma once
// The serial-communications control the run list talks through: a small
// layer over QSerialPort on the user-interface thread with the properties
// and the receive event the run list uses. Port n is the port named "COM"
// followed by n, resolved to a device through the program's port map.
//
// Receiving: once at least RThreshold bytes wait, CommEvent becomes 2 and
// eventRaised is emitted; the handler reads Input, which returns what is waiting
// (at most InBufferSize bytes). While bytes remain after the handler, the
// event is raised again, so nothing is left unread.
// Closing writes out what is still queued before the port goes; opening
// discards whatever the line delivered while the port was closed.
//
// A device that goes away while the port is open (an adapter pulled out)
// closes the port and raises the event once with CommEvent
// comEvDeviceLost, so the owner can tell the operator why.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

class CMSComm : public QObject {
    Q_OBJECT
public:
    // CommEvent values the program looks at: bytes received, and the
    // device gone (not one of the control's own codes, which have none for it).
    static constexpr int comEvReceive = 2;
    static constexpr int comEvDeviceLost = 1100;

    explicit CMSComm(QObject *parent = nullptr);
    ~CMSComm() override;

    void setCommPort(int n) { m_commPort = n; }

    // 0 text, 1 binary; Input returns bytes in both cases.
    void setInputMode(int mode) { m_inputMode = mode; }
    void setInBufferSize(int n) { m_inBufferSize = n > 0 ? n : 1024; }
    void setOutBufferSize(int n) { m_outBufferSize = n > 0 ? n : 512; }

    // "baud,parity,data,stop", e.g. "115200,N,8,1". False (and nothing
    // changed) for a text that is not of that form.
    bool setSettings(const QString &settings);

    // Opening: false when the device cannot be opened, with the reason in
    // errorText(). Closing flushes first.
    bool setPortOpen(bool open);
    bool PortOpen() const;

    void setRThreshold(int n) { m_rThreshold = n; }
    // 0: Input returns everything waiting (up to InBufferSize).
    void setInputLen(int n) { m_inputLen = n; }

    QByteArray Input();
    // Bytes received and not yet taken by Input.
    int InBufferCount() const;
    // Queues bytes for sending; false when the port is closed.
    bool setOutput(const QByteArray &bytes);

    int CommEvent() const { return m_commEvent; }
    QString errorText() const { return m_error; }

    // How "COM"+n becomes a device path: the program's port map.
    static QString resolve(int n);

signals:
    void eventRaised();

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    int m_commPort = 1;
    int m_inputMode = 0;
    int m_inBufferSize = 1024;
    int m_outBufferSize = 512;
    qint32 m_baud = 9600;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    int m_rThreshold = 0;
    int m_inputLen = 0;
    int m_commEvent = 0;
    bool m_inEvent = false;
    bool m_lostPending = false;
    unsigned m_session = 0; // counts the opens
    QString m_error;
};
