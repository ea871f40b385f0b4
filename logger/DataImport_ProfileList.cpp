#include "logger/DataImport_ProfileList.h"

#include "controls/TextProgressCtrl.h"
#include "shell/db/DbOperation.h"
#include "shell/core/MessageBox.h"
#include "shell/PageDialog.h"
#include "shell/db/Recordset.h"
#include "shell/db/TextConv.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString kCaption = QStringLiteral("提示:");
constexpr int kRowHeight = 17;

QString askText(const QString &date, const QString &question)
{
    return QStringLiteral("   ") + date + QStringLiteral("\n") + question;
}

QString notStoredText(RunDownload::Failure f, std::uint32_t byteCount)
{
    const QString stays = QStringLiteral("\n这组数据仍在记录仪中,可以重新导入。");
    switch (f) {
    case RunDownload::Failure::NoAnswer:
        return QStringLiteral("记录仪没有应答,数据导入失败,没有保存数据。") + stays;
    case RunDownload::Failure::BadBlocks:
        return QStringLiteral("数据多次校验出错,数据导入失败,没有保存数据。") + stays;
    case RunDownload::Failure::BadSize:
        return QStringLiteral("记录仪报告的数据长度(%1字节)与这组数据的采样点数和通道数不符,"
                              "不能导入,没有保存数据。")
                   .arg(byteCount)
             + stays;
    case RunDownload::Failure::None:
        break;
    }
    return QStringLiteral("数据导入失败,没有保存数据。") + stays;
}

} // namespace

CDataImport_ProfileList::CDataImport_ProfileList(QWidget *parent)
    : BaseDialog(PageDialog::ownerFor(parent)),
      m_rx(logger::runListTests(-1)),
      m_pRecordset(std::make_unique<db::Recordset>())
{
    setWindowTitle(QStringLiteral("温度曲线清单"));
    setModal(true);
    setFixedSize(PageDialog::kRunListWidth, PageDialog::kRunListHeight);

    m_comm = new CMSComm(this);
    connect(m_comm, &CMSComm::OnComm, this, &CDataImport_ProfileList::OnComm);

    // The list sits beside the 20 import marks, one row every 17 pixels.
    m_list = new QTableWidget(0, 6, this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(35, 10, 580, 21 + kRowHeight * kRows + 4);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_list->horizontalHeader()->setFixedHeight(21);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setStretchLastSection(false);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ImportRun(row); });

    m_progress = new CTextProgressCtrl(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setGeometry(35, 400, 580, 22);

    m_hint = new QLabel(QStringLiteral("鼠标双击可导入数据..."), this);
    m_hint->setGeometry(35, 440, 300, 20);

    m_btnDelete = new QPushButton(QStringLiteral("删除记录"), this);
    m_btnRefresh = new QPushButton(QStringLiteral("刷 新"), this);
    m_btnDeleteAll = new QPushButton(QStringLiteral("删除所有"), this);
    m_btnReturn = new QPushButton(QStringLiteral("返回"), this);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->hide();
    int x = 75;
    for (QPushButton *b : {m_btnDelete, m_btnRefresh, m_btnDeleteAll, m_btnReturn}) {
        b->setGeometry(x, 560, 100, 28);
        b->setAutoDefault(false);
        x += 125;
    }
    connect(m_btnDelete, &QPushButton::clicked, this, &CDataImport_ProfileList::DeleteSelectedRuns);
    connect(m_btnRefresh, &QPushButton::clicked, this, &CDataImport_ProfileList::OnRefresh);
    connect(m_btnDeleteAll, &QPushButton::clicked, this, &CDataImport_ProfileList::DeleteAllRuns);
    connect(m_btnReturn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CDataImport_ProfileList::OnTimer);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &CDataImport_ProfileList::OnRequestTimeout);

    for (int r = 0; r < kRows; ++r)
        m_rowSlot[std::size_t(r)] = r;
}

CDataImport_ProfileList::~CDataImport_ProfileList()
{
    m_timer.stop();
    m_watchdog.stop();
    if (m_phase == Phase::Downloading && m_download.active())
        RemoveRunHeader();
}

void CDataImport_ProfileList::setTickInterval(int ms) { m_timer.setInterval(ms); }

