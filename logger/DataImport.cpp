/*
 * Builds the data-import page with every control placed in dialog units. The recipe area holds the
 * oven picture, zone set-point boxes and the air or nitrogen indicators. The product area holds
 * the product's picture and its channel list, and the logger area holds the port LEDs and the
 * upload button. Choosing in either combo reloads what that area shows through the importpage
 * helpers. Initialisation fills both lists, restores the remembered choice and checks the port.
 * Upload reads both keys in one database step and opens the run list for them, and the main-screen
 * button stores the choice before closing.
 */
#include "logger/DataImport.h"
#include "controls/SignalTower.h"
#include "shell/SortedCombo.h"

#include "controls/Led.h"
#include "logger/DataImport_ProfileList.h"
#include "logger/ImportPictures.h"
#include "logger/core/ImportPage.h"
#include "logger/core/PortDiscovery.h"
#include "shell/core/DialogUnits.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/ReadStep.h"
#include "shell/db/SetPoints.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace importpage = logger::importpage;

namespace {

// The page template is laid out in dialog units of its font; the page is
// 458 x 337 units on 808 x 555 pixels.
QRect du(int x, int y, int w, int h)
{
    static constexpr fonts::DialogUnits kPage{{458, 337}, {808, 555}};
    return kPage.rect(x, y, w, h);
}

QLabel *bitmapStatic(QWidget *parent, const QRect &r, const QPixmap &pm)
{
    auto *l = new QLabel(parent);
    l->setGeometry(r);
    l->setPixmap(pm);
    // Scaled contents stretch the pixmap to the label's rectangle whatever its own size; the
    // tower's 8 x 50 picture thus fills a 6 x 25 unit box.
    l->setScaledContents(true);
    return l;
}

QLabel *textStatic(QWidget *parent, const QRect &r, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

} // namespace

CDataImport::CDataImport(QWidget *parent) : PageDialog(QStringLiteral(" 数据导入"), parent)
{
    m_btnOK = new QPushButton(QStringLiteral("主画面"), this);
    m_btnOK->setGeometry(du(416, 1, 34, 12));
    // Default, so Enter presses it; accept is also routed to OnOK below.
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, &CDataImport::OnOK);

    // The area boxes are created first and as siblings, not parents, so the controls created after
    // them stack above them.
    auto *recipeArea = new QGroupBox(this);
    recipeArea->setGeometry(du(10, 28, 439, 136));
    auto *productArea = new QGroupBox(this);
    productArea->setGeometry(du(10, 177, 245, 152));
    auto *loggerArea = new QGroupBox(this);
    loggerArea->setGeometry(du(261, 177, 189, 152));

    textStatic(this, du(22, 36, 31, 8), QStringLiteral("工艺清单"));
    m_cbRecipe = new QComboBox(this);
    m_cbRecipe->setObjectName(QStringLiteral("recipes"));
    m_cbRecipe->setGeometry(du(22, 47, 89, 12));
    bitmapStatic(this, du(129, 44, 17, 20), importpictures::pasteCartridges());
    bitmapStatic(this, du(282, 44, 23, 22), importpictures::ovenIcon());
    m_stSolder = textStatic(this, du(158, 54, 116, 10), QString());
    m_stMachine = textStatic(this, du(312, 54, 128, 10), QString());

    textStatic(this, du(22, 186, 32, 9), QStringLiteral("产品清单"));
    m_cbProduct = new QComboBox(this);
    m_cbProduct->setObjectName(QStringLiteral("products"));
    m_cbProduct->setGeometry(du(22, 196, 89, 12));

    auto *channelsBox = new QGroupBox(QStringLiteral("可用取样点"), this);
    channelsBox->setGeometry(du(131, 188, 107, 125));
    m_listChannels = new QTreeWidget(this);
    m_listChannels->setGeometry(du(137, 200, 93, 109));
    m_listChannels->setHeaderHidden(true);
    m_listChannels->setRootIsDecorated(false);
    m_listChannels->setSelectionMode(QAbstractItemView::NoSelection);

