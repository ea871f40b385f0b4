/*
 * The product management page. Choosing a product in the combo runs LoadProduct, which reads the
 * product and its channel rows and fills the size fields, the picture, the report-picture box and
 * the disabled probe table. It also collects the coloured markers that paintEvent draws over the
 * picture. The new, modify and settings actions open CProductsDetails, and a saved edit refreshes
 * the page through RefreshAfterDetails. Delete, picture and check-box changes store through
 * recipes functions. The globals g_strProductID and g_strProductName hold the product last loaded,
 * which SelectNamed reselects after a refill, and g_strNewProduct is set to "Yes" or "No" before
 * the details dialog runs.
 */
#include "recipes/Products.h"
#include "shell/SaveAtOnce.h"
#include "shell/SortedCombo.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Wording.h"

#include "controls/ListCellEdit.h"
#include "controls/ListCtrlEx.h"
#include "recipes/ProductsControls.h"
#include "recipes/ProductsDetails.h"
#include "recipes/ProductsPictures.h"
#include "recipes/core/ProductGlobals.h"
#include "recipes/core/ProductRules.h"
#include "recipes/core/ProductStore.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace productcontrols;

namespace {

// A function-local static, created on first use and empty until SetFileChooser sets it.
CProducts::FileChooser &fileChooser()
{
    static CProducts::FileChooser chooser;
    return chooser;
}

QString choosePicture(QWidget *parent)
{
    // A set chooser replaces the file dialog entirely; an empty result means no choice.
    if (fileChooser())
        return fileChooser()(parent);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Image Files (*.jpg *.bmp)"));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unopenable file gives empty bytes, which every caller treats as no picture.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

void CProducts::SetFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

CProducts::CProducts(QWidget *parent) : PageDialog(QStringLiteral(" 产品管理"), parent)
{
    // Each button is named "button<id>" and kept in m_buttons so button(id) can find it.
    // autoDefault is off so that only the main-page button reacts to Enter.
    auto makeButton = [this](int id, const QString &text, const QRect &r) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setGeometry(r);
        b->setAutoDefault(false);
        m_buttons << b;
        return b;
    };

    QPushButton *ok = makeButton(1, QStringLiteral("主画面"), QRect(733, 2, 62, 20));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The product list and its buttons.
    group(this, QStringLiteral("产品清单"), QRect(10, 30, 430, 66));
    picture(this, productpictures::board(), QPoint(22, 52));
    label(this, QStringLiteral("产品名称"), QRect(72, 47, 80, 18));
    m_cbProduct = new QComboBox(this);
    m_cbProduct->setObjectName(QStringLiteral("products"));
    m_cbProduct->setGeometry(72, 66, 200, 24);
    // The three flat icon buttons, ids 1003 to 1005, placed from x 300 at 44-pixel steps; each
    // click calls its member handler through the pointer captured per button.
    const struct {
        int id;
        QPixmap pm;
        const char *tip;
        void (CProducts::*handler)();
    } flat[] = {{1003, productpictures::newButton(), "新增", &CProducts::OnNewProduct},
                {1004, productpictures::modifyButton(), "修改", &CProducts::OnModifyProduct},
                {1005, productpictures::deleteButton(), "删除", &CProducts::OnDeleteProduct}};
    int x = 300;
    for (const auto &f : flat) {
        QPushButton *b = makeButton(f.id, QString(), QRect(x, 55, 38, 38));
        b->setFlat(true);
        b->setIcon(QIcon(f.pm));
        b->setIconSize(f.pm.size());
        addButtonTip(b, QString::fromUtf8(f.tip));
        onDataClick(b, [this, handler = f.handler] { (this->*handler)(); });
        x += 44;
    }

    // The board picture.
    group(this, QStringLiteral("PCB板信息"), QRect(10, 98, 430, 364));
    label(this, QStringLiteral("PCB前端"), QRect(25, 116, 80, 16));
    label(this, QStringLiteral("Y------>"), QRect(372, 116, 60, 16));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    // The frame lies one pixel outside the picture rectangle on every side, so its border does not
    // cover the drawn picture.
    frame->setGeometry(recipes::pictureRect().adjusted(-1, -1, 1, 1));
    label(this, QStringLiteral("^....前进方向......^"), QRect(150, 436, 180, 16));
    m_chkShowPic = new QCheckBox(QStringLiteral("报表显示基板图片"), this);
    m_chkShowPic->setObjectName(QStringLiteral("showPic"));
    m_chkShowPic->setGeometry(25, 474, 200, 20);
    onDataClick(m_chkShowPic, [this] { OnShowPic(); });

    // Board size.
    group(this, QStringLiteral("PCB尺寸"), QRect(455, 32, 335, 62));
    label(this, QStringLiteral("X(mm)"), QRect(472, 60, 45, 18));
    m_editWidth = new QLineEdit(this);
    m_editWidth->setGeometry(520, 57, 80, 24);
    m_editWidth->setEnabled(false);
    label(this, QStringLiteral("Y(mm)"), QRect(625, 60, 45, 18));
    m_editHeight = new QLineEdit(this);
    m_editHeight->setGeometry(673, 57, 80, 24);
    m_editHeight->setEnabled(false);

    // The probe table.
    group(this, QStringLiteral("取样点设定"), QRect(455, 100, 335, 330));
    m_list = new CListCtrlEx(this);
    m_list->setObjectName(QStringLiteral("probes"));
    m_list->setGeometry(470, 122, 305, 262);
    // A click on a colour opens the details of the product shown.
    m_list->SetClickMode(CListCtrlEx::ClickMode::OpenDetails);
    // A details request always opens in edit mode ("No"), and a saved edit reloads the page.
    connect(m_list, &CListCtrlEx::DetailsRequested, this, [this] {
        g_strNewProduct = QStringLiteral("No");
        CProductsDetails details;
        connect(&details, &CProductsDetails::editSaved, this, &CProducts::RefreshAfterDetails);
        details.exec();
    });
    QPushButton *edit = makeButton(1000, QStringLiteral("编辑设定值"), QRect(470, 394, 110, 26));
    onDataClick(edit, [this] { OnEditSettings(); });

    // The picture buttons.
    group(this, QStringLiteral("选择图片"), QRect(455, 438, 335, 62));
    picture(this, productpictures::photo(), QPoint(472, 460));
    QPushButton *change = makeButton(1001, QStringLiteral("变更"), QRect(530, 462, 90, 26));
    onDataClick(change, [this] { OnChangePicture(); });
    QPushButton *remove = makeButton(1002, QStringLiteral("移除"), QRect(640, 462, 90, 26));
    onDataClick(remove, [this] { OnRemovePicture(); });

    // The sample period is kept but never shown.
    label(this, QStringLiteral("取样周期        "), QRect(25, 505, 120, 18))->hide();
    m_stSamplePeriod = label(this, QStringLiteral("每0.5秒"), QRect(150, 505, 100, 18));
    m_stSamplePeriod->hide();

    // Connected last, after every widget it touches exists.
    combo::onChoice(m_cbProduct, this, [this] { OnSelchangeProduct(); });
}

CProducts::~CProducts() = default;

// Looks a button up by its object name; an unknown id gives nullptr.
QPushButton *CProducts::button(int id) const
{
    for (QPushButton *b : m_buttons)
        if (b->objectName() == QStringLiteral("button%1").arg(id))
            return b;
    return nullptr;
}

bool CProducts::OnInitDialog()
{
    PageDialog::placeAsPage(this);

    // The probe table only shows here: it stays disabled.
    QPalette pal = m_list->palette();
    // Both the normal and the disabled base take the button colour, so the disabled table matches
    // the dialog.
    pal.setColor(QPalette::Base, palette().color(QPalette::Button));
    pal.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Button));
    m_list->setPalette(pal);
    m_list->SetCheckBoxes(true);
    m_list->InsertColumn(0, QStringLiteral("取样点"), CListCtrlEx::Left, 120);
    m_list->InsertColumn(1, QStringLiteral("X(mm)"), CListCtrlEx::Left, 50);
    m_list->InsertColumn(2, QStringLiteral("Y(mm)"), CListCtrlEx::Left, 50);
    m_list->InsertColumn(3, QStringLiteral("颜色"), CListCtrlEx::Left, 60);
    m_list->setEnabled(false);

    // The mode is reset before the first load; loadData then fills the combo and shows the
    // selected product.
    g_strNewProduct = QStringLiteral("No");
    loadData();
    return true;
}

