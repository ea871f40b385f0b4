#include "logger/DataImport.h"

#include "controls/Led.h"
#include "logger/DataImport_ProfileList.h"
#include "logger/ImportPictures.h"
#include "logger/core/PortDiscovery.h"
#include "shell/db/DbOperation.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Recordset.h"
#include "shell/db/TextConv.h"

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

namespace dataimport {

OvenSketch ovenSketch(int zones)
{
    const int a = 20 * (zones - 2);
    OvenSketch s;
    s.body = QRect(QPoint(355 - a, 160), QPoint(445 + a - 1, 210 - 1));
    s.base = QRect(QPoint(383 - a, 209), QPoint(417 + a - 1, 227 - 1));
    s.roof = QPolygon({QPoint(383 - a, 160), QPoint(400 - a, 140), QPoint(399 + a, 140), QPoint(417 + a, 160)});
    s.lamp = QRect(430 + a, 110, 8, 50);
    return s;
}

QRect zoneEditRect(int zones, int k, bool top)
{
    const int left = 403 - 20 * zones + 40 * k;
    const int y = top ? 165 : 185;
    return QRect(left, y, 35, 20);
}

} // namespace dataimport

namespace {

// The page template is laid out in dialog units of its font; the page is
// 458 x 337 units on 808 x 555 pixels.
QRect du(int x, int y, int w, int h)
{
    auto px = [](int v) { return v * 808 / 458; };
    auto py = [](int v) { return v * 555 / 337; };
    return QRect(px(x), py(y), px(w), py(h));
}

QLabel *bitmapStatic(QWidget *parent, const QRect &r, const QPixmap &pm)
{
    auto *l = new QLabel(parent);
    l->setGeometry(r);
    l->setPixmap(pm);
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

CDataImport::CDataImport(QWidget *parent)
    : PageDialog(QStringLiteral(" 数据导入"), parent),
      m_pRecordset(std::make_unique<db::Recordset>()),
      m_pRecordset2(std::make_unique<db::Recordset>())
{
    m_btnOK = new QPushButton(QStringLiteral("主画面"), this);
    m_btnOK->setGeometry(du(416, 1, 34, 12));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, &CDataImport::OnOK);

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
    m_btnUpload->setAutoDefault(false);
    connect(m_btnUpload, &QPushButton::clicked, this, &CDataImport::OnUpload);
    auto *loggerBox = new QGroupBox(QStringLiteral("记录仪信息"), this);
    loggerBox->setGeometry(du(340, 188, 99, 96));

    m_rbAir = new QRadioButton(QStringLiteral("空气炉"), this);
    m_rbAir->setGeometry(du(405, 138, 34, 10));
    m_rbAir->setEnabled(false);
    m_rbN2 = new QRadioButton(QStringLiteral("氮气炉"), this);
    m_rbN2->setGeometry(du(405, 148, 35, 9));
    m_rbN2->setEnabled(false);

    auto *pictureFrame = new QFrame(this);
    pictureFrame->setFrameShape(QFrame::Box);
    pictureFrame->setGeometry(du(22, 217, 97, 93));

    m_stLamp = bitmapStatic(this, du(322, 80, 6, 25), importpictures::signalTower());
    m_stBeltSpeed = textStatic(this, du(188, 148, 114, 9), QString());
    m_ledRed = new CLed(this);
    m_ledRed->setGeometry(du(358, 228, 7, 7));
    m_ledGreen = new CLed(this);
    m_ledGreen->setGeometry(du(368, 228, 7, 7));
    m_stPort = bitmapStatic(this, du(361, 205, 27, 19), QPixmap());

    // Selection changes show the choice; loading never happens while painting.
    connect(m_cbRecipe, &QComboBox::activated, this, [this](int) { ShowRecipe(); });
    connect(m_cbProduct, &QComboBox::activated, this, [this](int) { ShowProduct(); });
}

CDataImport::~CDataImport()
{
    m_pRecordset.reset();
    m_pRecordset2.reset();
}

bool CDataImport::OnInitDialog()
{
    PageDialog::placeAsPage(this);
    m_stLamp->hide();

    FillRecipeList();
    FillProductList();
    LoadLastSelection();
    m_nPort = logger::SerialPortDirectory::FindImportPagePort();

    ShowRecipe();
    ShowProduct();

    m_listChannels->setColumnCount(1);
    m_listChannels->setHeaderLabels({QStringLiteral("取样点")});
    m_listChannels->setColumnWidth(0, 120);

    CheckPort();
    return true;
}

void CDataImport::CheckPort()
{
    m_portUsable = dataimport::portUsable(m_nPort);
    if (m_portUsable) {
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

void CDataImport::AddSorted(QComboBox *combo, const QString &name)
{
    // A sorted combo box: case-blind order, a new name after equal ones.
    int at = 0;
    while (at < combo->count() && combo->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, name);
}

void CDataImport::FillRecipeList()
{
    m_cbRecipe->clear();
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Recipe")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        QString name;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            rs.GetText("Recipe Name", name);
            AddSorted(m_cbRecipe, name);
            m_cbRecipe->setCurrentIndex(0);
        }
    });
}