    bitmapStatic(this, du(270, 205, 54, 41), importpictures::loggerInCase());
    m_btnUpload = new QPushButton(QStringLiteral("上传数据"), this);
    m_btnUpload->setGeometry(du(380, 308, 61, 14));
    // Not auto-default, so focusing it does not take Enter away from the main-screen button.
    m_btnUpload->setAutoDefault(false);
    onDataClick(m_btnUpload, [this] { OnUpload(); });
    auto *loggerBox = new QGroupBox(QStringLiteral("记录仪信息"), this);
    loggerBox->setGeometry(du(340, 188, 99, 96));

    m_rbAir = new QRadioButton(QStringLiteral("空气炉"), this);
    m_rbAir->setGeometry(du(405, 138, 34, 10));
    // Both radio buttons are indicators only: they are disabled and set by ShowRecipe from the
    // recipe's air or N2 value.
    m_rbAir->setEnabled(false);
    m_rbN2 = new QRadioButton(QStringLiteral("氮气炉"), this);
    m_rbN2->setGeometry(du(405, 148, 35, 9));
    m_rbN2->setEnabled(false);

    // Only a box outline; the product picture is painted by paintEvent, not held by a widget.
    auto *pictureFrame = new QFrame(this);
    pictureFrame->setFrameShape(QFrame::Box);
    pictureFrame->setGeometry(du(22, 217, 97, 93));

    m_stLamp = bitmapStatic(this, du(322, 80, 6, 25), signalTowerPicture());
    m_stBeltSpeed = textStatic(this, du(188, 148, 114, 9), QString());
    m_ledRed = new CLed(this);
    m_ledRed->setGeometry(du(358, 228, 7, 7));
    m_ledGreen = new CLed(this);
    m_ledGreen->setGeometry(du(368, 228, 7, 7));
    // Empty until CheckPort gives it the plug or the crossed-plug picture.
    m_stPort = bitmapStatic(this, du(361, 205, 27, 19), QPixmap());

    // Selection changes show the choice; loading never happens while painting.
    combo::onChoice(m_cbRecipe, this, [this] { ShowRecipe(); });
    combo::onChoice(m_cbProduct, this, [this] { ShowProduct(); });
}

CDataImport::~CDataImport() = default;

bool CDataImport::OnInitDialog()
{
    PageDialog::placeAsPage(this);
    // Hidden before loading; PlaceLamp positions it and shows it again each time a recipe is
    // shown.
    m_stLamp->hide();
    // Looked up once, here; CheckPort and the run list opened by upload both use this number.
    m_nPort = logger::SerialPortDirectory::FindImportPagePort();
    loadData();

    m_listChannels->setColumnCount(1);
    m_listChannels->setHeaderLabels({QStringLiteral("取样点")});
    m_listChannels->setColumnWidth(0, 120);

    CheckPort();
    return true;
}

void CDataImport::loadData()
{
    // Order matters: both lists must be filled before the remembered keys can be selected, and the
    // selection must be set before ShowRecipe and ShowProduct read it.
    FillRecipeList();
    FillProductList();
    LoadLastSelection();
    ShowRecipe();
    ShowProduct();
}

void CDataImport::CheckPort()
{
    // A usable port lights both LEDs and shows the plug. Otherwise the message is shown, both LEDs
    // go dark and the crossed plug appears.
    if (importpage::portUsable(m_nPort)) {
        m_ledRed->SetLed(CLed::Red, CLed::Lit, CLed::Round);
        m_ledGreen->SetLed(CLed::Green, CLed::Lit, CLed::Round);
        m_stPort->setPixmap(importpictures::portPlug());
    } else {
        msg::show(this, QStringLiteral("Invalid port number"));
        m_ledRed->SetLed(CLed::Red, CLed::Dark, CLed::Round);
        m_ledGreen->SetLed(CLed::Green, CLed::Dark, CLed::Round);
        m_stPort->setPixmap(importpictures::portPlugCrossed());
    }
}

