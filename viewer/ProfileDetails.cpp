#include "viewer/ProfileDetails.h"

#include "logger/runformat/RunFormat.h"
#include "shell/DataExchange.h"
#include "shell/PageDialog.h"
#include "shell/SortedCombo.h"
#include "shell/db/Scan.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunDetails.h"
#include "viewer/core/RunExport.h"
#include "viewer/core/RunState.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>

namespace {

QPixmap canvas()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    return pm;
}

// A circuit board with two chips (beside the product list).
QPixmap boardPicture()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setPen(QColor(0, 90, 0));
    p.setBrush(QColor(40, 150, 60));
    p.drawRect(2, 6, 27, 20);
    p.setBrush(Qt::black);
    p.drawRect(6, 10, 8, 6);
    p.drawRect(17, 14, 8, 8);
    p.setPen(QColor(230, 200, 80));
    for (int x = 5; x < 28; x += 4)
        p.drawPoint(x, 24);
    return pm;
}

// A profile curve over a grid (beside the recipe list).
QPixmap profilePicture()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(2, 3, 27, 25);
    p.setPen(QColor(190, 187, 182));
    for (int i = 9; i < 28; i += 6) {
        p.drawLine(3, i, 28, i);
        p.drawLine(i, 4, i, 27);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    const QPointF curve[] = {{3, 25}, {10, 18}, {16, 16}, {21, 7}, {24, 12}, {28, 24}};
    p.drawPolyline(curve, 6);
    return pm;
}

QLineEdit *edit(QWidget *parent, const QString &label, int y)
{
    (new QLabel(label, parent))->setGeometry(300, y + 3, 50, 20);
    auto *e = new QLineEdit(parent);
    e->setGeometry(352, y, 190, 24);
    return e;
}

} // namespace

CProfileDetails::CProfileDetails(QWidget *parent, const viewer::RunState &state)
    : BaseDialog(PageDialog::ownerFor(parent)), m_state(state)
{
    setWindowTitle(QStringLiteral("曲线明细"));
    setFixedSize(560, 330);

    m_calDate = new QCalendarWidget(this);
    m_calDate->setGeometry(12, 12, 270, 200);
    m_calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_dtTime = new QTimeEdit(this);
    m_dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_dtTime->setGeometry(12, 222, 120, 26);

    (new QGroupBox(QStringLiteral("产品清单"), this))->setGeometry(296, 6, 252, 62);
    auto *board = new QLabel(this);
    board->setGeometry(306, 28, 32, 32);
    board->setPixmap(boardPicture());
    m_cbProduct = new QComboBox(this);
    m_cbProduct->setGeometry(346, 30, 192, 26);

    (new QGroupBox(QStringLiteral("工艺清单"), this))->setGeometry(296, 74, 252, 62);
    auto *profile = new QLabel(this);
    profile->setGeometry(306, 96, 32, 32);
    profile->setPixmap(profilePicture());
    m_cbRecipe = new QComboBox(this);
    m_cbRecipe->setGeometry(346, 98, 192, 26);

    m_editLocation = edit(this, QStringLiteral("位置"), 148);
    m_editComment = edit(this, QStringLiteral("制程"), 180);
    m_editUser = edit(this, QStringLiteral("测试者"), 212);

    m_chkExport = new QCheckBox(QStringLiteral("输出Excel到桌面"), this);
    m_chkExport->setGeometry(12, 262, 200, 22);

    m_btnOK = new QPushButton(QStringLiteral("确定"), this);
    m_btnOK->setGeometry(360, 290, 84, 28);
    m_btnOK->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(456, 290, 84, 28);
    cancel->setAutoDefault(false);
    connect(m_btnOK, &QPushButton::clicked, this, &CProfileDetails::accept);
    // The operator picking a day sets the date, the day shown too.
    connect(m_calDate, &QCalendarWidget::clicked, this, [this] { m_daySet = true; });
    connect(m_calDate, &QCalendarWidget::activated, this, [this] { m_daySet = true; });
    connect(cancel, &QPushButton::clicked, this, &CProfileDetails::reject);
}

bool CProfileDetails::OnInitDialog()
{
    ddx::showStored(m_editComment, m_strComment);
    ddx::showStored(m_editUser, m_strUserName);
    ddx::showStored(m_editLocation, m_strLocation);
    ShowRunTime();
    ShowRunDate();
    FillProductCombo();
    FillRecipeCombo();
    SelectRunProduct();
    SelectRunRecipe();
    m_chkExport->setChecked(false);

    // What the dialog shows now is what OK compares with: a field the
    // operator leaves as it is is not written, so its stored bytes stay.
    m_shown = {m_editComment->text(), m_editUser->text(),          m_editLocation->text(),    m_calDate->selectedDate(),
               m_dtTime->time(),      m_cbProduct->currentIndex(), m_cbRecipe->currentIndex()};
    m_daySet = false;
    return true;
}

