/*
 * The dialog builds its widgets at fixed positions in the constructor, then OnInitDialog fills the
 * model list and either loads the page's current product by g_strProductID or lays out a blank
 * table for a new one. Probe colours live in the g_strColourR/G/B arrays, indexed by channel minus
 * one; the colour picker, the model change, restore defaults and the load all write them, and Save
 * reads them. Save compares a snapshot of what is shown with the one taken at load, checks and
 * writes inside one db::Save, and hands the saved name back through g_strProductName. Enter and
 * Esc are routed through OnOK and OnCancel.
 */
#include "recipes/ProductsDetails.h"
#include "shell/SortedCombo.h"

#include "controls/ListCellEdit.h"
#include "controls/ListCtrlEx.h"
#include "recipes/ProductsControls.h"
#include "recipes/ProductsPictures.h"
#include "recipes/core/ProductGlobals.h"
#include "recipes/core/ProductRules.h"
#include "recipes/core/ProductStore.h"
#include "shell/DataExchange.h"
#include "shell/PageDialog.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Save.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <climits>
#include <cmath>

using namespace productcontrols;

namespace {

// A whole number from a stored real text, truncated toward zero.
int truncated(const QString &text)
{
    const double v = conv::asciiToDouble(text);
    // Text that is not finite or is outside int's range gives 0; otherwise the cast truncates, so
    // "12.9" gives 12 and "-3.7" gives -3.
    return std::isfinite(v) && std::fabs(v) < INT_MAX ? static_cast<int>(v) : 0;
}

} // namespace

CProductsDetails::CProductsDetails(QWidget *parent) : BaseDialog(PageDialog::ownerFor(parent))
{
    setWindowTitle(QStringLiteral("基板信息"));
    setModal(true);

    picture(this, productpictures::board(), QPoint(15, 14));
    label(this, QStringLiteral("产品名称"), QRect(65, 12, 120, 18));
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("name"));
    m_editName->setGeometry(65, 32, 245, 24);

    label(this, QStringLiteral("记录器型号"), QRect(15, 72, 80, 18));
    m_cbModel = new QComboBox(this);
    m_cbModel->setObjectName(QStringLiteral("model"));
    m_cbModel->setGeometry(100, 69, 210, 24);

    group(this, QStringLiteral("取样点设定"), QRect(10, 104, 310, 396));
    m_list = new CListCtrlEx(this);
    m_list->setObjectName(QStringLiteral("probes"));
    m_list->setGeometry(20, 126, 290, 326);
    // The table is edited for as long as the dialog is open.
    m_list->SetClickMode(CListCtrlEx::ClickMode::EditCells);
    // Only rows below kMaxChannels reach the colour arrays; row n writes index n, the same index
    // that channel n+1 uses everywhere else.
    connect(m_list, &CListCtrlEx::ColourPicked, this, [](int row, const QColor &colour) {
        if (row >= recipes::kMaxChannels)
            return;
        g_strColourR[row] = QString::number(colour.red());
        g_strColourG[row] = QString::number(colour.green());
        g_strColourB[row] = QString::number(colour.blue());
    });
    m_btnRestore = new QPushButton(QStringLiteral("恢复默认值"), this);
    m_btnRestore->setGeometry(20, 462, 110, 26);
    // None of the side buttons takes Enter, so Enter always reaches the default Save button.
    m_btnRestore->setAutoDefault(false);

    group(this, QStringLiteral("PCB尺寸"), QRect(10, 508, 310, 60));
    label(this, QStringLiteral("X(mm)"), QRect(25, 535, 45, 18));
    m_editWidth = new QLineEdit(this);
    m_editWidth->setObjectName(QStringLiteral("width"));
    m_editWidth->setGeometry(72, 532, 75, 24);
    label(this, QStringLiteral("Y(mm)"), QRect(170, 535, 45, 18));
    m_editHeight = new QLineEdit(this);
    m_editHeight->setObjectName(QStringLiteral("height"));
    m_editHeight->setGeometry(217, 532, 75, 24);

    m_btnSave = new QPushButton(QStringLiteral("保存"), this);
    m_btnSave->setGeometry(55, 580, 90, 28);
    m_btnSave->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setGeometry(185, 580, 90, 28);
    m_btnCancel->setAutoDefault(false);

    connect(m_btnSave, &QPushButton::clicked, this, &CProductsDetails::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CProductsDetails::OnCancel);
    connect(m_btnRestore, &QPushButton::clicked, this, &CProductsDetails::OnRestoreDefaults);
    // Only the operator's choice rebuilds the table, not a selection made by a load.
    connect(m_cbModel, &QComboBox::activated, this, [this](int) { OnSelchangeLoggerType(); });
}