// ---- Lists and the remembered choice ---------------------------------------

void CDataImport::FillRecipeList()
{
    combo::fillSorted(m_cbRecipe, importpage::recipes(this));
}

void CDataImport::FillProductList()
{
    combo::fillSorted(m_cbProduct, importpage::products(this));
}

void CDataImport::LoadLastSelection()
{
    const importpage::Remembered r = importpage::remembered(this);
    // If the stored choice could not be read, neither combo is changed.
    if (r.stopped)
        return;
    SelectRecipeByID(r.recipeId);
    SelectProductByID(r.productId);
}

bool CDataImport::SaveLastSelection()
{
    return importpage::rememberChoice(combo::selectedKey(m_cbRecipe), combo::selectedKey(m_cbProduct), this);
}

void CDataImport::SelectRecipeByID(const QString &recipeId)
{
    // The entry with that key, as the names of two entries may read alike;
    // the lookup keeps the table's empty test.
    bool stopped = false;
    importpage::recipeName(recipeId, this, &stopped);
    if (!stopped)
        combo::selectKey(m_cbRecipe, recipeId);
}

void CDataImport::SelectProductByID(const QString &productId)
{
    bool stopped = false;
    // Same rule as for the recipe: the key is selected only when its lookup was not stopped.
    importpage::productName(productId, this, &stopped);
    if (!stopped)
        combo::selectKey(m_cbProduct, productId);
}

// ---- Lookups -------------------------------------------------------------------

QString CDataImport::LookupRecipe(const QString &column)
{
    // Each Get* below reads one column of the selected recipe's row, and every call does its own
    // lookup.
    return importpage::recipeValue(combo::selectedKey(m_cbRecipe), column, this);
}

QString CDataImport::GetRecipeID()
{
    return LookupRecipe(QStringLiteral("RecipeID"));
}
QString CDataImport::GetOvenID()
{
    return LookupRecipe(QStringLiteral("OvenID"));
}
QString CDataImport::GetPasteID()
{
    return LookupRecipe(QStringLiteral("PasteID"));
}
QString CDataImport::GetBeltSpeed()
{
    return LookupRecipe(QStringLiteral("BeltSpeed"));
}
QString CDataImport::GetAirOrN2()
{
    return LookupRecipe(QStringLiteral("AIR Or N2"));
}

QString CDataImport::GetManufacturerName(const QString &manufacturerId)
{
    return importpage::manufacturerName(manufacturerId, this);
}

// ---- The recipe ------------------------------------------------------------------

void CDataImport::ShowRecipe()
{
    // Order matters: ShowOvenModel sets the zone count, manufacturer, model and units that
    // ShowZoneSetPoints, PlaceLamp and the two strings below then use.
    ShowOvenModel(GetOvenID());
    ShowZoneSetPoints(GetRecipeID());
    PlaceLamp();
    m_strMachine = GetManufacturerName(m_strManufacturerID) + QStringLiteral("-") + m_strModel;
    m_strBeltSpeed = QStringLiteral("链速:   ") + GetBeltSpeed() + m_strUnits;
    ShowSolderPaste(GetPasteID());
    UpdateReadouts();

    // A value other than 0 or 1 leaves both radio buttons as they were.
    if (GetAirOrN2() == QLatin1String("0")) {
        m_rbAir->setChecked(true);
        m_rbN2->setChecked(false);
    }
    if (GetAirOrN2() == QLatin1String("1")) {
        m_rbAir->setChecked(false);
        m_rbN2->setChecked(true);
    }
}

void CDataImport::UpdateReadouts()
{
    m_stMachine->setText(m_strMachine);
    m_stBeltSpeed->setText(m_strBeltSpeed);
    m_stSolder->setText(m_strSolder);
}

void CDataImport::ShowOvenModel(const QString &ovenId)
{
    const importpage::OvenModel m = importpage::ovenModel(ovenId, this);
    // An oven that is not found keeps the previous manufacturer, model, zone count and units.
    if (!m.found)
        return;
    m_strManufacturerID = m.manufacturerId;
    m_strModel = m.model;
    m_nZoneCount = m.zones;
    m_strUnits = QStringLiteral("厘米/分钟");
}

