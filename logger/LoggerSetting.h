#pragma once
// " 记录仪检测": the logger check page. Shows the serial port in use, reads
// the battery level and runs the thermocouple test with the logger's internal
// temperature. Unlike the other logger dialogs it opens its port for every
// request and closes it as soon as the reply has been handled.

#include "logger/LoggerRequests.h"
#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/ReplyTimer.h"
#include "shell/PageDialog.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class CLoggerSetting : public PageDialog, public CSerialPortOwner {
    Q_OBJECT
public:
    static constexpr int kReplyTimeoutMs = logger::ReplyTimer::kDefaultTimeoutMs;

    explicit CLoggerSetting(QWidget *parent = nullptr);
    ~CLoggerSetting() override;

    void setReplyTimeout(int ms) { m_requests.setTimeout(ms); }
    bool isPortOpen() const { return m_port.IsOpen(); }
    const LoggerRequests &requests() const { return m_requests; }

    // The operations behind the buttons.
    void OnBatteryButton();
    void OnThermocoupleButton();
    void SetLoggerOption();
    void ReadBattery();
    void TestThermocouples();

protected:
    void accept() override; // button 1 "主画面"

private:
    bool OnInitDialog() override;
    void OnSerialByte(std::uint8_t byte, int port) override;
    void ParseReply(const logger::RecognisedReply &reply);
    void OnReplyTimeout();
    bool openPort();
    void sendRequest(const logger::Bytes &frame, std::uint8_t awaitedReply);
    void showPortState(bool connected);

    CSerialPort m_port;
    int m_nPort = 0;
    // The requests sent, the replies still due and the time-out that gives up on them.
    LoggerRequests m_requests;
    float m_fInternalTemperature = 0;

    QComboBox *m_comboPort = nullptr;    // 1191
    QLabel *m_icon = nullptr;            // 1194
    QProgressBar *m_battery = nullptr;   // 1186
    QTableWidget *m_list = nullptr;      // 1192
    QLineEdit *m_editInternal = nullptr; // 1224
};
