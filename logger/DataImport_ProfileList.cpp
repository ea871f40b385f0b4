/*
 * Shows the logger's run directory as a 20-row list and downloads or deletes runs on it. Bytes
 * from the port's receive event reach OnComm. During a download they go to the RunDownload state
 * machine; otherwise they go one by one to the reply recogniser, and a directory reply fills the
 * list through OnDirectory. Every download step returns a Step, which Apply carries out: it sends
 * the step's frame, arms the watchdog or the quiet timer, and then stores or fails the run.
 * m_phase gates every action, and m_rowSlot maps shown rows to logger slots. PortSetUp must
 * succeed before any request is sent, and a directory reply closes the port again.
 */
#include "logger/DataImport_ProfileList.h"

#include "controls/TextProgressCtrl.h"
#include "logger/core/RunStore.h"
#include "shell/PageDialog.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/ReadStep.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("提示:");
constexpr int kRowHeight = 17;

// The date goes on the first line after three spaces and the question on the second; both the
// import and the delete confirmations use this.
QString askText(const QString &date, const QString &question)
{
    return QStringLiteral("   ") + date + QStringLiteral("\n") + question;
}

// The "No." column holds a check box and a number up to "20" in its 40
// pixels: the list's items keep a margin of one pixel instead of three.
class CompactItemStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// Builds every widget and timer once; OnInitDialog resets the state each time the dialog opens.
CDataImport_ProfileList::CDataImport_ProfileList(QWidget *parent)
    : BaseDialog(PageDialog::ownerFor(parent)), m_rx(logger::runListTests(-1))
{
    setWindowTitle(QStringLiteral("温度曲线清单"));
    setModal(true);
    setFixedSize(PageDialog::kRunListWidth, PageDialog::kRunListHeight);

    m_comm = new CMSComm(this);
    connect(m_comm, &CMSComm::eventRaised, this, &CDataImport_ProfileList::OnComm);

    // The list sits beside the 20 import marks, one row every 17 pixels.
    m_list = new QTableWidget(0, 6, this);
    m_list->setObjectName(QStringLiteral("List1"));
    // 21 + 17 × 20 + 4 = 365 pixels: the 21-pixel header plus twenty 17-pixel rows, in step with
    // the marks drawn at y = 35 + 17·r.
    m_list->setGeometry(35, 10, 580, 21 + kRowHeight * kRows + 4);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum first: a default below the font's minimum would be raised.
    m_list->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->horizontalHeader()->setFixedHeight(21);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setStretchLastSection(false);
    // A double-click on any cell of a row imports it; ImportRun itself ignores rows past the list
    // and clicks during a download.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ImportRun(row); });
    // QWidget::setStyle does not take ownership, so the style is parented to the list and is
    // deleted with it.
    auto *itemStyle = new CompactItemStyle;
    itemStyle->setParent(m_list);
    m_list->setStyle(itemStyle);

    m_progress = new CTextProgressCtrl(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setGeometry(35, 400, 580, 22);

    m_hint = new QLabel(QStringLiteral("鼠标双击可导入数据..."), this);
    m_hint->setGeometry(35, 440, 300, 20);

    m_btnDelete = new QPushButton(QStringLiteral("删除记录"), this);
    m_btnRefresh = new QPushButton(QStringLiteral("刷 新"), this);
    m_btnDeleteAll = new QPushButton(QStringLiteral("删除所有"), this);
    m_btnReturn = new QPushButton(QStringLiteral("返回"), this);
    // Hidden but still wired to reject, so the dialog keeps a cancel path.
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->hide();
    // The four buttons are 100 pixels wide, 125 apart, at x = 75, 200, 325 and 450.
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

    // The one-second tick refreshes the progress bar during a download and counts the two
    // finishing ticks.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CDataImport_ProfileList::OnTimer);
    m_watchdog.setSingleShot(true);
    // The outstanding request got no reply in time; the download decides whether to resend or give
    // up, and Apply carries out that decision.
    connect(&m_watchdog, &QTimer::timeout, this, [this] { Apply(m_download.onTimeout()); });
    connect(&m_directoryWait, &logger::ReplyTimer::timedOut, this, &CDataImport_ProfileList::OnDirectoryTimeout);
    m_quiet.setSingleShot(true);
    // The quiet period the download asked for has passed with no bytes on the line.
    connect(&m_quiet, &QTimer::timeout, this, [this] { Apply(m_download.onQuiet()); });

    // Rows map to the same-numbered slots until a directory reply sets the real order.
    for (int r = 0; r < kRows; ++r)
        m_rowSlot[std::size_t(r)] = r;
}

// The timers stop before abandon, so no timeout reaches a download that is being torn down.
CDataImport_ProfileList::~CDataImport_ProfileList()
{
    // Nothing of a download in progress has been written.
    m_timer.stop();
    m_watchdog.stop();
    m_quiet.stop();
    m_directoryWait.stop();
    m_download.abandon();
}

// Changes only the tick. The watchdog uses m_requestTimeoutMs, and the quiet timer uses
// RunDownload's default.
void CDataImport_ProfileList::setTickInterval(int ms)
{
    m_timer.setInterval(ms);
}

// If the port will not open, the list stays empty and no request is sent. Otherwise the directory
// reply arrives later and fills the rows through OnDirectory.
bool CDataImport_ProfileList::OnInitDialog()
{
    PageDialog::placeAsRunList(this);

    m_phase = Phase::Idle;
    m_finishingTicks = 0;
    m_rx.reset();
    m_storedDates.clear();
    m_storedDatesRead = false;

    m_list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("采样时间"), QStringLiteral("采样点数"),
                                       QStringLiteral("采样频率"), QStringLiteral("有效通道"),
                                       QStringLiteral("通道位置")});
    // 40 + 150 + 3 × 65 + 135 = 520 pixels, inside the list's 580.
    const int widths[] = {40, 150, 65, 65, 65, 135};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, widths[c]);

    m_progress->hide();
    m_progress->SetBackColour(QColor(0, 255, 0));
    m_progress->SetTextColourOnBar(QColor(255, 255, 0));
    m_progress->SetTextColour(QColor(255, 0, 0));
    m_progress->SetRange(0, 100);
    m_progress->SetPos(0);

    // The marks are computed here while no rows exist yet, so all 20 show green until the
    // directory reply.
    if (PortSetUp()) {
        LoadRunDates();
        ReadRunDirectory();
        MarkImportedRuns();
        QueryLoggerStatus();
    }
    return true;
}