void CDataImport::ShowZoneSetPoints(const QString &recipeId)
{
    // All previous edits are deleted first, including those beyond the new count, so going from 10
    // zones to 6 leaves no stray boxes.
    for (int k = 0; k < importpage::kMaxZoneEdits; ++k) {
        delete m_pTopEdit[std::size_t(k)];
        m_pTopEdit[std::size_t(k)] = nullptr;
        delete m_pBottomEdit[std::size_t(k)];
        m_pBottomEdit[std::size_t(k)] = nullptr;
    }

    // The page has room for 20 zone pairs; more are not shown.
    const int n = qBound(0, m_nZoneCount, importpage::kMaxZoneEdits);
    const db::ZoneSetPoints sp = db::readZoneSetPoints(recipeId, n, this);
    // A stopped read returns with every edit already deleted: the zone rows stay empty and
    // m_nEditCount keeps its old value.
    if (sp.result.stopped())
        return;

    for (int row = 0; row < 2; ++row) {
        const bool isTop = row == 0;
        for (int k = 0; k < n; ++k) {
            auto *e = new QLineEdit(this);
            // Top edits are named from zone960 and bottom ones from zone980; with at most 20 zones
            // the two ranges never meet.
            e->setObjectName(QStringLiteral("zone%1").arg((isTop ? 960 : 980) + k));
            e->setGeometry(importpage::zoneEditRect(n, k, isTop));
            e->setText(isTop ? sp.top[k] : sp.bottom[k]);
            e->setEnabled(false);
            // Shown explicitly, since a child created after its parent is visible stays hidden
            // otherwise.
            e->show();
            (isTop ? m_pTopEdit : m_pBottomEdit)[std::size_t(k)] = e;
        }
    }
    // Colours are applied again so that the edits just created get them too.
    PageDialog::applyStaticColours(this);
    m_nEditCount = n;
    update(QRect(QPoint(20, 20), QPoint(807, 299)));
}

void CDataImport::ShowSolderPaste(const QString &pasteId)
{
    // When no text is found, the previous paste description stays.
    if (const std::optional<QString> text = importpage::pasteText(pasteId, this))
        m_strSolder = *text;
}

// ---- The product -----------------------------------------------------------------

void CDataImport::ShowProduct()
{
    const importpage::Product product = importpage::product(combo::selectedKey(m_cbProduct), this);
    // A stopped lookup leaves the picture, the readouts and the channel list as they were.
    if (product.stopped)
        return;
    // A product that is not found keeps the old picture, but its channel list is still cleared and
    // refilled for its id.
    if (product.found)
        ShowProductPicture(product);
    UpdateReadouts();
    ShowChannelList(product.id);
}

void CDataImport::ShowProductPicture(const importpage::Product &product)
{
    // Stored bytes come first. An empty picture with the blank flag loads Blank1.jpg from the
    // current directory, and with neither the previous picture stays. LoadFromMemory clears before
    // decoding, so bytes that fail to decode leave no picture.
    if (!product.picture.isEmpty()) {
        m_picProduct.LoadFromMemory(product.picture);
    } else if (product.blank) {
        m_picProduct.Clear();
        QFile blank(QStringLiteral("Blank1.jpg"));
        if (blank.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = blank.readAll();
            if (!bytes.isEmpty())
                m_picProduct.LoadFromMemory(bytes);
        }
    }
    // Only the picture's rectangle is repainted; paintEvent draws it from m_picProduct.
    update(pictureRect());
}