CProductsDetails::~CProductsDetails() = default;

bool CProductsDetails::NewMode() const
{
    // Any other value of the global, including an empty one, means an edit of the stored product.
    return g_strNewProduct == QLatin1String("Yes");
}

bool CProductsDetails::OnInitDialog()
{
    // The computed rectangle includes the caption, so the client height loses the caption height
    // and is kept at zero or more; a height of 640 with a caption of 23 gives 617.
    const scaling::SystemMetrics m = scaling::systemMetrics();
    const QRect at = recipes::detailsPlacement(m.screenWidth, m.captionHeight, m.menuHeight, m.borderHeight);
    move(at.topLeft());
    resize(at.width(), qMax(0, at.height() - m.captionHeight));

    m_list->SetGridLines(true);
    m_list->SetCheckBoxes(true);
    m_list->InsertColumn(0, QStringLiteral("取样点"), CListCtrlEx::Left, 110);
    m_list->InsertColumn(1, QStringLiteral("X(mm)"), CListCtrlEx::Left, 50);
    m_list->InsertColumn(2, QStringLiteral("Y(mm)"), CListCtrlEx::Left, 50);
    m_list->InsertColumn(3, QStringLiteral("颜色"), CListCtrlEx::Left, 50);

    // The list must be filled first: LoadProduct selects a model in it and OnSelchangeLoggerType
    // reads its selected text.
    FillLoggerTypeCombo();
    if (!NewMode()) {
        LoadProduct(g_strProductName);
        LoadProbeSettings(g_strProductID);
        // This snapshot is the baseline that Save compares against; it is taken only after both
        // the product and its probes are shown.
        m_loaded = shownNow();
    } else {
        // The third model in sorted order ("Quelmar K14" of the six).
        m_cbModel->setCurrentIndex(qMin(2, m_cbModel->count() - 1));
        // Called directly, because setting the index from code does not emit activated.
        OnSelchangeLoggerType();
        m_editName->clear();
        m_editWidth->setText(QStringLiteral("0"));
        m_editHeight->setText(QStringLiteral("0"));
    }
    return true;
}

void CProductsDetails::FillLoggerTypeCombo()
{
    // A failed read gives an empty list rather than an error.
    combo::fillSorted(m_cbModel, recipes::loggerTypeNames(this).value_or(QStringList()));
}

void CProductsDetails::LoadProduct(const QString &name)
{
    int width = 0, height = 0;
    // The page's product by its key: another product's name may read alike.
    if (const auto product = recipes::findProduct(this, g_strProductID)) {
        const QString model = recipes::loggerModelName(product->loggerTypeId);
        // An unknown model name leaves the combo as the fill left it.
        if (!model.isEmpty())
            combo::selectExactly(m_cbModel, model);
        // If the product is not found, the sizes show 0 but the name is still shown.
        width = truncated(product->xSize);
        height = truncated(product->ySize);
    }
    ddx::showStored(m_editName, name);
    ddx::showStored(m_editWidth, QString::number(width));
    ddx::showStored(m_editHeight, QString::number(height));
}

void CProductsDetails::LoadProbeSettings(const QString &productId)
{
    // The table and m_storedRows are cleared together so their indexes stay aligned; a failed read
    // leaves both empty.
    m_list->DeleteAllItems();
    m_storedRows.clear();
    const auto rows = recipes::channelRows(this, productId);
    if (!rows)
        return;
    for (const recipes::ChannelRecord &c : *rows) {
        const int row = m_list->InsertItem(c.channel - 1, recipes::channelName(c.channel));
        // The stored values go in at the row the table actually used, clamped into 0..size so the
        // insert is always valid and the list stays in table-row order.
        m_storedRows.insert(qBound(0, row, int(m_storedRows.size())), c.stored);
        m_list->SetItemText(row, 1, c.x);
        m_list->SetItemText(row, 2, c.y);
        m_list->SetRowColour(row, c.colour);
        // Colours are indexed by channel, not by table row.
        g_strColourR[c.channel - 1] = c.r;
        g_strColourG[c.channel - 1] = c.g;
        g_strColourB[c.channel - 1] = c.b;
        m_list->SetCheck(row, c.enabled);
    }
}