// An open port is reused as it is. When the open fails, the port's own error text is shown and
// callers send nothing. The settings are 115200 baud, no parity, 8 data bits and 1 stop bit.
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
    // The frame's bytes go into a QByteArray of the same size before they are written.
    m_comm->setOutput(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())));
}

void CDataImport_ProfileList::Send(const QByteArray &frame)
{
    m_comm->setOutput(frame);
}

void CDataImport_ProfileList::ReadRunDirectory()
{
    // The awaited command is set before the request goes out, so even a reply that comes back at
    // once is recognised.
    m_rx.await(logger::replyCommand(logger::ReadRunDirectory));
    Send(logger::requestReadRunDirectory());
    // Tests may shorten the request time-out, but the directory is still given at least the
    // default reply time.
    m_directoryWait.start(std::max(m_requestTimeoutMs, logger::ReplyTimer::kDefaultTimeoutMs));
}

void CDataImport_ProfileList::OnDirectoryTimeout()
{
    // A download owns the port and its own time-outs, so a late directory time-out must not clear
    // the list under it.
    if (m_phase == Phase::Downloading)
        return;
    // The rows shown may be another logger's now: none is offered.
    m_rx.reset();
    // Both the rows and the row-to-slot mapping go back to their empty start, so no old slot can
    // be imported.
    m_list->setRowCount(0);
    m_slots.clear();
    m_directory.clear();
    m_rowDate.fill(QString());
    for (int r = 0; r < kRows; ++r)
        m_rowSlot[std::size_t(r)] = r;
    MarkImportedRuns();
    m_comm->setPortOpen(false);
    msg::show(this, logger::ReplyTimer::noReplyText(), kCaption, msg::Buttons::Ok, msg::Icon::Warning);
}

void CDataImport_ProfileList::QueryLoggerStatus()
{
    m_rx.await(logger::replyCommand(logger::QueryLoggerStatus));
    Send(logger::requestQueryLoggerStatus());
}

