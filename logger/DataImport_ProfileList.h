#pragma once
// "温度曲线清单": the logger's run directory as a list of its 20 slots, the
// runs already stored marked red, the download of one run on a double-click
// into a new RunData row, and the deletion of runs on the logger. Everything
// runs on the user-interface thread: the buttons, the port's receive event
// and the timers.
//
// A download is driven by the replies, one request outstanding at a time,
// by the state machine of logger/core/RunDownload.h, which keeps the line in
// step. It reads the directory first and goes on only while the row's slot
// still holds the run the row shows. The run is stored only when exactly its byte count has arrived, and
// then its header row and its samples go into the database together in one
// transaction. When the logger stops answering, answers out of step, the
// port goes away or the store fails, nothing is stored and the operator is
// told, so the run stays on the logger to be imported again. A directory
// read that gets no good reply empties the list and says so: rows of a
// directory that may no longer be the logger's are never offered.

#include "logger/MSComm.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/ReplyTimer.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"

#include "shell/BaseDialog.h"
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <array>

class CTextProgressCtrl;
class QLabel;
class QPushButton;
class QTableWidget;

class CDataImport_ProfileList : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 252 };
    static constexpr int kRows = 20;

    explicit CDataImport_ProfileList(QWidget *parent = nullptr);
    ~CDataImport_ProfileList() override;

    // Given by the data-import page before the dialog runs.
    qint16 m_nPort = 1;
    QString m_strProductID;
    QString m_strRecipeID;

    // Operations of the dialog (the buttons and the double-click call these).
    void ImportRun(int row);
    void DeleteSelectedRuns();
    void OnRefresh();
    void DeleteAllRuns();

    // Timing: window timer 1 (progress and the end of a download) and the
    // time-out of one request during a download. Tests shorten them. The
    // directory reply is waited for this long too, and at least the
    // logger dialogs' reply time-out.
    void setTickInterval(int ms);
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    static constexpr int kDefaultRequestTimeoutMs = 1500;
    static constexpr int kMaxResends = logger::RunDownload::kDefaultMaxResends;

    bool downloading() const { return m_phase != Phase::Idle; }
    // Something is still to come from a timer: a reply awaited (the
    // directory's, a download request's), the quiet line a download waits
    // for, or its progress ticks.
    bool waiting() const
    {
        return m_directoryWait.isActive() || m_watchdog.isActive() || m_quiet.isActive() || m_timer.isActive();
    }

    // For tests and the page: the widgets and the state behind them.
    QTableWidget *list() const { return m_list; }
    CTextProgressCtrl *progress() const { return m_progress; }
    QPushButton *deleteButton() const { return m_btnDelete; }
    QPushButton *refreshButton() const { return m_btnRefresh; }
    QPushButton *deleteAllButton() const { return m_btnDeleteAll; }
    CMSComm *comm() const { return m_comm; }
    bool isMarked(int row) const { return m_marked[std::size_t(row)]; }
    int slotOfRow(int row) const { return m_rowSlot[std::size_t(row)]; }

signals:
    // A download ended: stored, or not (with the reason shown to the operator).
    void downloadFinished(bool stored);

protected:
    void paintEvent(QPaintEvent *event) override;
    void done(int result) override;

private:
    bool OnInitDialog() override;
    bool PortSetUp();
    void Send(const logger::Bytes &frame);
    void Send(const QByteArray &frame);
    void OnComm();
    void OnPortLost();
    void ParseReply(std::uint8_t byte);
    void OnDirectory(const logger::Bytes &data);
    void OnDirectoryTimeout();
    void OnTimer();
    void Apply(const logger::RunDownload::Step &step);
    void ReadRunDirectory();
    void QueryLoggerStatus();
    void LoadRunDates();
    void MarkImportedRuns();
    void DrawImportMarks(QPainter &p);
    void StoreRun();
    // Ends the download without a stored run and tells `why` (nothing when
    // it is empty: the store's refusal has been told).
    void FailDownload(const QString &why);
    // The bar's share: below 100 until the run is stored.
    int DownloadPercent() const;
    void SetBusy(bool busy);

    CMSComm *m_comm = nullptr;
    QTableWidget *m_list = nullptr;
    CTextProgressCtrl *m_progress = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnRefresh = nullptr;
    QPushButton *m_btnDeleteAll = nullptr;
    QPushButton *m_btnReturn = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLabel *m_hint = nullptr;

    logger::ReplyRecogniser m_rx;

    // Directory view.
    QList<logger::RunListRow> m_slots;  // by slot
    QByteArray m_directory;             // the directory reply's data the list shows
    std::array<int, kRows> m_rowSlot{}; // slot shown in each row
    std::array<bool, kRows> m_marked{};
    std::array<QString, kRows> m_rowDate; // date text of each row (empty before a reply)
    QSet<QString> m_storedDates;
    bool m_storedDatesRead = false;     // false after a read the database refused
    logger::ReplyTimer m_directoryWait; // the directory reply asked for

    // Download.
    enum class Phase { Idle, Downloading, Finishing };
    Phase m_phase = Phase::Idle;
    logger::RunDownload m_download{kMaxResends};
    logger::RunListRow m_selected;
    int m_finishingTicks = 0;
    QTimer m_timer;    // window timer 1
    QTimer m_watchdog; // the outstanding request's time-out
    QTimer m_quiet;    // the quiet line the download waits for
    int m_requestTimeoutMs = kDefaultRequestTimeoutMs;
};
