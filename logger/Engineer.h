#pragma once
// "采样方案设定": shows and sets the logger's sampling plan (period and start
// trigger temperature; the end temperature is shown only) and its clock.
// Opening the dialog reads the plan and sets the logger's clock to the PC's
// local time at once. The dialog keeps its serial port open while it exists.

#include "logger/LoggerRequests.h"
#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/ReplyTimer.h"

#include "shell/BaseDialog.h"
#include <QDateTime>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class CEngineer : public BaseDialog, public CSerialPortOwner {
    Q_OBJECT
public:
    // How long a read request waits for the logger's answer.
    static constexpr int kReplyTimeoutMs = logger::ReplyTimer::kDefaultTimeoutMs;

    explicit CEngineer(QWidget *parent = nullptr);
    ~CEngineer() override;

    // The local time the clock setting sends (tests fix it).
    void setClockSource(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setReplyTimeout(int ms) { m_requests.setTimeout(ms); }

    bool isPortOpen() const { return m_bPortOpen; }
    const LoggerRequests &requests() const { return m_requests; }

    // The operations behind the buttons.
    void ReadLoggerClock();
    void SetLoggerClock();
    void ReadSamplingPlan();
    void SetSamplingPlan();

protected:
private:
    bool OnInitDialog() override;
    void OnSerialByte(std::uint8_t byte, int port) override;
    void ParseReply(const logger::RecognisedReply &reply);
    void OnReplyTimeout();
    void OnPortLost();
    void sendRequest(const logger::Bytes &frame, std::uint8_t awaitedReply = 0);
    void showPortState(bool connected);
    void refreshControls();

    CSerialPort m_port;
    int m_nPort = 0;
    bool m_bPortOpen = false;
    // The requests sent, the replies still due and the time-out that gives up on them.
    LoggerRequests m_requests;

    // Exchanged with the controls.
    int m_nStartTemperature = 0;
    int m_nEndTemperature = 0;
    float m_fSamplePeriod = 0;
    QString m_strClock;

    std::function<QDateTime()> m_now;

    QLabel *m_icon = nullptr;          // 1203
    QLineEdit *m_editStart = nullptr;  // 1199
    QLineEdit *m_editEnd = nullptr;    // 1200
    QLineEdit *m_editPeriod = nullptr; // 1201
    QLineEdit *m_editClock = nullptr;  // 1197
};