void CDataImport::FillProductList()
{
    m_cbProduct->clear();
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Products")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        QString name;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            rs.GetText("ProductName", name);
            AddSorted(m_cbProduct, name);
            m_cbProduct->setCurrentIndex(0);
        }
    });
}

void CDataImport::LoadLastSelection()
{
    db::Recordset &rs = *m_pRecordset;
    QString recipeId, productId;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM SystemSettings")); });
    if (db::block(this, [&] {
            db::stopIfEmpty(rs, this);
            rs.GetText("Last RecipeID", recipeId);
            rs.GetText("Last ProductID", productId);
        })
        == db::Outcome::Stopped)
        return;
    SelectRecipeByID(recipeId);
    SelectProductByID(productId);
}

void CDataImport::SaveLastSelection()
{
    const QString recipeId = GetRecipeID();
    const QString productId = GetProductID();
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM SystemSettings")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        rs.PutLong("Last RecipeID", conv::asciiToLong(recipeId));
        rs.PutLong("Last ProductID", conv::asciiToLong(productId));
        rs.Update();
    });
}

namespace {

// The name of the row whose key column equals `key`; empty when none.
// False when the table was empty (the message has been shown).
bool nameByKey(QWidget *page, db::Recordset &rs, const QString &table, const char *keyColumn,
               const char *nameColumn, const QString &key, QString *name)
{
    name->clear();
    db::block(page, [&] { rs.Open(QStringLiteral("SELECT * FROM ") + table); });
    return db::block(page, [&] {
               db::stopIfEmpty(rs, page);
               for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                   if (rs.Matches(keyColumn, key)) {
                       rs.GetText(nameColumn, *name);
                       break;
                   }
           })
        != db::Outcome::Stopped;
}

// The entry whose text is exactly `name` (letter case counts), from the
// first entry; none for an empty name.
void selectExactly(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(name.isEmpty() ? -1 : combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

void CDataImport::SelectRecipeByID(const QString &recipeId)
{
    QString name;
    if (nameByKey(this, *m_pRecordset, QStringLiteral("Recipe"), "RecipeID", "Recipe Name", recipeId, &name))
        selectExactly(m_cbRecipe, name);
}

void CDataImport::SelectProductByID(const QString &productId)
{
    QString name;
    if (nameByKey(this, *m_pRecordset, QStringLiteral("Products"), "ProductID", "ProductName", productId, &name))
        selectExactly(m_cbProduct, name);
}

// ---- Lookups -------------------------------------------------------------------

QString CDataImport::LookupRecipe(const QString &column)
{
    const QString chosen = m_cbRecipe->currentIndex() >= 0 ? m_cbRecipe->currentText() : QString();
    QString result;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Recipe")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("Recipe Name", chosen)) {
                rs.GetText(column, result);
                break;
            }
    });
    return result;
}

QString CDataImport::GetRecipeID() { return LookupRecipe(QStringLiteral("RecipeID")); }
QString CDataImport::GetOvenID() { return LookupRecipe(QStringLiteral("OvenID")); }
QString CDataImport::GetPasteID() { return LookupRecipe(QStringLiteral("PasteID")); }
QString CDataImport::GetBeltSpeed() { return LookupRecipe(QStringLiteral("BeltSpeed")); }
QString CDataImport::GetAirOrN2() { return LookupRecipe(QStringLiteral("AIR Or N2")); }