void CDataImport_ProfileList::OnComm()
{
    // Device loss is checked first; any event other than receive is ignored.
    if (m_comm->CommEvent() == CMSComm::comEvDeviceLost) {
        OnPortLost();
        return;
    }
    if (m_comm->CommEvent() != CMSComm::comEvReceive)
        return;
    const QByteArray bytes = m_comm->Input();
    if (m_phase == Phase::Downloading && m_download.active()) {
        // The download judges the bytes itself, and must know whether more
        // had already arrived behind them.
        Apply(m_download.onBytes(bytes, m_comm->InBufferCount() > 0));
        return;
    }
    // A directory reply closes the port inside this loop, and that ends the loop before the next
    // byte.
    for (char c : bytes) {
        ParseReply(std::uint8_t(c));
        if (!m_comm->PortOpen())
            break; // a directory reply closed the port: the rest is not ours
    }
}

void CDataImport_ProfileList::OnPortLost()
{
    m_rx.reset();
    m_directoryWait.stop();
    // During a download the state machine decides what losing the port means, and Apply reports
    // it.
    if (m_phase == Phase::Downloading) {
        Apply(m_download.onPortLost());
        return;
    }
    msg::show(this, m_comm->errorText(), kCaption, msg::Buttons::Ok, msg::Icon::Warning);
}

void CDataImport_ProfileList::ParseReply(std::uint8_t byte)
{
    const auto reply = m_rx.push(byte);
    // Incomplete frames and frames with a bad checksum are dropped here. A lost directory reply is
    // then reported by its time-out instead.
    if (!reply || !reply->checksumOk)
        return;
    // The status reply is not used; block replies count only inside a download.
    if (reply->command == logger::replyCommand(logger::ReadRunDirectory))
        OnDirectory(reply->data);
}

void CDataImport_ProfileList::OnDirectory(const logger::Bytes &data)
{
    // A download in progress keeps the port; a stray directory reply then
    // must not end it.
    if (m_phase == Phase::Downloading)
        return;

    m_directoryWait.stop();
    m_list->setRowCount(0);
    m_slots.clear();
    // The raw reply is kept so that ImportRun can give the download the exact directory entry this
    // list was built from.
    m_directory = QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
    const std::vector<logger::RunDirectoryEntry> entries = logger::decodeRunDirectory(data);
    // One row is built per decoded entry, in slot order. listOrder then gives the display order,
    // and only the first 20 rows are shown.
    for (int s = 0; s < int(entries.size()); ++s)
        m_slots.append(logger::makeRow(s, entries[std::size_t(s)]));
    const QList<int> order = logger::listOrder(m_slots);

    // The table always has 20 rows; the rows past the decoded entries stay without items.
    m_list->setRowCount(kRows);
    for (int r = 0; r < kRows && r < order.size(); ++r) {
        const logger::RunListRow &row = m_slots[order[r]];
        m_rowSlot[std::size_t(r)] = row.slot;
        m_rowDate[std::size_t(r)] = row.date;
        // The number shown is the display position counted from 1, not the logger slot.
        auto *no = new QTableWidgetItem(QString::number(r + 1));
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        no->setCheckState(Qt::Unchecked);
        m_list->setItem(r, 0, no);
        const QStringList texts = logger::rowTexts(row);
        for (int c = 0; c < int(texts.size()); ++c) {
            auto *it = new QTableWidgetItem(texts[c]);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_list->setItem(r, c + 1, it);
        }
    }

    // The stored dates are read again with each directory, so the marks follow the database. After
    // that the port is closed.
    LoadRunDates();
    MarkImportedRuns();
    m_comm->setPortOpen(false);
}

void CDataImport_ProfileList::LoadRunDates()
{
    const db::ReadStep step(this);
    m_storedDates = logger::loadRunDates(this, &m_storedDatesRead);
}

void CDataImport_ProfileList::MarkImportedRuns()
{
    QStringList dates;
    // Only rows the table has give dates. For every other row, value() supplies false, so with no
    // rows all 20 marks are green.
    for (int r = 0; r < kRows && r < m_list->rowCount(); ++r)
        dates << m_rowDate[std::size_t(r)];
    const QList<bool> marks = logger::importedMarks(dates, m_storedDates);
    for (int r = 0; r < kRows; ++r)
        m_marked[std::size_t(r)] = marks.value(r, false);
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
        p.setBrush(isMarked(r) ? QColor(255, 0, 0) : QColor(0, 255, 0));
        // Red means stored and green means not. Row 0's mark is at y = 35 and row 19's is at y =
        // 35 + 17 × 19 = 358.
        p.drawEllipse(QRect(19, 35 + kRowHeight * r, 10, 10));
    }
}

