/*
 * Builds twelve read-only reading boxes in two groups of six. When the dialog initialises, it
 * opens the serial port it finds and feeds every received byte to a reply recogniser. Each frame
 * whose checksum passes becomes a list of display texts, which replace the boxes' contents in
 * order. The recogniser is reset before the port opens and again after the boxes are zeroed.
 */
#include "logger/Calibration.h"

#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"
#include "shell/core/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

CCalibration::CCalibration(QWidget *parent) : BaseDialog(parent), m_rx(logger::calibrationTests(), kReceiveBufferSize)
{
    setWindowTitle(QStringLiteral("仪器校验-Calibration"));
    setModal(true);

    auto *groups = new QGridLayout;
    for (int g = 0; g < 2; ++g) {
        auto *box = new QGroupBox(g == 0 ? QStringLiteral("1-6 通道") : QStringLiteral("7-12 通道"), this);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
        for (int i = 0; i < 6; ++i) {
            const int input = g * 6 + i;
            auto *edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("edit%1").arg(1238 + input));
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(64);
            // Each group has three rows of two columns: boxes 0 to 2 run down column 0 and boxes 3
            // to 5 down column 2, leaving the odd columns empty.
            grid->addWidget(edit, i % 3, (i / 3) * 2);
            m_edits << edit;
        }
        groups->addWidget(box, 0, g);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(groups);
    layout->addWidget(new QLabel(QStringLiteral("注: 校验仪器时, 1. 先打开计量仪器"), this));
    layout->addWidget(new QLabel(QStringLiteral("2. 使本仪器进入[采样]状态..."), this));

    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    // The left edge is half the screen width minus 210, which is half of kWidth, so the dialog
    // centres on a screen that starts at x 0. With no screen it lands at -210.
    setGeometry(screenWidth / 2 - 210, 160, kWidth, kHeight);
}

CCalibration::~CCalibration() = default; // the port closes with its object

bool CCalibration::OnInitDialog()
{
    m_nPort = logger::SerialPortDirectory::FindSerialPort();
    m_rx.reset();
    // The port runs at 115200 baud, no parity, 8 data bits and 1 stop bit. A failed open shows the
    // invalid-port text and leaves the boxes at their start values.
    if (m_port.OpenPort(this, m_nPort, 115200, 'N', 8, 1, serialevent::EV_RXCHAR | serialevent::EV_RXFLAG, 512))
        m_port.StartMonitor();
    else
        msg::show(this, logger::invalidPortText());
    for (QLineEdit *e : m_edits)
        e->setText(QStringLiteral("0.0"));
    // Reset again once monitoring has begun, so the recogniser starts empty whether or not the
    // port opened.
    m_rx.reset();
    return true;
}

void CCalibration::OnSerialByte(std::uint8_t byte, int)
{
    // The recogniser restarts after each frame and never holds more than its
    // capacity, so frames may stream in for as long as the dialog is open.
    if (auto frame = m_rx.push(byte); frame && frame->checksumOk)
        ParseLiveFrame(*frame);
}

void CCalibration::ParseLiveFrame(const logger::RecognisedReply &frame)
{
    const QStringList t = logger::liveReadingTexts(frame.data, m_correction, kSegmentBounds);
    // Only as many boxes as both lists cover are set. Extra texts are dropped, and boxes without a
    // text keep their last value.
    for (int i = 0; i < m_edits.size() && i < t.size(); ++i)
        m_edits[i]->setText(t[i]);
}