QString CDataImport::GetManufacturerName(const QString &manufacturerId)
{
    QString name;
    nameByKey(this, *m_pRecordset, QStringLiteral("OvenManufacturers"), "ManufacturerID", "ManufacturerName",
              manufacturerId, &name);
    return name;
}

QString CDataImport::GetProductID()
{
    const QString chosen = m_cbProduct->currentIndex() >= 0 ? m_cbProduct->currentText() : QString();
    QString result;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Products")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("ProductName", chosen)) {
                rs.GetText("ProductID", result);
                break;
            }
    });
    return result;
}

// ---- The recipe ------------------------------------------------------------------

void CDataImport::ShowRecipe()
{
    ShowOvenModel(GetOvenID());
    ShowZoneSetPoints(GetRecipeID());
    PlaceLamp();
    m_strMachine = GetManufacturerName(m_strManufacturerID) + QStringLiteral("-") + m_strModel;
    m_strBeltSpeed = QStringLiteral("链速:   ") + GetBeltSpeed() + m_strUnits;
    ShowSolderPaste(GetPasteID());
    UpdateReadouts();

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
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM OvenModels")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("OvenID", ovenId)) {
                rs.GetText("ManufacturerID", m_strManufacturerID);
                rs.GetText("Model", m_strModel);
                QString zones;
                rs.GetText("Number Zones", zones);
                m_nZoneCount = conv::asciiToInt(zones);
                m_strUnits = QStringLiteral("厘米/分钟");
                break;
            }
    });
}

void CDataImport::ShowZoneSetPoints(const QString &recipeId)
{
    for (int k = 0; k < dataimport::kMaxZoneEdits; ++k) {
        delete m_pTopEdit[std::size_t(k)];
        m_pTopEdit[std::size_t(k)] = nullptr;
        delete m_pBottomEdit[std::size_t(k)];
        m_pBottomEdit[std::size_t(k)] = nullptr;
    }

    // The page has room for 20 zone pairs; more are not shown.
    const int n = qBound(0, m_nZoneCount, dataimport::kMaxZoneEdits);
    std::array<QString, dataimport::kMaxZoneEdits> top, bottom;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM RecipeSettings")); });
    if (db::block(this, [&] {
            db::stopIfEmpty(rs, this);
            int j = 0;
            if (n == 0)
                return;
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                if (!rs.Matches("RecipeID", recipeId))
                    continue;
                QString zone;
                rs.GetText("Zone", zone);
                if (conv::asciiToInt(zone) != j + 1)
                    continue;
                rs.GetText("Top Heater", top[std::size_t(j)]);
                rs.GetText("Bottom Heater", bottom[std::size_t(j)]);
                if (++j == n)
                    break;
            }
        })
        == db::Outcome::Stopped)
        return;

    for (int row = 0; row < 2; ++row) {
        const bool isTop = row == 0;
        for (int k = 0; k < n; ++k) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("zone%1").arg((isTop ? 960 : 980) + k));
            e->setGeometry(dataimport::zoneEditRect(n, k, isTop));
            e->setText(isTop ? top[std::size_t(k)] : bottom[std::size_t(k)]);
            e->setEnabled(false);
            e->show();
            (isTop ? m_pTopEdit : m_pBottomEdit)[std::size_t(k)] = e;
        }
    }
    PageDialog::applyStaticColours(this);
    m_nEditCount = n;
    update(QRect(QPoint(20, 20), QPoint(807, 299)));
}

void CDataImport::ShowSolderPaste(const QString &pasteId)
{
    QString supplier, paste;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Solder_Pastes_Query")); });
    if (db::block(this, [&] {
            db::stopIfEmpty(rs, this);
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                if (rs.Matches("PasteID", pasteId)) {
                    rs.GetText("SupplierName", supplier);
                    rs.GetText("PasteName", paste);
                    break;
                }
        })
        == db::Outcome::Stopped)
        return;
    m_strSolder = supplier + QStringLiteral("-") + paste;
}