void CProductsDetails::OnSelchangeLoggerType()
{
    const QString model = combo::selectedText(m_cbModel);
    m_list->DeleteAllItems();
    // Stored values are dropped because the new rows show no stored row.
    m_storedRows.clear();
    // Every channel of the chosen model gets a row at position 1, 2, unticked and grey.
    const int n = recipes::modelInfo(model).channels;
    const QColor grey = recipes::newChannelColour();
    for (int i = 0; i < n; ++i) {
        const int row = m_list->InsertItem(i, recipes::channelName(i + 1));
        m_list->SetItemText(row, 1, QStringLiteral("1"));
        m_list->SetItemText(row, 2, QStringLiteral("2"));
        m_list->SetCheck(row, false);
        m_list->SetRowColour(row, grey);
        g_strColourR[i] = g_strColourG[i] = g_strColourB[i] = QString::number(grey.red());
    }
    update();
}

void CProductsDetails::OnRestoreDefaults()
{
    // All kMaxChannels colour slots are reset, but only the rows that exist are recoloured; with a
    // 4-row table, rows 0 to 3 change colour while later slots are still rewritten.
    for (int ch = 1; ch <= recipes::kMaxChannels; ++ch) {
        const QColor c = recipes::defaultColour(ch);
        if (ch - 1 < m_list->GetItemCount())
            m_list->SetRowColour(ch - 1, c);
        g_strColourR[ch - 1] = QString::number(c.red());
        g_strColourG[ch - 1] = QString::number(c.green());
        g_strColourB[ch - 1] = QString::number(c.blue());
    }
    // The row colours are painted in the viewport, so it is the viewport that is repainted.
    m_list->viewport()->update();
}

CProductsDetails::Shown CProductsDetails::shownNow() const
{
    Shown s{m_editName->text(), m_cbModel->currentIndex(), m_editWidth->text(), m_editHeight->text(), {}};
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // Rows past kMaxChannels share the last colour slot.
        const int i = qMin(row, recipes::kMaxChannels - 1);
        s.probes << ProbeShown{m_list->GetItemText(row, 1),
                               m_list->GetItemText(row, 2),
                               m_list->GetCheck(row),
                               g_strColourR[i],
                               g_strColourG[i],
                               g_strColourB[i]};
    }
    return s;
}

