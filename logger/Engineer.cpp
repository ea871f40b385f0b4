/*
 * Reads and sets the logger's sampling plan (start temperature, end temperature and sample period)
 * and its clock. Opening the dialog looks up the serial port and opens it, then asks for the plan
 * at once and sets the logger clock to the current time. Received bytes go through OnSerialByte
 * into the request tracker; a recognised reply updates the member values in ParseReply, and
 * refreshControls copies them into the edits. Requests go out only while the port is open. A lost
 * port or a reply time-out gives up the awaited reply, and the buttons can ask again.
 */
#include "logger/Engineer.h"

#include "logger/LoggerIcons.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"
#include "shell/DataExchange.h"
#include "shell/core/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Object names follow the form "edit<id>", for example "edit1199" for the start temperature; the
// width is fixed at 90 pixels.
QLineEdit *makeEdit(QWidget *parent, int id)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    e->setFixedWidth(90);
    return e;
}

// With autoDefault off, no button becomes the dialog's default when it takes focus.
QPushButton *makeEngineerButton(QWidget *parent, int id, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    b->setAutoDefault(false);
    return b;
}
} // namespace

CEngineer::CEngineer(QWidget *parent)
    : BaseDialog(parent), m_requests(m_port, logger::samplingPlanTests(), 512),
      m_now([] { return QDateTime::currentDateTime(); })
{
    setWindowTitle(QStringLiteral("采样方案设定"));
    setModal(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon1203"));
    m_icon->setFixedSize(loggericons::kIconSize, loggericons::kIconSize);

    // The plan.
    auto *plan = new QGroupBox(QStringLiteral("采样方案"), this);
    auto *grid = new QGridLayout(plan);
    m_editStart = makeEdit(plan, 1199);
    m_editEnd = makeEdit(plan, 1200);
    // Read-only for the operator; SetSamplingPlan never sends this value.
    m_editEnd->setEnabled(false);
    m_editPeriod = makeEdit(plan, 1201);
    grid->addWidget(new QLabel(QStringLiteral("起始温度"), plan), 0, 0);
    grid->addWidget(m_editStart, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("度"), plan), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("结束温度"), plan), 1, 0);
    grid->addWidget(m_editEnd, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("度"), plan), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("采样频率"), plan), 2, 0);
    grid->addWidget(m_editPeriod, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("秒"), plan), 2, 2);
    auto *readPlan = makeEngineerButton(plan, 1001, QStringLiteral("上传方案"));
    auto *setPlan = makeEngineerButton(plan, 1002, QStringLiteral("设置"));
    auto *planButtons = new QHBoxLayout;
    planButtons->addWidget(readPlan);
    planButtons->addWidget(setPlan);
    grid->addLayout(planButtons, 3, 0, 1, 3);

    // The clock.
    auto *clock = new QGroupBox(QStringLiteral("记录仪当前时间"), this);
    auto *clockLayout = new QVBoxLayout(clock);
    m_editClock = new QLineEdit(clock);
    m_editClock->setObjectName(QStringLiteral("edit1197"));
    m_editClock->setReadOnly(true);
    m_editClock->setMinimumWidth(160);
    clockLayout->addWidget(m_editClock);
    auto *readClock = makeEngineerButton(clock, 1202, QStringLiteral("上传时间"));
    auto *setClock = makeEngineerButton(clock, 1227, QStringLiteral("设置"));
    auto *clockButtons = new QHBoxLayout;
    clockButtons->addWidget(readClock);
    clockButtons->addWidget(setClock);
    clockLayout->addLayout(clockButtons);
    clockLayout->addStretch();

    auto *done = makeEngineerButton(this, 2, QStringLiteral("完成"));

    auto *top = new QHBoxLayout;
    top->addWidget(plan);
    top->addWidget(clock);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_icon);
    bottom->addStretch();
    bottom->addWidget(done);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(readClock, &QPushButton::clicked, this, &CEngineer::ReadLoggerClock);
    connect(setClock, &QPushButton::clicked, this, &CEngineer::SetLoggerClock);
    connect(readPlan, &QPushButton::clicked, this, &CEngineer::ReadSamplingPlan);
    connect(setPlan, &QPushButton::clicked, this, &CEngineer::SetSamplingPlan);
    // "完成" closes the dialog through reject.
    connect(done, &QPushButton::clicked, this, &QDialog::reject);

    connect(&m_requests, &LoggerRequests::timedOut, this, &CEngineer::OnReplyTimeout);
    connect(&m_port, &CSerialPort::portLost, this, &CEngineer::OnPortLost);

    // The edits start from the members' initial values, and the clock field starts empty.
    refreshControls();
    m_editClock->clear();

    // Laid out now, before the window exists: a box shown while it opens
    // (no port) must not leave it at the window system's first size.
    ensurePolished();
    adjustSize();
}

