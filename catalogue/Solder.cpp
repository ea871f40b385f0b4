#include "catalogue/Solder.h"

#include "catalogue/SolderMaker.h"
#include "catalogue/SolderPictures.h"
#include "catalogue/Step1.h"
#include "catalogue/Step2.h"
#include "catalogue/Step3.h"
#include "catalogue/Step4.h"
#include "catalogue/Step5.h"
#include "catalogue/Wizard.h"
#include "catalogue/core/PasteChart.h"
#include "catalogue/core/SolderGlobals.h"
#include "shell/SortedCombo.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Wording.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

const QColor kPanel(200, 200, 200);
const QColor kPlot(255, 255, 212);
const QColor kMarkerPen(255, 125, 125);

QFont chartFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Gulim"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("sans-serif")});
    f.setWeight(QFont::Normal);
    f.setPixelSize(10); // an 11-pixel cell
    return f;
}

QFont gridFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    f.setWeight(QFont::Normal);
    f.setPixelSize(12);
    return f;
}

// Text with its top-left corner at `at`, on the painter's background.
void textAt(QPainter &p, QPoint at, const QString &text)
{
    p.drawText(at + QPoint(0, p.fontMetrics().ascent()), text);
}

// A float truncated toward zero, held within the int range.
int truncated(float v)
{
    if (!(std::fabs(v) < 2e9f))
        return v < 0 ? -2000000000 : 2000000000;
    return int(v);
}

QString solderDeleteQuestion()
{
    return QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!");
}
QString solderLastRowText()
{
    return QStringLiteral("不能删除最后一组数据!");
}

} // namespace

CSolder::CSolder(QWidget *parent) : PageDialog(QStringLiteral(" 波峰焊温控方案"), parent)
{
    auto *mainPage = new QPushButton(QStringLiteral("主画面"), this);
    mainPage->setGeometry(733, 1, 60, 19);
    mainPage->setDefault(true);
    connect(mainPage, &QPushButton::clicked, this, &QDialog::accept);

    auto *info = new QGroupBox(QStringLiteral("锡条信息"), this);
    info->setGeometry(15, 32, 778, 128);
    auto *makers = new QGroupBox(QStringLiteral("厂牌"), this);
    makers->setGeometry(30, 52, 360, 98);
    auto *models = new QGroupBox(QStringLiteral("型号"), this);
    models->setGeometry(417, 52, 360, 98);
    auto *chartFrame = new QFrame(this);
    chartFrame->setFrameShape(QFrame::Box);
    chartFrame->setGeometry(27, 167, 752, 362);

    m_cbSupplier = new QComboBox(this);
    m_cbSupplier->setObjectName(QStringLiteral("1026"));
    m_cbSupplier->setGeometry(45, 88, 200, 24);
    m_cbPaste = new QComboBox(this);
    m_cbPaste->setObjectName(QStringLiteral("1027"));
    m_cbPaste->setGeometry(432, 88, 200, 24);

    using solderpictures::Button;
    const struct {
        Button face;
        int x;
        const char16_t *tip;
        void (CSolder::*handler)();
    } buttons[] = {
        {Button::AddSupplier, 262, u"新增", &CSolder::OnAddSupplier},
        {Button::RenameSupplier, 304, u"修改", &CSolder::OnRenameSupplier},
        {Button::RemoveSupplier, 346, u"删除", &CSolder::OnDeleteSupplier},
        {Button::NewPaste, 649, u"新增", &CSolder::OnNewPaste},
        {Button::EditPaste, 691, u"编辑", &CSolder::OnEditPaste},
        {Button::RemovePaste, 733, u"删除", &CSolder::OnDeletePaste},
    };
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::number(1000 + i));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setIcon(QIcon(solderpictures::button(buttons[i].face)));
        b->setIconSize(QSize(solderpictures::kButtonSize, solderpictures::kButtonSize));
        b->setGeometry(buttons[i].x, 82, 38, 38);
        addButtonTip(b, QString::fromUtf16(buttons[i].tip));
        onDataClick(b, [this, handler = buttons[i].handler] { (this->*handler)(); });
        m_buttons[i] = b;
    }

    combo::onChoice(m_cbSupplier, this, [this] { OnSelchangeSupplier(); });
    combo::onChoice(m_cbPaste, this, [this] { OnSelchangePaste(); });
}

CSolder::~CSolder() = default;

QPushButton *CSolder::button(int id) const
{
    return id >= 1000 && id <= 1005 ? m_buttons[id - 1000] : nullptr;
}

bool CSolder::OnInitDialog()
{
    loadData();
    return true;
}

void CSolder::loadData()
{
    FillSupplierCombo();
    m_strSupplierName = combo::selectedText(m_cbSupplier);
    m_strSupplierID = catalogue::supplierIdOf(this, combo::selectedKey(m_cbSupplier));
    FillPasteCombo(m_strSupplierID);
    m_strPasteName = combo::selectedText(m_cbPaste);
    LoadProfile();
    UpdateButtons();
}