bool CDataImport_ProfileList::OnInitDialog()
{
    PageDialog::placeAsRunList(this);

    m_phase = Phase::Idle;
    m_finishingTicks = 0;
    m_rx.reset();
    m_storedDates.clear();

    m_list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("采样时间"),
                                       QStringLiteral("采样点数"), QStringLiteral("采样频率"),
                                       QStringLiteral("有效通道"), QStringLiteral("通道位置")});
    const int widths[] = {40, 150, 65, 65, 65, 135};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, widths[c]);

    m_progress->hide();
    m_progress->SetBackColour(QColor(0, 255, 0));
    m_progress->SetTextColourOnBar(QColor(255, 255, 0));
    m_progress->SetTextColour(QColor(255, 0, 0));
    m_progress->SetRange(0, 100);
    m_progress->SetPos(0);

    if (PortSetUp()) {
        LoadRunDates();
        ReadRunDirectory();
        MarkImportedRuns();
        QueryLoggerStatus();
    }
    return true;
}

bool CDataImport_ProfileList::PortSetUp()
{
    m_comm->setCommPort(m_nPort);
    m_comm->setInputMode(1);
    m_comm->setInBufferSize(1024);
    m_comm->setOutBufferSize(512);
    m_comm->setSettings(QStringLiteral("115200,N,8,1"));
    if (!m_comm->PortOpen() && !m_comm->setPortOpen(true)) {
        msg::show(this, m_comm->errorText(), QString(), msg::Buttons::Ok, msg::Icon::Warning);
        return false;
    }
    m_comm->setRThreshold(1);
    m_comm->setInputLen(0);
    m_comm->Input(); // whatever waits is stale
    m_rx.reset();
    return true;
}

void CDataImport_ProfileList::Send(const logger::Bytes &frame)
{
    m_comm->setOutput(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())));
}

void CDataImport_ProfileList::Send(const QByteArray &frame) { m_comm->setOutput(frame); }

void CDataImport_ProfileList::ReadRunDirectory() { Send(logger::requestReadRunDirectory()); }

void CDataImport_ProfileList::QueryLoggerStatus() { Send(logger::requestQueryLoggerStatus()); }

void CDataImport_ProfileList::OnComm()
{
    if (m_comm->CommEvent() != CMSComm::comEvReceive)
        return;
    const QByteArray bytes = m_comm->Input();
    for (char c : bytes) {
        ParseReply(std::uint8_t(c));
        if (!m_comm->PortOpen())
            break; // a directory reply closed the port: the rest is not ours
    }
}

void CDataImport_ProfileList::UpdateExpectedBlock()
{
    const int len = m_download.expectedBlockLength();
    m_rx.setExpectedLength(logger::replyCommand(logger::ReadDataBlock), len > 0 ? len : -1);
}

void CDataImport_ProfileList::ParseReply(std::uint8_t byte)
{
    const auto reply = m_rx.push(byte);
    if (!reply)
        return;
    switch (reply->command) {
    case logger::replyCommand(logger::QueryLoggerStatus):
        if (reply->checksumOk && !reply->data.empty())
            m_status = reply->data[0];
        break;
    case logger::replyCommand(logger::ReadRunDirectory):
        if (reply->checksumOk)
            OnDirectory(reply->data);
        break;
    case logger::replyCommand(logger::SelectRun):
        if (reply->checksumOk)
            OnRunSize(reply->data);
        break;
    case logger::replyCommand(logger::ReadDataBlock):
        OnDataBlock(*reply);
        break;
    default:
        break;
    }
}

void CDataImport_ProfileList::OnDirectory(const logger::Bytes &data)
{
    // A download in progress keeps the port; a stray directory reply then
    // must not end it.
    if (m_phase == Phase::Downloading)
        return;

    m_list->setRowCount(0);
    m_slots.clear();
    const std::vector<logger::RunDirectoryEntry> entries = logger::decodeRunDirectory(data);
    for (int s = 0; s < int(entries.size()); ++s)
        m_slots.append(logger::makeRow(s, entries[std::size_t(s)]));
    const QList<int> order = logger::listOrder(m_slots);

    m_list->setRowCount(kRows);
    for (int r = 0; r < kRows && r < order.size(); ++r) {
        const logger::RunListRow &row = m_slots[order[r]];
        m_rowSlot[std::size_t(r)] = row.slot;
        m_rowDate[std::size_t(r)] = row.date;
        auto *no = new QTableWidgetItem(QString::number(r + 1));
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        no->setCheckState(Qt::Unchecked);
        m_list->setItem(r, 0, no);
        const QString texts[] = {row.date, row.samples, row.period, row.inputs, row.channels};
        for (int c = 0; c < 5; ++c) {
            auto *it = new QTableWidgetItem(texts[c]);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_list->setItem(r, c + 1, it);
        }
    }

    LoadRunDates();
    MarkImportedRuns();
    m_comm->setPortOpen(false);
}

