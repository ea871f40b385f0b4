/*
 * Builds and runs the recipe page. Free helpers create the labels, lists and buttons at fixed page
 * coordinates. Picking a recipe fills the model and paste lists for that recipe's oven and paste,
 * selects those entries, and rebuilds one top and one bottom set-point edit per zone pair.
 * shownNow() records what the page shows; OnSave compares a later snapshot with m_loaded and
 * writes only the groups that differ. applyViewMode and OnEditSetPoints switch which controls are
 * enabled and which buttons are visible; the recipe list can be changed only in view mode.
 */
#include "recipes/Recipe.h"
#include "controls/SignalTower.h"
#include "shell/SortedCombo.h"

#include "controls/DigitsEdit.h"
#include "recipes/RecipeEdit.h"
#include "recipes/RecipeNew.h"
#include "recipes/RecipePictures.h"
#include "recipes/core/RecipeGlobals.h"
#include "recipes/core/RecipeRules.h"
#include "recipes/core/RecipeTables.h"
#include "shell/DataExchange.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/ReadStep.h"
#include "shell/db/SetPoints.h"
#include "shell/db/Wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

QLabel *textStatic(QWidget *parent, const QRect &r, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QLabel *pictureStatic(QWidget *parent, const QRect &r, const QPixmap &pm)
{
    auto *l = new QLabel(parent);
    l->setGeometry(r);
    l->setPixmap(pm);
    return l;
}

QComboBox *dropDown(QWidget *parent, const QRect &r, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(r);
    return c;
}

QPushButton *pushButton(QWidget *parent, const QRect &r, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(r);
    // With auto-default off, a focused button does not take Enter, so Enter goes to the page's
    // default button "主画面", whose click runs accept().
    b->setAutoDefault(false);
    return b;
}

QPushButton *pictureButton(QWidget *parent, const QRect &r, const QPixmap &pm)
{
    QPushButton *b = pushButton(parent, r, QString());
    // A flat button with the pixmap as its icon at the pixmap's own size; for example a 32 x 32
    // picture fills a 38 x 38 button except for a 3-pixel margin on each side.
    b->setFlat(true);
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
    return b;
}

} // namespace