// ---- Lists ---------------------------------------------------------------------

void CSolder::FillSupplierCombo()
{
    // Each supplier with its key, by which it is found again: two names may
    // read alike.
    combo::fillSorted(m_cbSupplier, catalogue::suppliers(this));
}

void CSolder::FillPasteCombo(const QString &supplierId)
{
    // Each paste with its key, by which it is found again: two names may read alike.
    combo::fillSorted(m_cbPaste, catalogue::pastes(this, supplierId));
}

void CSolder::OnSelchangeSupplier()
{
    const db::ReadStep reads(this);
    m_strSupplierName = combo::selectedText(m_cbSupplier);
    m_strSupplierID = catalogue::supplierIdOf(this, combo::selectedKey(m_cbSupplier));
    FillPasteCombo(m_strSupplierID);
    OnSelchangePaste();
}

void CSolder::OnSelchangePaste()
{
    const db::ReadStep reads(this);
    m_strPasteName = combo::selectedText(m_cbPaste);
    LoadProfile();
    UpdateButtons();
    // The grid labels left of the plot area and values above it change too.
    update();
}

void CSolder::LoadProfile()
{
    // Read here, when the selection changes, never while painting: a
    // message from a paint would be painted over and shown again forever.
    const auto values = catalogue::pasteChartValues(this, combo::selectedKey(m_cbPaste));
    m_bHaveProfile = values.has_value();
    m_chart = values.value_or(catalogue::PasteChartValues{});
    // A target that is no number leaves the scale as it was, as no row does.
    if (const auto peak = catalogue::pasteChartValue(m_chart.peak); m_chart.found && peak)
        m_nPeakTemp = truncated(*peak);
}

void CSolder::UpdateButtons()
{
    // Without a supplier nothing but adding one makes sense; without a paste
    // it cannot be edited or deleted.
    const bool supplier = combo::hasChoice(m_cbSupplier);
    const bool paste = supplier && combo::hasChoice(m_cbPaste);
    for (int id : {1001, 1002, 1003})
        button(id)->setEnabled(supplier);
    for (int id : {1004, 1005})
        button(id)->setEnabled(paste);
}

// ---- Suppliers -------------------------------------------------------------------

void CSolder::RunSupplierDialog(int mode)
{
    CSolderMaker dlg(this);
    dlg.m_nMode = mode;
    if (mode == CSolderMaker::RenameMode) {
        dlg.m_strName = combo::selectedText(m_cbSupplier);
        dlg.m_strSupplierID = m_strSupplierID;
    }
    dlg.exec();
    if (g_bSupplierDlgCancelled)
        return;
    const db::ReadStep reads(this);
    FillSupplierCombo();
    // A renamed supplier by its key: another supplier's name may read as the new one.
    if (mode == CSolderMaker::RenameMode)
        combo::selectKey(m_cbSupplier, dlg.m_strSupplierID);
    else
        combo::selectExactly(m_cbSupplier, g_strSupplierName);
    OnSelchangeSupplier();
}

void CSolder::OnAddSupplier()
{
    RunSupplierDialog(CSolderMaker::AddMode);
}
void CSolder::OnRenameSupplier()
{
    RunSupplierDialog(CSolderMaker::RenameMode);
}

bool CSolder::ConfirmDelete()
{
    return msg::show(this, solderDeleteQuestion(), QStringLiteral("警告"), msg::Buttons::YesNo) == msg::Answer::Yes;
}

bool CSolder::ReadSupplierKey(QString &key, const QString &notDone)
{
    // The read is the first step of what follows: refused, it is told once,
    // with what was not done, and the page stays as it was.
    const db::ReadStep reads(this, notDone);
    bool read = false;
    key = catalogue::supplierIdOf(this, combo::selectedKey(m_cbSupplier), &read);
    return read && !reads.failed();
}

void CSolder::OnDeleteSupplier()
{
    // Nothing chosen: nothing to ask about or remove.
    if (!combo::hasChoice(m_cbSupplier))
        return;
    QString key;
    // Without the supplier's key (the database refused it, told) nothing is asked or removed.
    if (!ReadSupplierKey(key, db::notDeletedText()))
        return;
    // The last supplier stays: with the table empty no supplier could ever
    // be added again.
    if (m_cbSupplier->count() <= 1) {
        msg::show(this, solderLastRowText());
        return;
    }
    // Refused (told once), nothing was removed: the page shows what it
    // showed and a retry acts on the same supplier.
    if (!ConfirmDelete() || !catalogue::removeSupplier(this, key))
        return;
    const db::ReadStep reads(this);
    FillSupplierCombo();
    OnSelchangeSupplier();
}

// ---- Pastes ----------------------------------------------------------------------