bool CProductsDetails::Save()
{
    // What the operator changed of a stored product: only that is checked
    // and written. A stored value the dialog shows otherwise (a name that is
    // not UTF-8, a size shown truncated, one a rule would refuse) keeps its
    // bytes. A new product is typed whole.
    const Shown now = shownNow();
    const bool edit = !NewMode();
    // A model change matters only for an edit, and it also marks every probe as changed, since the
    // channel rows are rebuilt.
    const bool modelChanged = edit && now.model != m_loaded.model;
    const recipes::ProductChanges changes =
        edit ? recipes::ProductChanges{now.name != m_loaded.name, modelChanged, now.width != m_loaded.width,
                                       now.height != m_loaded.height, modelChanged || now.probes != m_loaded.probes}
             : recipes::ProductChanges{};
    // An unchanged edit still reports a save, so the page refreshes and the dialog closes.
    if (!changes.any()) {
        emit editSaved(); // nothing changed: nothing to write
        return true;
    }

    // A size left as it was is not checked, and keeps what it shows.
    long width = ddx::parseInt(m_editWidth->text()).value_or(0);
    long height = ddx::parseInt(m_editHeight->text()).value_or(0);
    // The bounds are int's own, so the int() casts below never narrow a value that passed.
    if (!ddx::checkInt(m_editWidth, INT_MIN, INT_MAX, &width)
        || !ddx::checkInt(m_editHeight, INT_MIN, INT_MAX, &height))
        return false;

    QList<recipes::ProbeCells> cells;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // A cell counts as typed for a new product, after a model change, on a row past the loaded
        // ones, or where its X or Y text differs from the load; validateProduct checks only typed
        // cells.
        const bool typed = !edit || modelChanged || row >= m_loaded.probes.size()
                           || now.probes[row].x != m_loaded.probes[row].x
                           || now.probes[row].y != m_loaded.probes[row].y;
        cells << recipes::ProbeCells{m_list->GetItemText(row, 1), m_list->GetItemText(row, 2), typed};
    }
    const QString name = m_editName->text();
    const recipes::ProductTyped typed{changes.width, changes.height, changes.name};
    if (const auto message = recipes::validateProduct(int(width), int(height), cells, name, typed)) {
        msg::show(this, *message);
        return false;
    }

    // The name check and the write are one save: the lock is waited for
    // once, and a refusal of either is told once, with nothing written.
    db::Save save(this);
    if (!save.ok())
        return save.finish();
    // Names find products everywhere: no two may share one. A name left as
    // it was is not checked.
    if (changes.name) {
        // An edit leaves its own key out of the search, while a new product passes no key, so
        // every existing product counts. An empty result means the read failed, and the save is
        // finished with that outcome.
        const auto taken = recipes::nameTaken(this, name, NewMode() ? QString() : g_strProductID);
        if (!taken)
            return save.finish();
        if (*taken) {
            msg::show(this, recipes::nameInUseMessage());
            return false;
        }
    }

    const QString model = combo::selectedText(m_cbModel);
    const recipes::ModelInfo info = recipes::modelInfo(model);
    const recipes::ProductValues values{name, info.loggerTypeId, int(width), int(height)};
    QList<recipes::ChannelValues> channels;
    // The loop runs over the model's channels, not the table rows: a channel with no row is
    // written unused, with positions read from empty text.
    for (int i = 0; i < info.channels; ++i) {
        recipes::ChannelValues c;
        // A channel is used when its box is ticked; a selected row is not.
        c.enabled = i < m_list->GetItemCount() && m_list->GetCheck(i);
        c.r = conv::asciiToInt(g_strColourR[i]);
        c.g = conv::asciiToInt(g_strColourG[i]);
        c.b = conv::asciiToInt(g_strColourB[i]);
        c.x = conv::asciiToDouble(i < cells.size() ? cells[i].x : QString());
        c.y = conv::asciiToDouble(i < cells.size() ? cells[i].y : QString());
        // The rows are written again whole: what the table shows of a stored
        // row as it was loaded keeps that row's stored bytes.
        if (edit && !modelChanged && i < m_storedRows.size() && i < m_loaded.probes.size() && i < now.probes.size()) {
            const ProbeShown &was = m_loaded.probes[i];
            const ProbeShown &is = now.probes[i];
            const recipes::ChannelKept &stored = m_storedRows[i];
            // A column keeps its stored value only if the shown value equals what was shown at
            // load. If only red was changed on a row, red is written from the new value and the
            // other columns keep their stored bytes.
            const auto keep = [](bool same, const std::optional<QVariant> &v) {
                return same ? v : std::optional<QVariant>();
            };
            c.kept = {keep(is.used == was.used, stored.enabled),
                      keep(is.r == was.r, stored.r),
                      keep(is.g == was.g, stored.g),
                      keep(is.b == was.b, stored.b),
                      keep(is.x == was.x, stored.x),
                      keep(is.y == was.y, stored.y)};
        }
        channels << c;
    }

    if (NewMode()) {
        // If the write fails, the dialog stays open.
        if (!recipes::addProduct(this, values, channels))
            return false;
    } else if (!recipes::updateProduct(this, g_strProductID, values, channels, changes)) {
        return false;
    }
    // The save counts only once finish succeeds; only then is the name handed back to the page.
    if (!save.finish())
        return false;
    // A new name is passed on through the global so that the page can select the product by it.
    if (NewMode() || name != m_loaded.name)
        g_strProductName = name;
    // A new product emits nothing; the page handles it when the dialog is accepted.
    if (!NewMode())
        emit editSaved();
    return true;
}

void CProductsDetails::OnOK()
{
    if (Save())
        QDialog::accept();
}

void CProductsDetails::OnCancel()
{
    // Only cancelling resets the mode, so the next dialog opened after this one edits unless the
    // page sets it to "Yes" again.
    g_strNewProduct = QStringLiteral("No");
    QDialog::reject();
}

// Enter saves, Esc and the close box cancel.
void CProductsDetails::accept()
{
    // Routing Enter here makes it run Save instead of closing the dialog outright.
    OnOK();
}

void CProductsDetails::reject()
{
    // Esc and the close box reset the mode the same way Cancel does.
    OnCancel();
}