CRecipe::CRecipe(QWidget *parent) : PageDialog(QStringLiteral(" 工艺管理"), parent)
{
    // The only default button, so Enter ends in accept(), which checks the speed's range first.
    m_btnOK = new QPushButton(QStringLiteral("主画面"), this);
    m_btnOK->setGeometry(733, 2, 60, 21);
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, &CRecipe::accept);

    // Recipes.
    auto *recipeBox = new QGroupBox(QStringLiteral("工艺清单"), this);
    // The group boxes and their labels and lists all have the page as parent, so every rectangle
    // here is in page coordinates, not box coordinates.
    recipeBox->setGeometry(20, 40, 250, 120);
    pictureStatic(this, QRect(32, 66, 40, 44), recipepictures::recipeGroup());
    textStatic(this, QRect(85, 58, 80, 18), QStringLiteral("工艺名称"));
    m_cbRecipe = dropDown(this, QRect(85, 78, 172, 24), "recipes");
    m_btnNew = pictureButton(this, QRect(85, 112, 38, 38), recipepictures::newButton());
    m_btnRename = pictureButton(this, QRect(131, 112, 38, 38), recipepictures::renameButton());
    m_btnDelete = pictureButton(this, QRect(177, 112, 38, 38), recipepictures::deleteButton());
    addButtonTip(m_btnNew, QStringLiteral("新增"));
    addButtonTip(m_btnRename, QStringLiteral("修改"));
    addButtonTip(m_btnDelete, QStringLiteral("删除"));

    // Oven.
    auto *ovenBox = new QGroupBox(QStringLiteral("设备信息"), this);
    ovenBox->setGeometry(285, 40, 250, 120);
    pictureStatic(this, QRect(295, 68, 48, 40), recipepictures::ovenGroup());
    textStatic(this, QRect(352, 62, 40, 20), QStringLiteral("厂牌"));
    m_cbMaker = dropDown(this, QRect(395, 60, 128, 24), "makers");
    textStatic(this, QRect(352, 102, 40, 20), QStringLiteral("型号"));
    m_cbModel = dropDown(this, QRect(395, 100, 128, 24), "models");

    // Solder.
    auto *solderBox = new QGroupBox(QStringLiteral("锡条信息"), this);
    solderBox->setGeometry(550, 40, 236, 120);
    pictureStatic(this, QRect(558, 70, 40, 36), recipepictures::solderGroup());
    textStatic(this, QRect(602, 62, 56, 20), QStringLiteral("厂牌"));
    m_cbSupplier = dropDown(this, QRect(660, 60, 116, 24), "suppliers");
    textStatic(this, QRect(602, 102, 56, 20), QStringLiteral("锡条信息"));
    m_cbPaste = dropDown(this, QRect(660, 100, 116, 24), "pastes");

    // Speed, atmosphere and the same-top-and-bottom switch.
    textStatic(this, QRect(32, 178, 40, 20), QStringLiteral("链速:"));
    m_editSpeed = new QLineEdit(this);
    m_editSpeed->setObjectName(QStringLiteral("speed"));
    m_editSpeed->setGeometry(74, 176, 70, 22);
    textStatic(this, QRect(150, 178, 80, 20), QStringLiteral("厘米/分钟"));
    // The two radio buttons are made exclusive by hand in the lambdas below: a click leaves only
    // the clicked button checked.
    m_rbAir = new QRadioButton(QStringLiteral("空气炉"), this);
    m_rbAir->setGeometry(285, 178, 80, 20);
    m_rbN2 = new QRadioButton(QStringLiteral("氮气炉"), this);
    m_rbN2->setGeometry(375, 178, 80, 20);
    // Either, both or neither may be set by a stored recipe.
    m_rbAir->setAutoExclusive(false);
    m_rbN2->setAutoExclusive(false);
    connect(m_rbAir, &QRadioButton::clicked, this, [this] {
        m_rbN2->setChecked(false);
        m_rbAir->setChecked(true);
    });
    connect(m_rbN2, &QRadioButton::clicked, this, [this] {
        m_rbAir->setChecked(false);
        m_rbN2->setChecked(true);
    });
    m_chkSame = new QCheckBox(QStringLiteral("上下设定相同"), this);
    m_chkSame->setGeometry(550, 178, 130, 20);

    // Set-points: the edits are made per zone, over the machine outline.
    auto *setPointBox = new QGroupBox(QStringLiteral("炉温设定值"), this);
    setPointBox->setGeometry(20, 215, 766, 225);
    // The tower picture is created at the origin and hidden in OnInitDialog. PlaceTower later
    // moves it to the outline's tower rectangle and shows it.
    m_stTower = pictureStatic(this, QRect(0, 0, 8, 50), signalTowerPicture());

    // Edit and save share one rectangle. View mode shows only edit, and edit mode shows only save,
    // so the two never show together.
    m_btnEdit = pushButton(this, QRect(566, 462, 100, 28), QStringLiteral("编辑设定值"));
    m_btnSave = pushButton(this, QRect(566, 462, 100, 28), QStringLiteral("存储"));
    m_btnCancel = pushButton(this, QRect(676, 462, 100, 28), QStringLiteral("取消"));

    combo::onChoice(m_cbRecipe, this, [this] { OnSelchangeRecipe(); });
    combo::onChoice(m_cbMaker, this, [this] { OnSelchangeMaker(); });
    combo::onChoice(m_cbModel, this, [this] { OnSelchangeModel(); });
    combo::onChoice(m_cbSupplier, this, [this] { OnSelchangeSupplier(); });
    onDataClick(m_btnEdit, [this] { OnEditSetPoints(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CRecipe::OnCancelEdit);
    onDataClick(m_btnSave, [this] { OnSave(); });
    onDataClick(m_btnNew, [this] { OnNew(); });
    onDataClick(m_btnRename, [this] { OnRename(); });
    onDataClick(m_btnDelete, [this] { OnDelete(); });
    connect(m_chkSame, &QCheckBox::clicked, this, &CRecipe::OnSameTopBottom);
}

CRecipe::~CRecipe() = default;

bool CRecipe::OnInitDialog()
{
    PageDialog::placeAsPage(this);
    // The edit gets its text from the speed's initial value. LoadRecipe later replaces it with the
    // selected recipe's stored speed.
    m_editSpeed->setText(recipes::speedEditText(m_fBeltSpeed));

    // Runs while m_nZoneEdits is still 0, so only the fixed controls are disabled here. The
    // set-point edits are created disabled by ShowSetPoints.
    applyViewMode();
    m_stTower->hide();
    loadData();
    return true;
}

void CRecipe::loadData()
{
    FillRecipeCombo();
    FillMakerCombo();
    FillSupplierCombo();
    ShowSelectedRecipe(true);
    // This snapshot is the baseline that OnSave compares with to decide what changed. It is taken
    // after the recipe is fully shown.
    m_loaded = shownNow();
}

// ---- Lists -------------------------------------------------------------------

void CRecipe::FillRecipeCombo()
{
    combo::refill(m_cbRecipe, recipes::recipeNames(this));
}
void CRecipe::FillMakerCombo()
{
    combo::fillSorted(m_cbMaker, recipes::makers(this));
}
void CRecipe::FillSupplierCombo()
{
    combo::fillSorted(m_cbSupplier, recipes::suppliers(this));
}

void CRecipe::FillModelCombo(const QString &makerId)
{
    // Records the maker whose models the list holds. GetZoneCount and OnSave identify a model by
    // this key together with the model's name.
    m_strModelMakerID = makerId;
    combo::fillSorted(m_cbModel, recipes::modelNames(this, makerId));
}

void CRecipe::FillPasteCombo(const QString &supplierId)
{
    m_strPasteSupplierID = supplierId;
    combo::fillSorted(m_cbPaste, recipes::pasteNames(this, supplierId));
}

void CRecipe::RefillAndSelect()
{
    const db::ReadStep reads(this);
    FillRecipeCombo();
    // After a new or renamed recipe is stored, this selects the name held in g_strRecipeToSelect.
    combo::selectExactly(m_cbRecipe, g_strRecipeToSelect);
}

// ---- Lookups -------------------------------------------------------------------

QString CRecipe::GetRecipeOvenID()
{
    // The oven and paste keys and the recipe's values are read with Match::Last. The recipe key
    // alone uses Match::First.
    return recipes::recipeValue(this, combo::selectedText(m_cbRecipe), QStringLiteral("OvenID"), recipes::Match::Last);
}

QString CRecipe::GetRecipePasteID()
{
    return recipes::recipeValue(this, combo::selectedText(m_cbRecipe), QStringLiteral("PasteID"), recipes::Match::Last);
}

QString CRecipe::GetRecipeID()
{
    return recipes::recipeValue(this, combo::selectedText(m_cbRecipe), QStringLiteral("RecipeID"),
                                recipes::Match::First);
}

QString CRecipe::GetSelectedMakerID()
{
    return recipes::makerIdOf(this, combo::selectedKey(m_cbMaker));
}

QString CRecipe::GetSelectedSupplierID()
{
    return recipes::supplierIdOf(this, combo::selectedKey(m_cbSupplier));
}

int CRecipe::GetZoneCount()
{
    // The zone count comes from the model list's current text under m_strModelMakerID, not from
    // the recipe's stored oven. A maker or model change therefore changes the number of set-point
    // pairs at once.
    return recipes::modelOf(this, m_strModelMakerID, combo::selectedText(m_cbModel)).zones;
}

// ---- Showing a recipe ----------------------------------------------------------

void CRecipe::OnSelchangeRecipe()
{
    const db::ReadStep reads(this);
    ShowSelectedRecipe(false);
    m_loaded = shownNow();
}

CRecipe::Shown CRecipe::shownNow() const
{
    // The two lists are left empty here and filled by the loop below.
    Shown s{combo::selectedText(m_cbMaker),
            combo::selectedText(m_cbModel),
            combo::selectedText(m_cbSupplier),
            combo::selectedText(m_cbPaste),
            m_rbAir->isChecked(),
            m_rbN2->isChecked(),
            m_chkSame->isChecked(),
            {},
            {}};
    // Covers every edit, including pairs past the page's width that ShowSetPoints hid, so hidden
    // values also take part in the comparison.
    for (int j = 0; j < m_nZoneEdits; ++j) {
        s.top << m_pTopEdit[std::size_t(j)]->text();
        s.bottom << m_pBottomEdit[std::size_t(j)]->text();
    }
    return s;
}

void CRecipe::ShowSelectedRecipe(bool opening)
{
    // The model and paste lists are filled before SelectOven and SelectPaste, so the recipe's
    // model and paste names exist in the lists when those calls select them.
    FillModelCombo(recipes::ovenByKey(this, GetRecipeOvenID()).makerId);
    FillPasteCombo(recipes::pasteByKey(this, GetRecipePasteID()).supplierId);
    SelectOven(GetRecipeOvenID());
    SelectPaste(GetRecipePasteID());
    if (!opening) {
        // After a selection change, the zone count and set-points follow the model list through
        // OnSelchangeModel. When the page opens, m_nZoneCount comes from SelectOven instead.
        OnSelchangeModel();
        return;
    }
    // At opening the zone count is the one of the recipe's oven.
    ShowSetPoints(GetRecipeID());
    LoadRecipe();
    PlaceTower();
}

void CRecipe::SelectOven(const QString &ovenId)
{
    const recipes::OvenRow row = recipes::ovenByKey(this, ovenId);
    if (!row.found) {
        // With no oven row, both lists show no choice and the zone count is 0. The following
        // ShowSetPoints then works from a count of zero.
        m_cbMaker->setCurrentIndex(-1);
        m_cbModel->setCurrentIndex(-1);
        m_nZoneCount = 0;
        return;
    }
    // The recipe's maker by its key, while its row is there.
    combo::selectKey(m_cbMaker, recipes::makerIdOf(this, row.makerId));
    combo::selectExactly(m_cbModel, row.model);
    // The zone count is read from the oven row's text and is what ShowSetPoints sizes the edits by
    // when the page opens.
    m_nZoneCount = conv::asciiToInt(row.zones);
}

void CRecipe::SelectPaste(const QString &pasteId)
{
    const recipes::PasteRow row = recipes::pasteByKey(this, pasteId);
    if (!row.found) {
        m_cbSupplier->setCurrentIndex(-1);
        m_cbPaste->setCurrentIndex(-1);
        return;
    }
    combo::selectKey(m_cbSupplier, row.supplierId);
    combo::selectExactly(m_cbPaste, row.pasteName);
}

void CRecipe::OnSelchangeModel()
{
    const db::ReadStep reads(this);
    // The order matters: ShowSetPoints and PlaceTower both size themselves from m_nZoneCount, so
    // it must be updated first.
    m_nZoneCount = GetZoneCount();
    ShowSetPoints(GetRecipeID());
    PlaceTower();
    LoadRecipe();
}

void CRecipe::OnSelchangeMaker()
{
    const db::ReadStep reads(this);
    m_strManufacturerID = GetSelectedMakerID();
    // Only the model list is refilled, under the new maker. OnSelchangeModel then rebuilds the
    // set-points for the model list's current text.
    FillModelCombo(m_strManufacturerID);
    OnSelchangeModel();
}

void CRecipe::OnSelchangeSupplier()
{
    const db::ReadStep reads(this);
    m_strSupplierID = GetSelectedSupplierID();
    // A supplier change refills only the paste list. It rebuilds no set-points and does not touch
    // the oven lists.
    FillPasteCombo(m_strSupplierID);
}

void CRecipe::LoadRecipe()
{
    const QStringList v = recipes::recipeValues(
        this, combo::selectedText(m_cbRecipe),
        {QStringLiteral("Beltspeed"), QStringLiteral("AIR Or N2"), QStringLiteral("TopAndBottomSame")},
        recipes::Match::Last);
    // Element 0 is the speed, 1 is the atmosphere and 2 is the same-top-and-bottom flag, in the
    // order of the names requested above.
    m_fBeltSpeed = float(conv::asciiToDouble(v[0]));
    ddx::showStored(m_editSpeed, recipes::speedEditText(m_fBeltSpeed));
    // When the stored atmosphere text gives no value, both radio buttons keep their previous
    // state. The same applies to the same-top-and-bottom check box just below.
    if (const auto air = recipes::airFromText(v[1])) {
        m_rbAir->setChecked(*air);
        m_rbN2->setChecked(!*air);
    }
    if (const auto same = recipes::sameFromText(v[2]))
        m_chkSame->setChecked(*same);
}

// ---- Set-point edits -------------------------------------------------------------

void CRecipe::DestroySetPoints()
{
    // Walks every slot, not only the first m_nZoneEdits, so no edit left from an earlier, larger
    // zone count survives. Deleting a null slot does nothing.
    for (int j = 0; j < recipes::kMaxZones; ++j) {
        delete m_pTopEdit[std::size_t(j)];
        m_pTopEdit[std::size_t(j)] = nullptr;
        delete m_pBottomEdit[std::size_t(j)];
        m_pBottomEdit[std::size_t(j)] = nullptr;
    }
    m_nZoneEdits = 0;
}

void CRecipe::ShowSetPoints(const QString &recipeId)
{
    DestroySetPoints();
    // n edits are created for each row, but only the first `shown` pairs get a place on the page.
    const int n = recipes::setPointPairs(m_nZoneCount);
    const int shown = recipes::shownSetPointPairs(m_nZoneCount);
    const db::ZoneSetPoints sp = db::readZoneSetPoints(recipeId, n, this);
    // When the read is stopped, the page is left with no edits, and m_nZoneEdits stays 0 from
    // DestroySetPoints.
    if (sp.result.stopped())
        return;
    for (int row = 0; row < 2; ++row) {
        const bool top = row == 0;
        for (int j = 0; j < n; ++j) {
            auto *e = new DigitsEdit(this);
            // The object names are setpoint920 and up for the top row and setpoint940 and up for
            // the bottom row; for example, the top edit of pair 3 is setpoint923.
            e->setObjectName(QStringLiteral("setpoint%1").arg((top ? 920 : 940) + j));
            // QStringList::value returns an empty string past the end, so a pair missing from the
            // read shows an empty edit.
            e->setText(top ? sp.top.value(j) : sp.bottom.value(j));
            // Every edit starts disabled. OnEditSetPoints enables them later, with the bottom row
            // enabled only when the same box is unchecked.
            e->setEnabled(false);
            // Pairs past the page's width stay hidden and keep their values.
            if (j < shown) {
                e->setGeometry(recipes::setPointEditRect(shown, j, top));
                e->show();
            } else {
                e->hide();
            }
            (top ? m_pTopEdit : m_pBottomEdit)[std::size_t(j)] = e;
        }
    }
    PageDialog::applyStaticColours(this);
    // The count is set only after both rows exist, so loops bounded by m_nZoneEdits never reach a
    // null slot.
    m_nZoneEdits = n;
    update();
}

void CRecipe::PlaceTower()
{
    // Uses the same outline as paintEvent, so the tower sits on the drawn machine for the current
    // number of shown pairs.
    m_stTower->setGeometry(recipes::recipeOutline(recipes::shownSetPointPairs(m_nZoneCount)).tower);
    m_stTower->show();
    update();
}

void CRecipe::OnSameTopBottom()
{
    for (int j = 0; j < m_nZoneEdits; ++j)
        m_pBottomEdit[std::size_t(j)]->setEnabled(!m_chkSame->isChecked());
}

// ---- Modes ---------------------------------------------------------------------

void CRecipe::applyViewMode()
{
    // The recipe list is enabled only in view mode, so the recipe cannot change while its fields
    // are being edited.
    m_cbRecipe->setEnabled(true);
    m_btnEdit->show();
    m_btnCancel->hide();
    m_btnSave->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_cbModel, m_cbMaker, m_cbPaste, m_cbSupplier, m_chkSame,
                                                       m_editSpeed, m_rbAir, m_rbN2})
        w->setEnabled(false);
    for (int j = 0; j < m_nZoneEdits; ++j) {
        m_pTopEdit[std::size_t(j)]->setEnabled(false);
        m_pBottomEdit[std::size_t(j)]->setEnabled(false);
    }
}