void CDataImport_ProfileList::MarkImportedRuns()
{
    for (int r = 0; r < kRows; ++r)
        m_marked[std::size_t(r)] = m_storedDates.contains(m_rowDate[std::size_t(r)])
                                && r < m_list->rowCount();
    update();
}

void CDataImport_ProfileList::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    DrawImportMarks(p);
}

void CDataImport_ProfileList::DrawImportMarks(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::black);
    for (int r = 0; r < kRows; ++r) {
        p.setBrush(m_marked[std::size_t(r)] ? QColor(255, 0, 0) : QColor(0, 255, 0));
        p.drawEllipse(QRect(19, 35 + kRowHeight * r, 10, 10));
    }
}

void CDataImport_ProfileList::ImportRun(int row)
{
    if (downloading() || row < 0 || row >= m_list->rowCount() || row >= kRows)
        return;
    const logger::RunListRow selected = m_slots.value(m_rowSlot[std::size_t(row)]);
    if (msg::show(this, askText(selected.date, QStringLiteral("      确定导入吗?")), kCaption,
                  msg::Buttons::YesNo, msg::Icon::Question)
        != msg::Answer::Yes)
        return;

    const logger::Refusal refusal = logger::refusal(
        m_marked[std::size_t(row)], selected.date, conv::asciiToInt(selected.samples));
    if (refusal != logger::Refusal::None) {
        msg::show(this, logger::refusalText(refusal));
        return;
    }

    if (!PortSetUp())
        return;
    m_selected = selected;
    m_newRunId = 0;
    m_finishingTicks = 0;
    m_progress->SetPos(0);
    m_phase = Phase::Downloading;
    SetBusy(true);
    m_timer.start();

    Send(m_download.start(selected.slot, conv::asciiToInt(selected.samples),
                          conv::asciiToInt(selected.inputs)));
    m_watchdog.start(m_requestTimeoutMs);

    if (!AddRunHeader(selected.date)) {
        // Nothing could be stored: do not read a run that has nowhere to go.
        m_download.abandon();
        FailDownload(notStoredText(RunDownload::Failure::None, 0));
        return;
    }
    m_progress->show();
}

void CDataImport_ProfileList::SetBusy(bool busy)
{
    m_list->setEnabled(!busy);
    m_btnDelete->setEnabled(!busy);
    m_btnRefresh->setEnabled(!busy);
    m_btnDeleteAll->setEnabled(!busy);
}

void CDataImport_ProfileList::OnRunSize(const logger::Bytes &data)
{
    if (m_phase != Phase::Downloading || data.size() < 4)
        return;
    AfterDownloadStep(m_download.onRunSize(logger::u32At(data, 0)));
}

void CDataImport_ProfileList::OnDataBlock(const logger::RecognisedReply &reply)
{
    if (m_phase != Phase::Downloading || m_download.state() != RunDownload::State::AwaitingBlock)
        return;
    if (!reply.checksumOk)
        m_rx.dropNewest(reply.frameLength); // the damaged frame goes; the block is asked for again
    const QByteArray data(reinterpret_cast<const char *>(reply.data.data()), qsizetype(reply.data.size()));
    AfterDownloadStep(m_download.onBlock(reply.checksumOk, data));
}

void CDataImport_ProfileList::OnRequestTimeout()
{
    if (m_phase != Phase::Downloading)
        return;
    AfterDownloadStep(m_download.onTimeout());
}

void CDataImport_ProfileList::AfterDownloadStep(const QByteArray &next)
{
    UpdateExpectedBlock();
    m_progress->SetPos(m_download.percent());
    switch (m_download.state()) {
    case RunDownload::State::AwaitingSize:
    case RunDownload::State::AwaitingBlock:
        if (!next.isEmpty())
            Send(next);
        m_watchdog.start(m_requestTimeoutMs);
        break;
    case RunDownload::State::Complete:
        m_watchdog.stop();
        if (StoreRunSamples()) {
            m_phase = Phase::Finishing;
            m_finishingTicks = 0;
            m_progress->SetPos(100);
        } else {
            FailDownload(notStoredText(RunDownload::Failure::None, 0));
        }
        break;
    case RunDownload::State::Failed:
        FailDownload(notStoredText(m_download.failure(), m_download.totalBytes()));
        break;
    case RunDownload::State::Idle:
        break;
    }
}

void CDataImport_ProfileList::OnTimer()
{
    if (m_phase == Phase::Downloading) {
        m_progress->SetPos(m_download.percent());
        return;
    }
    if (m_phase == Phase::Finishing) {
        m_progress->SetPos(100);
        if (++m_finishingTicks >= 2) {
            m_progress->hide();
            m_timer.stop();
            m_phase = Phase::Idle;
            ReadRunDirectory(); // the port is still open from the download
            MarkImportedRuns();
            SetBusy(false);
            emit downloadFinished(true);
        }
        return;
    }
    m_timer.stop();
}

