/*
 * The logger-check page reads the battery level and tests six thermocouple inputs over the serial
 * port. Each button opens the port afresh and sends one request through m_requests; OnSerialByte
 * feeds received bytes back to it, and ParseReply shows a recognised battery or thermocouple reply
 * and closes the port again. A time-out also closes it and shows a message. Opening the page finds
 * the port, reads the battery and sends the logger-option request.
 */
#include "logger/LoggerSetting.h"

#include "logger/LoggerIcons.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"
#include "shell/core/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

namespace {
QPushButton *makeButton(QWidget *parent, int id, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    // Off, so a button with focus does not become the one the Enter key presses.
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

QLabel *makePicture(QWidget *parent, const QString &name, const QPixmap &pm, QPoint at)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(pm);
    // The label takes the pixmap's own size, so pictures are neither cropped nor stretched.
    l->setGeometry(QRect(at, pm.size()));
    return l;
}
} // namespace

CLoggerSetting::CLoggerSetting(QWidget *parent)
    : PageDialog(QStringLiteral(" 记录仪检测"), parent), m_requests(m_port, logger::loggerCheckTests(), 512)
{
    // The port.
    auto *portGroup = new QGroupBox(QStringLiteral("连接埠"), this);
    portGroup->setGeometry(30, 50, 230, 90);
    m_comboPort = new QComboBox(this);
    m_comboPort->setObjectName(QStringLiteral("combo1191"));
    m_comboPort->setGeometry(50, 85, 120, 26);
    // It only shows the one port the search finds in OnInitDialog.
    m_comboPort->setEnabled(false);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon1194"));
    m_icon->setGeometry(195, 80, loggericons::kIconSize, loggericons::kIconSize);

    // The battery.
    auto *batteryGroup = new QGroupBox(QStringLiteral("电池电量"), this);
    batteryGroup->setGeometry(30, 160, 230, 330);
    makePicture(this, QStringLiteral("bitmap234"), loggericons::batteryPicture(), QPoint(70, 230));
    m_battery = new QProgressBar(this);
    m_battery->setObjectName(QStringLiteral("progress1186"));
    m_battery->setOrientation(Qt::Vertical);
    m_battery->setGeometry(150, 190, 36, 230);
    m_battery->setRange(0, 100);
    m_battery->setValue(0);
    auto *batteryButton = makeButton(this, 1193, QStringLiteral("查看"), QRect(110, 440, 80, 30));

    // The thermocouples.
    auto *tcGroup = new QGroupBox(QStringLiteral("测温线测试"), this);
    tcGroup->setGeometry(290, 50, 300, 440);
    m_list = new QTableWidget(logger::kThermocoupleRows, 2, this);
    m_list->setObjectName(QStringLiteral("list1192"));
    m_list->setGeometry(320, 85, 124, 212);
    m_list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("采样点")});
    m_list->setColumnWidth(0, 40);
    m_list->setColumnWidth(1, 60);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 holds the input number and its check box, column 1 an empty cell; neither can be
    // edited.
    for (int r = 0; r < m_list->rowCount(); ++r) {
        // The box shows the logger's answer; the operator does not tick it.
        auto *item = new QTableWidgetItem(QString::number(r + 1));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        m_list->setItem(r, 0, item);
        auto *point = new QTableWidgetItem;
        point->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_list->setItem(r, 1, point);
    }
    auto *tcButton = makeButton(this, 1001, QStringLiteral("查看"), QRect(320, 315, 80, 30));
    auto *internalLabel = new QLabel(QStringLiteral("内部温度"), this);
    internalLabel->setGeometry(320, 370, 70, 26);
    m_editInternal = new QLineEdit(this);
    m_editInternal->setObjectName(QStringLiteral("edit1224"));
    m_editInternal->setGeometry(395, 370, 80, 26);
    m_editInternal->setReadOnly(true);
    auto *hint = new QLabel(QStringLiteral("每次测试前请确认内部温度<35度"), this);
    hint->setGeometry(320, 420, 260, 26);

    makePicture(this, QStringLiteral("bitmap236"), loggericons::loggerPicture(), QPoint(615, 70));

    auto *optionButton = makeButton(this, 1000, QStringLiteral("设置通道数目"), QRect(615, 300, 140, 30));
    // Hidden but still connected; OnInitDialog sends the option request itself.
    optionButton->hide();
    auto *okButton = makeButton(this, 1, QStringLiteral("主画面"), QRect(660, 490, 110, 34));

    connect(batteryButton, &QPushButton::clicked, this, &CLoggerSetting::OnBatteryButton);
    connect(tcButton, &QPushButton::clicked, this, &CLoggerSetting::OnThermocoupleButton);
    connect(optionButton, &QPushButton::clicked, this, &CLoggerSetting::SetLoggerOption);
    connect(okButton, &QPushButton::clicked, this, &CLoggerSetting::accept);
    connect(&m_requests, &LoggerRequests::timedOut, this, &CLoggerSetting::OnReplyTimeout);
    connect(&m_port, &CSerialPort::portLost, this, [this] {
        // The port's own box tells why; the request is no longer waited for.
        m_requests.reset();
        showPortState(false);
    });

    // Shows the held internal temperature before any test has run.
    m_editInternal->setText(logger::realText(m_fInternalTemperature));
}