void CDataImport::ShowChannelList(const QString &productId)
{
    m_listChannels->clear();
    for (const importpage::Channel &c : importpage::channels(productId, this)) {
        auto *item = new QTreeWidgetItem(m_listChannels, {c.name});
        // Enabled but not user-checkable, so the check mark only reports the channel's enabled
        // flag and cannot be toggled.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(0, c.enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_listChannels->viewport()->update();
}

// ---- Painting ----------------------------------------------------------------------

void CDataImport::paintEvent(QPaintEvent *event)
{
    // The base page is painted first, so the title bars, the sketch and the picture land on top of
    // it.
    PageDialog::paintEvent(event);
    QPainter p(this);
    p.setFont(PageDialog::titleFont());
    const QFontMetrics fm(p.font());
    struct Bar {
        QRect bar;
        QPoint text;
        const char *label;
    };
    const Bar bars[] = {{QRect(18, 34, 80, 18), QPoint(19, 35), "工艺设定 "},
                        {QRect(18, 276, 80, 18), QPoint(19, 277), "产品设定 "},
                        {QRect(457, 276, 100, 18), QPoint(458, 277), "记录仪设定 "}};
    for (const Bar &b : bars) {
        p.fillRect(b.bar, PageDialog::bandColour());
        p.setPen(Qt::white);
        // The text point sits one pixel in from the bar's corner and is moved down by the ascent,
        // because drawText at a point places the baseline there; the text's top thus meets the
        // bar's top.
        p.drawText(b.text + QPoint(0, fm.ascent()), QString::fromUtf8(b.label));
    }
    DrawOvenSketch(p, m_nZoneCount);

    // The product's picture as last loaded.
    if (!m_picProduct.IsEmpty()) {
        // The sizes are recomputed against this painter's device on every paint, before drawing.
        m_picProduct.UpdateSizeForDC(&p);
        m_picProduct.Draw(&p, pictureRect());
    }
}

void CDataImport::DrawOvenSketch(QPainter &p, int zones)
{
    // Black outlines only, as an AND of a black pen and a white brush gives.
    const importpage::OvenSketch s = importpage::ovenSketch(zones);
    // Saved and restored so the pen and brush set here do not carry over to the picture drawn
    // afterwards.
    p.save();
    // A width of 0 gives Qt's cosmetic pen, one device pixel wide at any scale.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s.body);
    p.drawRect(s.base);
    p.drawPolygon(s.roof);
    p.restore();
}

void CDataImport::PlaceLamp()
{
    // The signal tower stands on the right end of the sketch.
    m_stLamp->setGeometry(importpage::ovenSketch(m_nZoneCount).lamp);
    m_stLamp->show();
}

// ---- Buttons ---------------------------------------------------------------------

void CDataImport::OnUpload()
{
    // The two keys are one step, which ends before the run list opens.
    bool read = false;
    QString recipeId;
    QString productId;
    {
        const db::ReadStep step(this);
        // Any failed lookup sets read to false; the product id is looked up only when the recipe
        // id was read.
        recipeId = importpage::recipeValue(combo::selectedKey(m_cbRecipe), QStringLiteral("RecipeID"), this, &read);
        if (read)
            productId = importpage::productId(combo::selectedKey(m_cbProduct), this, &read);
    }
    // A key the database would not give (told) is not a missing choice.
    if (!read)
        return;
    // A run stored without both keys would belong to nothing.
    if (conv::asciiToInt(recipeId) <= 0 || conv::asciiToInt(productId) <= 0) {
        msg::show(this, QStringLiteral("请先选择工艺和产品"));
        return;
    }
    CDataImport_ProfileList dlg;
    dlg.m_nPort = qint16(m_nPort);
    dlg.m_strRecipeID = recipeId;
    dlg.m_strProductID = productId;
    // The run list runs modally with the port found at init and both keys, so this page waits
    // until it closes.
    dlg.exec();
}

void CDataImport::OnOK()
{
    // A choice the database would not store (told) leaves the page open; a
    // page that holds no choice (its lists could not be read) stores none.
    if (holdsData() && !SaveLastSelection())
        return;
    // The base accept is called directly, since this class's accept calls OnOK and would loop.
    PageDialog::accept();
}

void CDataImport::accept()
{
    // Enter and the default button both mean "主画面".
    OnOK();
}
