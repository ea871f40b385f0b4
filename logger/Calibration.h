#pragma once
// "仪器校验-Calibration": while the logger samples it sends a live frame per
// sample, unasked; this dialog shows the first twelve readings of each, the
// readings of inputs 1 to 6 corrected with the sensor offset table and pulled
// onto a nearby check level. It sends nothing and keeps its port open while
// it exists; it is closed with the close box or Esc.

#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"
#include "logger/runformat/SensorCorrection.h"

#include "shell/BaseDialog.h"
#include <QList>

class QLineEdit;

class CCalibration : public BaseDialog, public CSerialPortOwner {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 200;
    static constexpr int kReceiveBufferSize = 2400;
    // A reading on a reading point is corrected like every other (the
    // viewer's rule), not shown as read.
    static constexpr runformat::SegmentBounds kSegmentBounds = runformat::SegmentBounds::LowerInclusive;

    explicit CCalibration(QWidget *parent = nullptr);
    ~CCalibration() override;

    bool isPortOpen() const { return m_port.IsOpen(); }
    // Bytes held by the receive buffer now.
    std::size_t receiveCount() const { return m_rx.count(); }

protected:
private:
    bool OnInitDialog() override;
    void OnSerialByte(std::uint8_t byte, int port) override;
    void ParseLiveFrame(const logger::RecognisedReply &frame);

    CSerialPort m_port;
    int m_nPort = 0;
    logger::ReplyRecogniser m_rx;
    runformat::SensorCorrection m_correction;
    QList<QLineEdit *> m_edits;
};