CLoggerSetting::~CLoggerSetting()
{
    // Stopping the timer before the port closes leaves no time-out pending for a dialog being
    // destroyed.
    m_requests.reset();
    m_port.RequestClose();
}

bool CLoggerSetting::OnInitDialog()
{
    m_requests.reset();
    // The port is found before it is opened. The option request follows the battery request
    // without awaiting a reply, so only the battery reply keeps the timer running.
    m_nPort = logger::SerialPortDirectory::FindSerialPort();
    m_comboPort->clear();
    m_comboPort->addItem(logger::SerialPortDirectory::FindSerialPortName());
    m_comboPort->setCurrentIndex(0);
    openPort();
    ReadBattery();
    SetLoggerOption();
    return true;
}

bool CLoggerSetting::openPort()
{
    // The icon shows not connected while the open is attempted and stays so if it fails.
    showPortState(false);
    // OpenPort ends an earlier session first.
    m_requests.reset();
    // 115200 baud, no parity, 8 data bits, 1 stop bit; monitoring starts only after a successful
    // open.
    if (!m_port.OpenPort(this, m_nPort, 115200, 'N', 8, 1, serialevent::EV_RXCHAR | serialevent::EV_RXFLAG, 512)) {
        msg::show(this, logger::invalidPortText());
        showPortState(false);
        return false;
    }
    m_port.StartMonitor();
    showPortState(true);
    return true;
}

void CLoggerSetting::showPortState(bool connected)
{
    m_icon->setPixmap(loggericons::portIcon(connected));
    m_icon->setProperty("connected", connected);
}

void CLoggerSetting::sendRequest(const logger::Bytes &frame, std::uint8_t awaitedReply)
{
    m_requests.send(frame, awaitedReply);
}

void CLoggerSetting::OnBatteryButton()
{
    // Reopened because every handled reply and every time-out closes the port.
    openPort();
    ReadBattery();
}

void CLoggerSetting::OnThermocoupleButton()
{
    openPort();
    TestThermocouples();
}

void CLoggerSetting::SetLoggerOption()
{
    // Reply command 0 means nothing is due, so this request starts no time-out.
    sendRequest(logger::requestSetLoggerOption(), 0);
}

void CLoggerSetting::ReadBattery()
{
    sendRequest(logger::requestReadBattery(), logger::replyCommand(logger::ReadBattery));
}

void CLoggerSetting::TestThermocouples()
{
    sendRequest(logger::requestTestThermocouples(), logger::replyCommand(logger::TestThermocouples));
}

void CLoggerSetting::OnSerialByte(std::uint8_t byte, int)
{
    if (auto reply = m_requests.push(byte))
        ParseReply(*reply);
}

void CLoggerSetting::ParseReply(const logger::RecognisedReply &reply)
{
    if (reply.command == logger::replyCommand(logger::ReadBattery)) {
        m_battery->setValue(0);
        // The first data byte becomes the bar position through logger::batteryBar.
        m_battery->setValue(logger::batteryBar(reply.data.at(0)));
    } else if (reply.command == logger::replyCommand(logger::TestThermocouples)) {
        const auto test = logger::ThermocoupleTest::decode(reply.data);
        for (int r = 0; r < m_list->rowCount(); ++r)
            m_list->item(r, 0)->setCheckState(test.good[std::size_t(r)] ? Qt::Checked : Qt::Unchecked);
        m_fInternalTemperature = float(test.internalTemperature);
        m_editInternal->setText(logger::realText(m_fInternalTemperature));
    } else {
        // Other recognised replies leave the port open and their due state unchanged.
        return;
    }
    // The reply is handled: the port closes until the next request.
    m_requests.reset();
    m_port.RequestClose();
}

void CLoggerSetting::OnReplyTimeout()
{
    // Give up on this request; the buttons open the port and ask again.
    m_port.RequestClose();
    msg::show(this, logger::ReplyTimer::noReplyText());
}

void CLoggerSetting::accept()
{
    // Same order as the destructor: nothing due, then the port closes, then the dialog ends.
    m_requests.reset();
    m_port.RequestClose();
    PageDialog::accept();
}