void CRecipe::OnEditSetPoints()
{
    m_cbRecipe->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_cbModel, m_cbMaker, m_cbPaste, m_cbSupplier, m_chkSame})
        w->setEnabled(true);
    m_btnEdit->hide();
    m_btnCancel->show();
    m_btnSave->show();
    m_editSpeed->setEnabled(true);
    m_rbAir->setEnabled(true);
    m_rbN2->setEnabled(true);
    for (int j = 0; j < m_nZoneEdits; ++j) {
        m_pTopEdit[std::size_t(j)]->setEnabled(true);
        // Bottom edits stay disabled while the same box is checked, matching OnSameTopBottom.
        m_pBottomEdit[std::size_t(j)]->setEnabled(!m_chkSame->isChecked());
    }
}

void CRecipe::OnCancelEdit()
{
    // Cancel only switches modes. What was typed stays shown until a recipe is shown again.
    applyViewMode();
}

// ---- New, rename, delete ------------------------------------------------------------

void CRecipe::OnNew()
{
    CRecipeNew dlg(this);
    // On a successful save the dialog emits saved, which refills the list and selects the new
    // recipe while the dialog is still open.
    connect(&dlg, &CRecipeNew::saved, this, &CRecipe::RefillAndSelect);
    dlg.exec();
    // Runs however the dialog ended, so the page always shows the recipe now selected, whether
    // that is the new one or the old one after a cancel.
    OnSelchangeRecipe();
}