void CProducts::loadData()
{
    FillProductCombo();
    LoadProduct();
}

QString CProducts::SelectedName() const
{
    return combo::selectedText(m_cbProduct);
}

QString CProducts::SelectedID() const
{
    return combo::selectedKey(m_cbProduct);
}

void CProducts::SelectByName(const QString &name)
{
    combo::selectExactly(m_cbProduct, name);
}

void CProducts::SelectNamed()
{
    // The stored ID is tried first. When it selects a different name, or none, the stored name
    // decides instead.
    combo::selectKey(m_cbProduct, g_strProductID);
    if (SelectedName() != g_strProductName)
        SelectByName(g_strProductName);
}

void CProducts::FillProductCombo()
{
    g_strNewProduct = QStringLiteral("No");
    combo::refill(m_cbProduct, recipes::products(this));
}

void CProducts::LoadProduct()
{
    // The product's reads come first: refused (told by the step), the page
    // keeps what it showed.
    const db::ReadStep reads(this);
    const QString productId = SelectedID();
    const auto product = recipes::findProduct(this, productId);
    // Channel rows are read only for a found product; otherwise rows stays empty and the table
    // below is only cleared.
    const auto rows = product ? recipes::channelRows(this, productId) : std::nullopt;
    if (reads.failed())
        return;
    m_list->DeleteAllItems();
    m_markers.clear();
    m_strXSize.clear();
    m_strYSize.clear();
    // The globals change only after every read succeeded, so a refused load leaves them naming the
    // product still shown.
    g_strProductName = SelectedName();
    g_strProductID = productId;

    if (product) {
        m_strSamplePeriod = product->samplePeriod;
        m_strXSize = product->xSize;
        m_strYSize = product->ySize;
        // A positive stored size loads the stored bytes, if any. A size of zero or less shows
        // Blank.jpg instead.
        if (product->pictureSize > 0) {
            m_picture.Clear();
            if (!product->picture.isEmpty())
                m_picture.LoadFromMemory(product->picture);
        } else {
            // The stored picture is already empty: show the blank one.
            ShowBlankPicture();
        }
    } else {
        m_picture.Clear();
    }

    m_nWidth = conv::asciiToInt(m_strXSize);
    m_nHeight = conv::asciiToInt(m_strYSize);
    m_strSamplePeriodText = recipes::samplePeriodText(m_strSamplePeriod);
    m_editWidth->setText(QString::number(m_nWidth));
    m_editHeight->setText(QString::number(m_nHeight));
    m_stSamplePeriod->setText(m_strSamplePeriodText);
    // The box is checked only when showPic is exactly "-1".
    m_chkShowPic->setChecked(product && product->showPic == QLatin1String("-1"));

    if (rows)
        ShowProbeSettings(*rows);
    update(recipes::selectionRepaintRect());
}