void CDataImport_ProfileList::ImportRun(int row)
{
    if (downloading() || row < 0 || row >= m_list->rowCount() || row >= kRows)
        return;
    // value() returns a default row if the mapped slot is beyond the decoded entries.
    const logger::RunListRow selected = m_slots.value(slotOfRow(row));
    if (msg::show(this, askText(selected.date, QStringLiteral("      确定导入吗?")), kCaption, msg::Buttons::YesNo,
                  msg::Icon::Question)
        != msg::Answer::Yes)
        return;

    // Without the stored dates (another program held the file) no row is
    // known not to be imported yet: they are read again first, and while
    // the database refuses them nothing is imported.
    if (!m_storedDatesRead) {
        LoadRunDates();
        MarkImportedRuns();
        if (!m_storedDatesRead)
            return;
    }

    // The refusal check gets whether the row is already stored, plus its date and sample count;
    // any refusal is shown and nothing is sent.
    const logger::Refusal refusal = logger::refusal(isMarked(row), selected.date, selected.samples);
    if (refusal != logger::Refusal::None) {
        msg::show(this, logger::refusalText(refusal));
        return;
    }

    // The port opens only after the operator confirms and every check passes, so a refused import
    // never touches the line.
    if (!PortSetUp())
        return;
    m_selected = selected;
    m_finishingTicks = 0;
    m_progress->SetPos(0);
    m_phase = Phase::Downloading;
    SetBusy(true);
    m_timer.start();
    // The header row is written with the samples once the run is complete.
    // The download first reads the directory again: the slot must still hold
    // the run this row shows.
    const QByteArray entry =
        m_directory.mid(qsizetype(selected.slot) * logger::kDirectoryEntrySize, logger::kDirectoryEntrySize);
    Apply(m_download.start(selected.slot, selected.samples, selected.inputs, entry));
    // If the first step already failed, FailDownload has set the phase to Idle, so the bar stays
    // hidden.
    if (m_phase == Phase::Downloading)
        m_progress->show();
}

void CDataImport_ProfileList::SetBusy(bool busy)
{
    m_list->setEnabled(!busy);
    m_btnDelete->setEnabled(!busy);
    m_btnRefresh->setEnabled(!busy);
    m_btnDeleteAll->setEnabled(!busy);
}

void CDataImport_ProfileList::Apply(const logger::RunDownload::Step &step)
{
    // Once the download has failed, been stored or been abandoned, steps arriving late from timers
    // or bytes do nothing.
    if (m_phase != Phase::Downloading)
        return;
    if (!step.send.isEmpty())
        Send(step.send);
    // Reply waits on the watchdog, Quiet waits on the quiet timer, None stops both, and Keep
    // leaves whichever timer is running.
    switch (step.wait) {
    case logger::RunDownload::Wait::Reply:
        m_quiet.stop();
        m_watchdog.start(m_requestTimeoutMs);
        break;
    case logger::RunDownload::Wait::Quiet:
        m_watchdog.stop();
        m_quiet.start(logger::RunDownload::kDefaultQuietMs);
        break;
    case logger::RunDownload::Wait::None:
        m_watchdog.stop();
        m_quiet.stop();
        break;
    case logger::RunDownload::Wait::Keep:
        break;
    }
    m_progress->SetPos(DownloadPercent());
    if (m_download.state() == logger::RunDownload::State::Complete)
        StoreRun();
    else if (m_download.state() == logger::RunDownload::State::Failed)
        FailDownload(logger::RunDownload::failureText(m_download.failure(), m_download.totalBytes()));
}

void CDataImport_ProfileList::StoreRun()
{
    // The byte count is checked before anything is written, so a short or long run fails with
    // BadSize and the database is not touched.
    if (!logger::wholeRun(m_selected, m_download.raw())) {
        FailDownload(logger::RunDownload::failureText(logger::RunDownload::Failure::BadSize, m_download.totalBytes()));
        return;
    }
    const qint64 id = logger::storeRun(m_selected, conv::asciiToInt(m_strProductID), conv::asciiToInt(m_strRecipeID),
                                       m_download.raw(), this);
    // A non-positive id means the store refused the run and has already told the operator, so
    // FailDownload gets an empty text.
    if (id <= 0) {
        FailDownload(QString()); // the refusal has been told, once
        return;
    }
    // The stored row holds this date: the run is marked at once, whether or
    // not the logger's list comes again.
    m_storedDates.insert(m_selected.date);
    // Finishing keeps the dialog busy for two ticks with the bar full before it returns to the
    // list.
    m_phase = Phase::Finishing;
    m_finishingTicks = 0;
    m_progress->SetPos(100);
}