void CRecipe::OnRename()
{
    CRecipeEdit dlg(this);
    connect(&dlg, &CRecipeEdit::saved, this, &CRecipe::RefillAndSelect);
    // Set before exec so that the dialog's OnInitDialog can show this name and record it as the
    // old name.
    dlg.m_strName = combo::selectedText(m_cbRecipe);
    dlg.exec();
}

void CRecipe::OnDelete()
{
    // Nothing chosen: nothing to ask about or remove.
    if (!combo::hasChoice(m_cbRecipe))
        return;
    // The last recipe is refused before the operator is asked.
    recipes::Result last = recipes::Result::Failed;
    {
        // The count check runs inside this ReadStep's scope, which ends before the operator is
        // asked.
        const db::ReadStep count(this, db::notDeletedText());
        last = recipes::refuseLastRecipe(this);
    }
    // Refused by the database (told once), nothing was asked or removed: the
    // page shows what it showed, and a retry deletes the same recipe.
    if (last == recipes::Result::Failed)
        return;
    // When the check gives Unchanged, the operator is asked. Only a Yes whose delete returns
    // Failed leaves before the refill. A No, a delete that did not fail, or any other check result
    // other than Failed all refill the list and show the selection again.
    if (last == recipes::Result::Unchanged
        && msg::show(this, recipes::deleteConfirmText(), recipes::deleteCaption(), msg::Buttons::YesNo)
               == msg::Answer::Yes
        && recipes::deleteRecipe(this, combo::selectedText(m_cbRecipe)) == recipes::Result::Failed)
        return;
    const db::ReadStep reads(this);
    FillRecipeCombo();
    OnSelchangeRecipe();
}