void CProducts::LoadProbeSettings(const QString &productId)
{
    // Refused, the table and its markers keep what they showed.
    if (const auto rows = recipes::channelRows(this, productId))
        ShowProbeSettings(*rows);
}

void CProducts::ShowProbeSettings(const QList<recipes::ChannelRecord> &rows)
{
    m_list->DeleteAllItems();
    m_markers.clear();
    for (const recipes::ChannelRecord &c : rows) {
        // Rows go in at channel - 1, so channel 1 is row 0. A disabled channel is still listed,
        // but stays unchecked and gets no marker.
        const int row = m_list->InsertItem(c.channel - 1, recipes::channelName(c.channel));
        m_list->SetItemText(row, 1, c.x);
        m_list->SetItemText(row, 2, c.y);
        m_list->SetRowColour(row, c.colour);
        if (!c.enabled)
            continue;
        m_list->SetCheck(row, true);
        // A marker is added only when probeMarkerRect gives a box for the probe's position on the
        // board size.
        if (const auto box = recipes::probeMarkerRect(c.x, c.y, m_strXSize, m_strYSize))
            m_markers << Marker{*box, c.colour};
    }
    update(recipes::selectionRepaintRect());
}

void CProducts::ShowBlankPicture()
{
    m_picture.Clear();
    // A missing Blank.jpg leaves the picture cleared.
    const QByteArray bytes = readFile(QStringLiteral("Blank.jpg"));
    if (!bytes.isEmpty())
        m_picture.LoadFromMemory(bytes);
}