CEngineer::~CEngineer()
{
    // The awaited reply is dropped before the port closes, so no time-out arrives during
    // destruction.
    m_requests.reset();
    m_port.RequestClose();
}

bool CEngineer::OnInitDialog()
{
    m_requests.reset();
    // The port is looked up on every open, and the icon shows disconnected until the open
    // succeeds.
    m_nPort = logger::SerialPortDirectory::FindSerialPort();
    showPortState(false);
    m_bPortOpen =
        m_port.OpenPort(this, m_nPort, 115200, 'N', 8, 1, serialevent::EV_RXCHAR | serialevent::EV_RXFLAG, 512);
    if (m_bPortOpen) {
        m_port.StartMonitor();
        showPortState(true);
    } else {
        msg::show(this, logger::invalidPortText());
        showPortState(false);
    }
    // Both requests are issued even when the open failed; sendRequest then drops them without a
    // message.
    ReadSamplingPlan();
    SetLoggerClock();
    return true;
}

void CEngineer::showPortState(bool connected)
{
    m_icon->setPixmap(loggericons::portIcon(connected));
    // The connected state is also kept as a property, so it can be read without the pixmap.
    m_icon->setProperty("connected", connected);
}

void CEngineer::refreshControls()
{
    m_editStart->setText(QString::number(m_nStartTemperature));
    m_editEnd->setText(QString::number(m_nEndTemperature));
    m_editPeriod->setText(logger::realText(m_fSamplePeriod));
    m_editClock->setText(m_strClock);
}

void CEngineer::sendRequest(const logger::Bytes &frame, std::uint8_t awaitedReply)
{
    // On a closed port, the request is dropped silently.
    if (m_bPortOpen)
        m_requests.send(frame, awaitedReply);
}

void CEngineer::OnPortLost()
{
    // The port's own box tells why; no request is waited for any longer.
    m_bPortOpen = false;
    m_requests.reset();
    showPortState(false);
}

void CEngineer::ReadLoggerClock()
{
    sendRequest(logger::requestReadLoggerClock(), logger::replyCommand(logger::ReadLoggerClock));
}

void CEngineer::SetLoggerClock()
{
    sendRequest(logger::requestSetLoggerClock(logger::loggerTime(m_now())));
}

void CEngineer::ReadSamplingPlan()
{
    sendRequest(logger::requestReadSamplingPlan(), logger::replyCommand(logger::ReadSamplingPlan));
}

void CEngineer::SetSamplingPlan()
{
    // The fields in their order. The start and the period are what the plan
    // sends: a failing one shows its message and nothing is sent. The end is
    // the logger's own value, shown only and never sent (the operator cannot
    // change it), so a failing end shows its message and the plan still goes.
    long start = 0;
    if (!ddx::checkInt(m_editStart, logger::kMinStart, logger::kMaxStart, &start))
        return;
    long end = 0;
    if (ddx::checkInt(m_editEnd, logger::kMinEnd, logger::kMaxEnd, &end))
        m_nEndTemperature = int(end);
    float period = 0;
    if (!ddx::checkFloat(m_editPeriod, logger::kMinPeriod, logger::kMaxPeriod, &period))
        return;
    // An empty result means the period cannot be sent. The members stay unchanged and nothing goes
    // out.
    const auto ms = logger::periodSecondsToMs(period);
    if (!ms)
        return;
    // The members change only after every check passes; they take the sent values whether or not
    // the logger acknowledges them.
    m_nStartTemperature = int(start);
    m_fSamplePeriod = period;
    sendRequest(logger::requestSetSamplingPlan(*ms, std::uint16_t(start)));
}

void CEngineer::OnSerialByte(std::uint8_t byte, int)
{
    if (auto reply = m_requests.push(byte))
        ParseReply(*reply);
}

void CEngineer::ParseReply(const logger::RecognisedReply &reply)
{
    if (reply.command == logger::replyCommand(logger::ReadSamplingPlan)) {
        const auto plan = logger::SamplingPlan::decode(reply.data);
        // The period comes in milliseconds and is shown in seconds, so 500 ms appears as 0.5.
        m_fSamplePeriod = float(plan.periodMs) / 1000.0f;
        m_nStartTemperature = plan.startTemperature;
        m_nEndTemperature = plan.endTemperature;
    } else if (reply.command == logger::replyCommand(logger::ReadLoggerClock)) {
        m_strClock = runformat::runDateText(logger::clockFromBytes(reply.data));
    } else {
        // Any other recognised reply leaves the fields as they are.
        return;
    }
    refreshControls();
}

void CEngineer::OnReplyTimeout()
{
    // What was asked is given up; the buttons ask again.
    msg::show(this, logger::ReplyTimer::noReplyText());
}