// ---- Saving ------------------------------------------------------------------------

bool CRecipe::checkSpeed()
{
    double speed = m_fBeltSpeed; // kept when the speed shown as stored is left as it was
    // When the text is out of range between kMinSpeed and kMaxSpeed, false is returned and
    // m_fBeltSpeed keeps its old value.
    if (!ddx::checkReal(m_editSpeed, recipes::kMinSpeed, recipes::kMaxSpeed, &speed))
        return false;
    m_fBeltSpeed = float(speed);
    return true;
}

void CRecipe::OnSave()
{
    if (!checkSpeed())
        return;
    const QString name = combo::selectedText(m_cbRecipe);
    if (name.isEmpty()) {
        // With no recipe selected there is nothing to write, so the page just returns to view
        // mode.
        applyViewMode();
        return;
    }
    recipes::RecipeEdits edits;
    edits.makerId = m_strModelMakerID;
    edits.model = combo::selectedText(m_cbModel);
    edits.supplierId = m_strPasteSupplierID;
    edits.pasteName = combo::selectedText(m_cbPaste);
    edits.speed = m_fBeltSpeed;
    edits.air = m_rbAir->isChecked();
    edits.same = m_chkSame->isChecked();
    const Shown now = shownNow();
    edits.top = now.top;
    edits.bottom = now.bottom;
    // Only what the operator changed is written: a stored value the page
    // shows otherwise (a speed with more decimals, a set-point that is no
    // number, an atmosphere neither air nor N2) keeps its bytes.
    const bool oven = now.maker != m_loaded.maker || now.model != m_loaded.model;
    edits.changed.oven = oven;
    edits.changed.paste = now.supplier != m_loaded.supplier || now.paste != m_loaded.paste;
    edits.changed.speed = ddx::changed(m_editSpeed);
    edits.changed.air = now.air != m_loaded.air || now.n2 != m_loaded.n2;
    edits.changed.same = now.same != m_loaded.same;
    // Bottom values count only while the same box is unchecked. For example, with the same box
    // checked both before and after, and only bottom texts differing, setPoints stays false. A
    // change of oven always counts, since the number of pairs may differ.
    edits.changed.setPoints =
        oven || now.same != m_loaded.same || now.top != m_loaded.top || (!now.same && now.bottom != m_loaded.bottom);
    // A save that is refused or fails stays in edit mode with what was entered.
    if (recipes::saveRecipe(this, name, edits) != recipes::Result::Saved)
        return;
    {
        const db::ReadStep step(this);
        // Re-reads the zone count from the saved model, so later layout and painting use the
        // stored oven.
        m_nZoneCount = GetZoneCount();
    }
    // The saved values become the new baseline. Marking the current speed text as stored clears
    // ddx::changed until the speed is edited again.
    m_loaded = shownNow();
    ddx::showStored(m_editSpeed, m_editSpeed->text());
    applyViewMode();
}

void CRecipe::accept()
{
    // A page that holds no recipe has no speed of its own to check.
    if (!holdsData() || checkSpeed())
        PageDialog::accept();
}

// ---- Painting ----------------------------------------------------------------------

void CRecipe::paintEvent(QPaintEvent *event)
{
    PageDialog::paintEvent(event);
    // Black one-pixel outlines; the inside keeps the page background.
    const recipes::RecipeOutline o = recipes::recipeOutline(recipes::shownSetPointPairs(m_nZoneCount));
    QPainter p(this);
    // A pen of width 0 is a cosmetic one-pixel pen, whatever the painter's scale.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    // Trimming one pixel from the right and bottom keeps the outline inside the rectangle, since a
    // one-pixel pen draws one pixel past its width and height.
    p.drawRect(o.body.adjusted(0, 0, -1, -1));
    p.drawRect(o.stand.adjusted(0, 0, -1, -1));
    p.drawPolygon(o.hood);
}