void CDataImport_ProfileList::OnTimer()
{
    if (m_phase == Phase::Downloading) {
        m_progress->SetPos(DownloadPercent());
        return;
    }
    if (m_phase == Phase::Finishing) {
        m_progress->SetPos(100);
        // At the default 1000 ms tick, the full bar shows for about two seconds.
        if (++m_finishingTicks >= 2) {
            m_progress->hide();
            m_timer.stop();
            m_phase = Phase::Idle;
            m_rx.reset();
            // The port is still open from the download, unless the logger
            // went away since (told already): then nothing is asked of it.
            if (m_comm->PortOpen())
                ReadRunDirectory();
            MarkImportedRuns();
            SetBusy(false);
            emit downloadFinished(true);
        }
        return;
    }
    // When idle, the tick stops itself.
    m_timer.stop();
}

int CDataImport_ProfileList::DownloadPercent() const
{
    // 100 once the run is stored: a run received whole but refused by the
    // database never shows as done.
    return std::min(m_download.percent(), 99);
}

void CDataImport_ProfileList::FailDownload(const QString &why)
{
    m_watchdog.stop();
    m_quiet.stop();
    m_timer.stop();
    m_phase = Phase::Idle;
    m_progress->hide();
    // The port is closed, so the next action opens it again through PortSetUp.
    m_comm->setPortOpen(false);
    SetBusy(false);
    if (!why.isEmpty())
        msg::show(this, why, kCaption, msg::Buttons::Ok, msg::Icon::Warning);
    emit downloadFinished(false);
}

// Return (accept), Cancel (reject) and closing the window all pass through here.
void CDataImport_ProfileList::done(int result)
{
    m_timer.stop();
    m_directoryWait.stop();
    if (m_phase == Phase::Downloading) {
        // Closed in the middle of a download: nothing of it is kept.
        m_watchdog.stop();
        m_quiet.stop();
        m_download.abandon();
        m_phase = Phase::Idle;
        m_progress->hide();
        m_comm->setPortOpen(false);
        msg::show(this, logger::RunDownload::abandonedText(), kCaption, msg::Buttons::Ok, msg::Icon::Information);
        emit downloadFinished(false);
    }
    m_phase = Phase::Idle;
    m_comm->setPortOpen(false);
    QDialog::done(result);
}

void CDataImport_ProfileList::DeleteSelectedRuns()
{
    if (downloading() || !PortSetUp())
        return;
    for (int r = 0; r < kRows && r < m_list->rowCount(); ++r) {
        QTableWidgetItem *no = m_list->item(r, 0);
        // A row counts as chosen if its box is checked or the row is selected, and each chosen row
        // is confirmed on its own.
        const bool chosen =
            (no && no->checkState() == Qt::Checked) || m_list->selectionModel()->isRowSelected(r, QModelIndex());
        if (!chosen)
            continue;
        if (msg::show(this, askText(m_rowDate[std::size_t(r)], QStringLiteral("      确定删除吗?")), kCaption,
                      msg::Buttons::YesNo, msg::Icon::Question)
            == msg::Answer::Yes)
            Send(logger::requestDeleteRun(slotOfRow(r)));
    }
    m_comm->setPortOpen(false);
}

void CDataImport_ProfileList::DeleteAllRuns()
{
    if (downloading() || !PortSetUp())
        return;
    if (msg::show(this, QStringLiteral("确定全部删除吗???"), kCaption, msg::Buttons::YesNo, msg::Icon::Question)
        == msg::Answer::Yes) {
        Send(logger::requestDeleteAllRuns());
        // The port stays open for the directory reply; if none comes, OnDirectoryTimeout closes
        // it.
        ReadRunDirectory(); // its reply refills the list and closes the port
    } else {
        m_comm->setPortOpen(false);
    }
}

void CDataImport_ProfileList::OnRefresh()
{
    if (downloading() || !PortSetUp())
        return;
    // The port stays open until the directory reply or its time-out closes it.
    ReadRunDirectory();
}