// ---- The product -----------------------------------------------------------------

void CDataImport::ShowProduct()
{
    const QString chosen = m_cbProduct->currentIndex() >= 0 ? m_cbProduct->currentText() : QString();
    QString productId;
    db::Recordset &rs = *m_pRecordset;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM Products")); });
    if (db::block(this, [&] {
            db::stopIfEmpty(rs, this);
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                if (rs.Matches("ProductName", chosen)) {
                    rs.GetText("ProductID", productId);
                    ShowProductPicture(rs);
                    break;
                }
        })
        == db::Outcome::Stopped)
        return;
    UpdateReadouts();
    ShowChannelList(productId);
}

void CDataImport::ShowProductPicture(db::Recordset &rs)
{
    db::block(this, [&] {
        const qint64 size = rs.ActualSize("Picture");
        if (size > 0) {
            const QVariant v = rs.GetChunk("Picture", size);
            if (v.typeId() == QMetaType::QByteArray)
                m_picProduct.LoadFromMemory(v.toByteArray());
        } else if (size == 0) {
            m_picProduct.Clear();
            QFile blank(QStringLiteral("Blank1.jpg"));
            if (blank.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = blank.readAll();
                if (!bytes.isEmpty())
                    m_picProduct.LoadFromMemory(bytes);
            }
        }
        update(pictureRect());
    }, db::Report::Silent);
}

void CDataImport::ShowChannelList(const QString &productId)
{
    m_listChannels->clear();
    db::Recordset &rs = *m_pRecordset2;
    db::block(this, [&] { rs.Open(QStringLiteral("SELECT * FROM ProductLoggerSettings")); });
    db::block(this, [&] {
        db::stopIfEmpty(rs, this);
        int n = 1;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (!rs.Matches("ProductID", productId))
                continue;
            QString name, enabled;
            rs.GetText("Name", name);
            rs.GetText("Enabled", enabled);
            if (name != QStringLiteral("Channel %1").arg(n))
                continue;
            auto *item = new QTreeWidgetItem(m_listChannels, {name});
            item->setFlags(Qt::ItemIsEnabled);
            item->setCheckState(0, enabled == QLatin1String("-1") ? Qt::Checked : Qt::Unchecked);
            ++n;
        }
    });
    m_listChannels->viewport()->update();
}

// ---- Painting ----------------------------------------------------------------------

void CDataImport::paintEvent(QPaintEvent *event)
{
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
        p.drawText(b.text + QPoint(0, fm.ascent()), QString::fromUtf8(b.label));
    }
    DrawOvenSketch(p, m_nZoneCount);

    // The product's picture as last loaded.
    if (!m_picProduct.IsEmpty()) {
        m_picProduct.UpdateSizeForDC(&p);
        m_picProduct.Draw(&p, pictureRect());
    }
}

void CDataImport::DrawOvenSketch(QPainter &p, int zones)
{
    // Black outlines only, as an AND of a black pen and a white brush gives.
    const dataimport::OvenSketch s = dataimport::ovenSketch(zones);
    p.save();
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
    m_stLamp->setGeometry(dataimport::ovenSketch(m_nZoneCount).lamp);
    m_stLamp->show();
}

// ---- Buttons ---------------------------------------------------------------------

void CDataImport::OnUpload()
{
    const QString recipeId = GetRecipeID();
    const QString productId = GetProductID();
    // A run stored without both keys would belong to nothing.
    if (conv::asciiToInt(recipeId) <= 0 || conv::asciiToInt(productId) <= 0) {
        msg::show(this, QStringLiteral("请先选择工艺和产品"));
        return;
    }
    CDataImport_ProfileList dlg;
    dlg.m_nPort = qint16(m_nPort);
    dlg.m_strRecipeID = recipeId;
    dlg.m_strProductID = productId;
    dlg.exec();
}

void CDataImport::OnOK()
{
    SaveLastSelection();
    PageDialog::accept();
}

void CDataImport::accept()
{
    // Enter and the default button both mean "主画面".
    OnOK();
}