void CProfileDetails::ShowRunTime()
{
    // A text that is no run date shows midnight; it is kept as stored unless
    // the operator sets the date or the time.
    const auto date = runformat::readRunDate(m_strDate);
    m_dtTime->setTime(date ? date->time : QTime(0, 0));
}

void CProfileDetails::ShowRunDate()
{
    // A text that is no run date leaves the calendar on its own day.
    if (const auto date = runformat::readRunDate(m_strDate))
        m_calDate->setSelectedDate(date->day);
}

void CProfileDetails::FillProductCombo()
{
    // Each product with its key, by which it is chosen and saved: two names
    // that show alike (bytes that are not valid UTF-8 show as U+FFFD) stay
    // two products.
    m_cbProduct->clear();
    db::eachRow(
        QStringLiteral("Products"),
        [&](db::Recordset &row) { combo::addSorted(m_cbProduct, row.Text("ProductName"), row.Text("ProductID")); },
        this);
    m_cbProduct->setCurrentIndex(m_cbProduct->count() > 0 ? 0 : -1);
}

void CProfileDetails::FillRecipeCombo()
{
    // Each recipe with its key, as the products.
    QList<names::Keyed> recipes;
    db::eachRow(
        QStringLiteral("Recipe"),
        [&](db::Recordset &row) {
            recipes.append({row.Text("Recipe Name"), row.Text("RecipeID")});
        },
        this);
    combo::fillSorted(m_cbRecipe, recipes);
    m_cbRecipe->setCurrentIndex(m_cbRecipe->count() > 0 ? 0 : -1);
}

void CProfileDetails::SelectRunProduct()
{
    // The run's own product, by its key.
    const QString key = viewer::runProductId(m_strRunID, this);
    m_cbProduct->setCurrentIndex(key.isEmpty() ? -1 : m_cbProduct->findData(key));
}

void CProfileDetails::SelectRunRecipe()
{
    // The run's own recipe, by its key.
    combo::selectKey(m_cbRecipe, viewer::runRecipeId(m_strRunID, this));
}

viewer::SaveOutcome CProfileDetails::SaveRunDetails(const QString &runId)
{
    m_timeTime = m_dtTime->time();
    m_strComment = m_editComment->text();
    m_strUserName = m_editUser->text();
    m_strLocation = m_editLocation->text();

    // Only what the operator changed is written. A list without a selection
    // gives no key: the run keeps its own. Each entry carries its key.
    viewer::RunDetailsChoice choice;
    const int product = m_cbProduct->currentIndex();
    if (product >= 0 && product != m_shown.product)
        choice.values.productKey = m_cbProduct->currentData().toString();
    const int recipe = m_cbRecipe->currentIndex();
    if (recipe >= 0 && recipe != m_shown.recipe)
        choice.values.recipeKey = combo::selectedKey(m_cbRecipe);
    const QDate day = m_calDate->selectedDate();
    const bool dateSet = m_daySet || day != m_shown.day || m_timeTime != m_shown.time;
    m_strNewDate = dateSet ? viewer::runDateText(day, m_timeTime) : m_strDate;
    if (dateSet)
        choice.values.date = m_strNewDate;
    if (m_strComment != m_shown.comment)
        choice.values.comment = m_strComment;
    if (m_strUserName != m_shown.userName)
        choice.values.userName = m_strUserName;
    if (m_strLocation != m_shown.location)
        choice.values.location = m_strLocation;
    return viewer::saveChosenRunDetails(runId, choice, this);
}

void CProfileDetails::ExportRunCsv()
{
    viewer::exportRunCsv(m_state, m_strNewDate, m_timeTime, viewer::desktopFolder(), this);
}

void CProfileDetails::accept()
{
    switch (SaveRunDetails(m_strRunID)) {
    case viewer::SaveOutcome::Failed:
        return; // told; what was typed stays for another OK
    case viewer::SaveOutcome::NoRun:
        BaseDialog::reject(); // told; the run has nothing left to edit or export
        return;
    case viewer::SaveOutcome::Saved:
    case viewer::SaveOutcome::Empty:
        break;
    }
    if (m_chkExport->isChecked())
        ExportRunCsv();
    BaseDialog::accept();
}