void CProducts::paintEvent(QPaintEvent *event)
{
    PageDialog::paintEvent(event);
    QPainter p(this);
    m_picture.Draw(&p, recipes::pictureRect());
    // Outlines in the default black pen; a box of w pixels spans w - 1 with it.
    p.setPen(QPen(Qt::black, 0));
    for (const Marker &m : m_markers) {
        p.setBrush(m.colour);
        p.drawEllipse(m.box.adjusted(0, 0, -1, -1));
    }
    // The origin dot is drawn after the markers, so it stays on top of them.
    p.setBrush(recipes::originDotColour());
    p.drawEllipse(recipes::originDot().adjusted(0, 0, -1, -1));
}

// Each load repaints the picture area.
void CProducts::OnSelchangeProduct()
{
    LoadProduct();
}

void CProducts::RefreshAfterDetails()
{
    const db::ReadStep reads(this);
    FillProductCombo();
    SelectNamed();
    LoadProduct();
}

void CProducts::RunDetails()
{
    CProductsDetails details(this);
    connect(&details, &CProductsDetails::editSaved, this, &CProducts::RefreshAfterDetails);
    details.exec();
}

void CProducts::OnNewProduct()
{
    g_strNewProduct = QStringLiteral("Yes");
    RunDetails();
    // The page is refilled whether or not the new product was saved, then reselected by the
    // globals and reloaded.
    const db::ReadStep reads(this);
    FillProductCombo();
    SelectNamed();
    LoadProduct();
}

void CProducts::OnModifyProduct()
{
    g_strNewProduct = QStringLiteral("No");
    // Unlike a new product, a modify relies only on the editSaved connection to refresh the page.
    RunDetails();
}

void CProducts::OnEditSettings()
{
    RunDetails();
}

void CProducts::OnDeleteProduct()
{
    // Nothing chosen: nothing to ask about or remove.
    if (!combo::hasChoice(m_cbProduct))
        return;
    const QString productId = SelectedID();
    std::optional<QList<names::Keyed>> names;
    {
        // The count is read in its own scope, so its read step ends before any message box opens.
        const db::ReadStep count(this, db::notDeletedText());
        names = recipes::products(this);
    }
    // Refused by the database (told once), nothing was asked or removed: the
    // page shows what it showed, and a retry deletes the same product.
    if (!names)
        return;
    // Without a product no new one could be added again.
    if (names->size() <= 1) {
        msg::show(this, recipes::lastProductMessage());
        return;
    }
    // A No answer deletes nothing but still refills the combo and reloads the product.
    if (msg::show(this, QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!"), QStringLiteral("警告"),
                  msg::Buttons::YesNo)
        == msg::Answer::Yes) {
        bool refused = false;
        recipes::deleteProduct(this, productId, &refused);
        if (refused)
            return; // told once: the page shows what it showed
    }
    const db::ReadStep reads(this);
    FillProductCombo();
    OnSelchangeProduct();
}

void CProducts::OnChangePicture()
{
    const QString path = choosePicture(this);
    // A copy of the picture shown, put back if the store is refused.
    const CPicture shown = m_picture;
    QByteArray bytes;
    if (!path.isEmpty()) {
        bytes = readFile(path);
        m_picture.Clear();
        if (!bytes.isEmpty())
            m_picture.LoadFromMemory(bytes);
    }
    // A cancelled or unreadable choice stores nothing but still reloads the probe table. A refused
    // store skips the reload, and its undo restores the old picture.
    if (bytes.isEmpty() || StorePicture(bytes, shown)) {
        const db::ReadStep reads(this);
        LoadProbeSettings(g_strProductID);
    }
}

void CProducts::OnRemovePicture()
{
    const CPicture shown = m_picture;
    // The blank picture is shown before empty bytes are stored; a refusal puts the old picture
    // back.
    ShowBlankPicture();
    if (StorePicture(QByteArray(), shown)) {
        const db::ReadStep reads(this);
        LoadProbeSettings(g_strProductID);
    }
}

bool CProducts::StorePicture(const QByteArray &bytes, const CPicture &shown)
{
    // Refused, the page draws the picture it showed, the stored one, and
    // reads nothing more: the refusal is the one box of the action.
    return saveatonce::run([&] { return recipes::setPicture(this, SelectedID(), bytes); },
                           [&] {
                               // The undo of a refused store: restore the copy and repaint.
                               m_picture = shown;
                               update();
                           });
}

void CProducts::OnShowPic()
{
    // The global name follows the selection before the check box's change is saved.
    g_strProductName = SelectedName();
    saveatonce::checkBox(m_chkShowPic, [this](bool on) { return recipes::setShowPic(this, SelectedID(), on); });
}