void CSolder::RunWizard(const QString &mode)
{
    g_strPasteWizardMode = mode;
    g_strWizardSupplierName = combo::selectedText(m_cbSupplier);
    g_strWizardPasteName = combo::selectedText(m_cbPaste);
    g_strWizardPasteID = combo::selectedKey(m_cbPaste);
    // A paste stored without its supplier's key would belong to no supplier.
    if (!ReadSupplierKey(g_strWizardSupplierID))
        return;

    CWizard wizard(QStringLiteral("My Wizard"), this);
    wizard.addPage(new CStep1);
    wizard.addPage(new CStep2);
    wizard.addPage(new CStep3);
    wizard.addPage(new CStep4);
    wizard.addPage(new CStep5);
    wizard.exec();
    OnSelchangeSupplier();
}

void CSolder::OnNewPaste()
{
    RunWizard(catalogue::newPasteMode());
}
void CSolder::OnEditPaste()
{
    RunWizard(catalogue::editPasteMode());
}

void CSolder::OnDeletePaste()
{
    if (!combo::hasChoice(m_cbPaste))
        return;
    QString key;
    if (!ReadSupplierKey(key, db::notDeletedText()))
        return;
    const QString paste = combo::selectedKey(m_cbPaste);
    if (m_cbPaste->count() == 1) {
        msg::show(this, solderLastRowText());
        return;
    }
    // Refused (told once): the page as it was, the retry on the same paste.
    if (!ConfirmDelete() || !catalogue::removePaste(this, paste))
        return;
    const db::ReadStep reads(this);
    FillSupplierCombo();
    OnSelchangeSupplier();
}

// ---- Painting --------------------------------------------------------------------

void CSolder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPageLook(p, pageTitle());

    p.fillRect(28, 168, 750, 360, kPanel);
    p.fillRect(80, 195, 670, 295, kPlot);
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(75, 195, 750, 195);
    p.drawLine(750, 195, 750, 490);
    p.drawLine(750, 490, 75, 490);
    p.drawLine(80, 490, 80, 195);

    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(kPanel);
    p.setFont(chartFont());
    textAt(p, QPoint(330, 177), m_strSupplierName + QStringLiteral(" - ") + m_strPasteName);
    textAt(p, QPoint(360, 513), QStringLiteral("Time M:SS......>"));

    const auto g = catalogue::pasteChartGeometry(
        m_nPeakTemp, catalogue::pasteChartValue(m_chart.soakStart), catalogue::pasteChartValue(m_chart.soakEnd),
        catalogue::pasteChartValue(m_chart.dip), catalogue::pasteChartValue(m_chart.peak).has_value());

    // The grid.
    p.setFont(gridFont());
    for (const auto &row : g.grid) {
        p.setPen(Qt::black);
        textAt(p, row.labelAt, row.label);
        p.setPen(QPen(kPanel, 0, Qt::DashLine));
        p.drawLine(80, row.lineY, 755, row.lineY);
    }
    p.setPen(Qt::black);
    textAt(p, QPoint(58, 175), QStringLiteral("°C"));

    if (!m_bHaveProfile)
        return;
    p.setClipRect(catalogue::PasteChart::kDataArea);

    // The profile.
    p.setFont(chartFont());
    p.setPen(QPen(Qt::black, 0));
    for (const QPolygon &piece : g.profilePieces())
        p.drawPolyline(piece);

    // Markers with their values; a value that is no number has no place.
    auto valueAt = [&](const std::optional<QPoint> &at, const QString &text) {
        if (at)
            textAt(p, *at, text);
    };
    p.setBackground(kPlot);
    p.setBrush(QColor(0, 0, 255));
    p.setPen(Qt::black);
    valueAt(g.soakStartTextAt, m_chart.soakStart);
    valueAt(g.soakEndTextAt, m_chart.soakEnd);
    p.setPen(QPen(kMarkerPen, 0));
    for (const std::optional<QRect> &m : g.markers)
        if (m)
            p.drawEllipse(QRectF(*m).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    valueAt(g.dipTextAt, m_chart.dip);
    valueAt(g.peakTextAt, m_chart.peak);

    // Reference lines with their labels.
    auto reference = [&](const std::optional<catalogue::PasteChart::Reference> &r, const QColor &colour,
                         const QString &label) {
        if (!r)
            return;
        p.setPen(QPen(colour, 0));
        p.drawLine(81, r->lineY, 750, r->lineY);
        p.setPen(Qt::black);
        textAt(p, QPoint(90, r->labelY), label);
    };
    reference(g.peak, kMarkerPen, QStringLiteral("  波峰最高温度"));
    reference(g.bandStart, QColor(0, 0, 255), QStringLiteral("  均温开始"));
    reference(g.bandEnd, QColor(0, 0, 255), QStringLiteral("  均温结束"));
    reference(g.dip, QColor(0, 0, 255), QStringLiteral("  浸锡温度"));
}