void CDataImport_ProfileList::FailDownload(const QString &why)
{
    m_watchdog.stop();
    m_timer.stop();
    RemoveRunHeader();
    m_newRunId = 0;
    m_phase = Phase::Idle;
    UpdateExpectedBlock();
    m_progress->hide();
    m_comm->setPortOpen(false);
    SetBusy(false);
    msg::show(this, why, kCaption, msg::Buttons::Ok, msg::Icon::Warning);
    emit downloadFinished(false);
}

void CDataImport_ProfileList::done(int result)
{
    if (m_phase == Phase::Downloading) {
        // Closed in the middle of a download: nothing of it is kept.
        m_watchdog.stop();
        m_timer.stop();
        m_download.abandon();
        RemoveRunHeader();
        m_newRunId = 0;
        m_phase = Phase::Idle;
    }
    m_timer.stop();
    m_comm->setPortOpen(false);
    QDialog::done(result);
}

void CDataImport_ProfileList::DeleteSelectedRuns()
{
    if (downloading() || !PortSetUp())
        return;
    for (int r = 0; r < kRows && r < m_list->rowCount(); ++r) {
        QTableWidgetItem *no = m_list->item(r, 0);
        const bool chosen = (no && no->checkState() == Qt::Checked)
                         || m_list->selectionModel()->isRowSelected(r, QModelIndex());
        if (!chosen)
            continue;
        if (msg::show(this, askText(m_rowDate[std::size_t(r)], QStringLiteral("      确定删除吗?")),
                      kCaption, msg::Buttons::YesNo, msg::Icon::Question)
            == msg::Answer::Yes)
            Send(logger::requestDeleteRun(m_rowSlot[std::size_t(r)]));
    }
    m_comm->setPortOpen(false);
}

void CDataImport_ProfileList::DeleteAllRuns()
{
    if (downloading() || !PortSetUp())
        return;
    if (msg::show(this, QStringLiteral("确定全部删除吗???"), kCaption, msg::Buttons::YesNo,
                  msg::Icon::Question)
        == msg::Answer::Yes) {
        Send(logger::requestDeleteAllRuns());
        ReadRunDirectory(); // its reply refills the list and closes the port
    } else {
        m_comm->setPortOpen(false);
    }
}

void CDataImport_ProfileList::OnRefresh()
{
    if (downloading() || !PortSetUp())
        return;
    ReadRunDirectory();
}

// ---- Database --------------------------------------------------------------

void CDataImport_ProfileList::LoadRunDates()
{
    m_storedDates.clear();
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Data_Runs_Query")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            QString date;
            if (rs.GetText("Date", date))
                m_storedDates.insert(date);
        }
    });
}

bool CDataImport_ProfileList::AddRunHeader(const QString &date)
{
    m_selected.date = date;
    const logger::HeaderRow header = logger::headerRow(
        m_selected, conv::asciiToInt(m_strProductID), conv::asciiToInt(m_strRecipeID));
    db::Recordset &rs = *m_pRecordset;
    qint64 key = 0;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM RunData")); });
    db::block(this, [&] {
        // No empty test here: once the operator has deleted every run, the
        // next import must still be able to add the first row again.
        rs.AddNew();
        for (const auto &[column, value] : header) {
            if (value.typeId() == QMetaType::Int)
                rs.PutLong(column, value.toInt());
            else
                rs.PutText(column, value.toString());
        }
        rs.Update();
        // The new row is current: its key finds it again when the samples come.
        key = rs.GetValue("RunID").toLongLong();
    });
    m_newRunId = key;
    return key > 0;
}

bool CDataImport_ProfileList::StoreRunSamples()
{
    const int inputs = conv::asciiToInt(m_selected.inputs);
    QByteArray chunk = runformat::sampleText(m_download.raw(), inputs);
    chunk.append('\0');
    const QString key = QString::number(m_newRunId);
    bool stored = false;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM RunData")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this, db::emptyTableTextEnglish());
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("RunID", key)) {
                rs.AppendChunk(4, chunk);
                rs.Update();
                stored = true;
                break;
            }
    });
    return stored;
}

void CDataImport_ProfileList::RemoveRunHeader()
{
    if (m_newRunId <= 0)
        return;
    const QString key = QString::number(m_newRunId);
    m_newRunId = 0;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM RunData")); });
    db::block(this, [&] {
        if (rs.IsBOF())
            return;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("RunID", key)) {
                rs.Delete();
                break;
            }
    });
}
