/*
 * Builds the oven page and keeps it in step with the oven catalogue. loadData fills the maker
 * list, reads the chosen maker's key, fills that maker's models, and then calls LoadOven. LoadOven
 * finds the oven row by the model list's key, sets the texts and tower, and creates one disabled
 * length edit per zone through LoadZones; paintEvent draws the outline for sketchZones. The page's
 * m_str fields hold what is shown, while g_strModelName, g_strZoneLength, g_strMakerName and
 * g_bMakerDlgCancelled are shared with the dialogs. Each maker or model handler runs its dialog
 * through RunDialog, then reselects by key and reloads.
 */
#include "catalogue/Machine.h"
#include "controls/SignalTower.h"
#include "shell/SortedCombo.h"

#include "catalogue/MachineMaker.h"
#include "catalogue/MachineModel.h"
#include "catalogue/MachinePictures.h"
#include "catalogue/core/OvenGlobals.h"
#include "catalogue/core/OvenRules.h"
#include "catalogue/core/OvenSketch.h"
#include "catalogue/core/OvenTables.h"
#include "controls/ControlId.h"
#include "controls/DigitsEdit.h"
#include "shell/DataExchange.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Wording.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// An id of 0, the default, leaves the label without a control id.
QLabel *label(QWidget *parent, const QRect &r, const QString &text, int id = 0)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    if (id)
        controlid::set(l, id);
    return l;
}

// Lowered to the bottom of the sibling stack, so the frame stays behind the controls placed inside
// its rectangle, whichever was made first.
QGroupBox *group(QWidget *parent, const QRect &r, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(r);
    g->lower();
    return g;
}

// With autoDefault off, a focused button does not take over Enter; only the page's default button
// answers it.
QPushButton *makeButton(QWidget *parent, const QRect &r, const QString &text, int id)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(r);
    b->setAutoDefault(false);
    controlid::set(b, id);
    return b;
}

} // namespace

CMachine::CMachine(QWidget *parent) : PageDialog(QStringLiteral(" 设备数据库"), parent)
{
    group(this, QRect(16, 36, 776, 222), QStringLiteral("设备清单"));
    group(this, QRect(36, 60, 350, 86), QStringLiteral("厂商"));
    group(this, QRect(420, 60, 352, 86), QStringLiteral("型号"));
    group(this, QRect(36, 160, 350, 84), QStringLiteral("单位"));
    group(this, QRect(16, 270, 776, 200), QStringLiteral("加热区设定"));

    // The only default button: Enter accepts the page.
    auto *close = makeButton(this, QRect(734, 2, 64, 21), QStringLiteral("主画面"), 1);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Kept but hidden: it still rejects with id 2 and can be reached through returnButton().
    m_btnReturn = makeButton(this, QRect(664, 2, 64, 21), QStringLiteral("取消"), 2);
    m_btnReturn->hide();
    connect(m_btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    addButtonTip(m_btnReturn, QStringLiteral("Return"));

    m_cbMaker = new QComboBox(this);
    m_cbMaker->setGeometry(56, 94, 168, 24);
    controlid::set(m_cbMaker, 1007);
    m_cbModel = new QComboBox(this);
    m_cbModel->setGeometry(480, 94, 150, 24);
    controlid::set(m_cbModel, 1008);
    auto *ovenPicture = label(this, QRect(436, 90, 40, 32), QString());
    ovenPicture->setPixmap(machinepictures::ovenPicture());

    using machinepictures::Action;
    struct PictureButton {
        int id;
        QPixmap picture;
        const char *tip;
        void (CMachine::*handler)();
    };
    // The index in this table sets both the button's place and its slot in m_pictureButtons: 0 to
    // 2 are maker actions, 3 to 5 model actions.
    const PictureButton buttons[] = {
        {1000, machinepictures::makerButton(Action::Add), "新增", &CMachine::OnAddMaker},
        {1001, machinepictures::makerButton(Action::Change), "修改", &CMachine::OnRenameMaker},
        {1002, machinepictures::makerButton(Action::Delete), "删除", &CMachine::OnDeleteMaker},
        {1003, machinepictures::modelButton(Action::Add), "新增", &CMachine::OnAddModel},
        {1004, machinepictures::modelButton(Action::Change), "编辑", &CMachine::OnEditModel},
        {1005, machinepictures::modelButton(Action::Delete), "删除", &CMachine::OnDeleteModel},
    };
    for (int i = 0; i < 6; ++i) {
        const PictureButton &pb = buttons[i];
        auto *b = new QToolButton(this);
        // Two rows of three at a 44-pixel step: i = 0 gives x 236, i = 2 gives 324, i = 3 gives
        // 640, i = 5 gives 728.
        const int x = (i < 3 ? 236 : 640) + (i % 3) * 44;
        b->setGeometry(x, 84, 42, 42);
        b->setIcon(QIcon(pb.picture));
        b->setIconSize(pb.picture.size());
        controlid::set(b, pb.id);
        addButtonTip(b, QString::fromUtf8(pb.tip));
        // The handler is captured by value, so the click does not reach back into the local table
        // after the constructor returns.
        onDataClick(b, [this, handler = pb.handler] { (this->*handler)(); });
        m_pictureButtons[std::size_t(i)] = b;
    }

    m_stSpeedUnit = label(this, QRect(56, 186, 300, 20), QStringLiteral("链速"), 1013);
    m_stLengthUnit = label(this, QRect(56, 212, 300, 20), QStringLiteral("加热区长度"), 1014);
    label(this, QRect(440, 176, 90, 22), QStringLiteral("加热区数量"));
    m_editZones = new QLineEdit(this);
    m_editZones->setGeometry(530, 174, 60, 24);
    m_editZones->setEnabled(false);
    controlid::set(m_editZones, 1010);
    m_stTitle = label(this, QRect(440, 212, 330, 22), QStringLiteral("厂商-型号"), 1016);

    label(this, QRect(36, 290, 160, 20), QStringLiteral("加热区长度 :厘米"));
    // Made with an empty rectangle; LoadOven places it from the sketch for the current zone count.
    m_staticTower = label(this, QRect(), QString(), 1009);
    m_staticTower->setPixmap(signalTowerPicture());
    m_staticTower->hide();

    // Edit and Save share one rectangle; SetLengthEditMode shows only one of them at a time.
    m_btnEditLengths = makeButton(this, QRect(314, 432, 84, 26), QStringLiteral("编辑长度"), 1006);
    m_btnSave = makeButton(this, QRect(314, 432, 84, 26), QStringLiteral("存 储"), 1011);
    m_btnCancel = makeButton(this, QRect(410, 432, 84, 26), QStringLiteral("取 消"), 1012);
    onDataClick(m_btnEditLengths, [this] { OnEditLengths(); });
    onDataClick(m_btnSave, [this] { OnSaveLengths(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CMachine::OnCancelLengths);

    // Only the operator's choices are selection changes; the page's own
    // selections call the handlers itself.
    combo::onChoice(m_cbMaker, this, [this] { OnSelchangeMaker(); });
    combo::onChoice(m_cbModel, this, [this] { OnSelchangeModel(); });
}

CMachine::~CMachine() = default;

bool CMachine::OnInitDialog()
{
    // Save and Cancel start hidden, so the page opens in view mode. The placeholder texts are
    // pushed before loading because LoadOven replaces the unit texts only when an oven row is
    // found.
    PageDialog::OnInitDialog();
    m_btnCancel->hide();
    m_btnSave->hide();
    m_strSpeedUnit = QStringLiteral("链速:");
    m_strLengthUnit = QStringLiteral("加热区长度:");
    m_strZones = QStringLiteral(" ");
    PushTexts();
    loadData();
    return true;
}

// The order matters: the model list depends on the maker key, and LoadOven reads both selections
// and g_strModelName.
void CMachine::loadData()
{
    FillMakerList();
    m_strMaker = SelectedText(m_cbMaker);
    m_strMakerID = LookupMakerID();
    FillModelList(m_strMakerID);
    g_strModelName = SelectedText(m_cbModel);
    LoadOven();
}

// ---- Lists -----------------------------------------------------------------

QString CMachine::SelectedText(const QComboBox *combo)
{
    // With no selection (index -1) the result is "", whatever text the combo holds.
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

void CMachine::SelectExactly(QComboBox *combo, const QString &name)
{
    // findText gives -1 when there is no exact, case-sensitive match, and index -1 clears the
    // selection, so an unknown name leaves nothing chosen.
    combo->setCurrentIndex(combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CMachine::FillMakerList()
{
    combo::fillSorted(m_cbMaker, catalogue::makers(this));
}

void CMachine::FillModelList(const QString &makerId)
{
    // Each model with its key, by which it is found again: two names may read alike.
    combo::fillSorted(m_cbModel, catalogue::models(this, makerId));
}

QString CMachine::LookupMakerID(bool *read)
{
    return catalogue::makerKeyOf(this, combo::selectedKey(m_cbMaker), read);
}

void CMachine::OnSelchangeMaker()
{
    // The step lives for the whole handler, so every read below runs inside it.
    const db::ReadStep reads(this);
    m_strMaker = SelectedText(m_cbMaker);
    m_strMakerID = LookupMakerID();
    // Refilling the models changes the selected model, so the oven is loaded again for it.
    FillModelList(m_strMakerID);
    ShowSelectedModel();
}

void CMachine::OnSelchangeModel()
{
    const db::ReadStep reads(this);
    ShowSelectedModel();
}

void CMachine::ShowSelectedModel()
{
    // Set first, because LoadOven copies g_strModelName into m_strModel.
    g_strModelName = SelectedText(m_cbModel);
    LoadOven();
}

// ---- The oven shown --------------------------------------------------------

void CMachine::LoadOven()
{
    // Dropping the unique_ptrs deletes the old oven's edits, so none remain even when the new oven
    // has no lengths.
    m_pZoneEdit.clear();
    m_strMaker = SelectedText(m_cbMaker);
    m_strMakerID = LookupMakerID();
    m_strModel = g_strModelName;

    // Found by the key kept beside the model name, not by the name, since two names may read
    // alike.
    const catalogue::Oven oven = catalogue::findOven(this, combo::selectedKey(m_cbModel));
    // Without a matching row the page shows no oven, so that a length save
    // cannot write into the oven shown before.
    m_strOvenID = oven.ovenId;
    m_strZoneCount = oven.zoneCount;
    // Without a row, the unit texts keep whatever they held before, such as the placeholders from
    // OnInitDialog.
    if (oven.found) {
        m_strSpeedUnit = QStringLiteral("链速: 厘米/分钟");
        m_strLengthUnit = QStringLiteral("长度: 厘米");
    }
    m_strZones = m_strZoneCount;
    // With a zone count of 0 the tower is hidden and paintEvent draws nothing.
    const int n = sketchZones();
    m_staticTower->setGeometry(catalogue::ovenSketch(n).tower);
    m_staticTower->setVisible(n > 0);
    // When oven.stopped is set, neither the title nor the zones are reloaded: the edits stay
    // cleared from above, and the title keeps its last text.
    if (!oven.stopped) {
        m_strOvenTitle = catalogue::ovenTitle(m_strMaker, m_strModel);
        LoadZones(m_strOvenID, m_strZoneCount);
    }
    // update() repaints the sketch for the new zone count; PushTexts moves the strings into the
    // labels.
    update();
    PushTexts();
}

void CMachine::LoadZones(const QString &ovenId, const QString &count)
{
    m_pZoneEdit.clear();
    // Cleared before the read, so a refused read leaves no lengths from the previous oven and no
    // edits at all.
    const int n = catalogue::shownZones(conv::asciiToInt(count));
    g_strZoneLength = {};
    const std::optional<catalogue::ZoneTexts> lengths = catalogue::zoneLengths(this, ovenId);
    if (!lengths)
        return;
    g_strZoneLength = *lengths;

    // Edit j gets id 900 + j (zone 1 is 900) and stays disabled until OnEditLengths.
    for (int j = 0; j < n; ++j) {
        auto e = std::make_unique<DigitsEdit>(this);
        controlid::set(e.get(), 900 + j);
        e->setGeometry(catalogue::zoneEditRect(n, j));
        e->setEnabled(false);
        ddx::showStored(e.get(), g_strZoneLength[std::size_t(j)]);
        e->show();
        m_pZoneEdit.push_back(std::move(e));
    }
    // Called after the loop, so it sees the edits just made.
    PageDialog::applyStaticColours(this);
    PushTexts();
}

int CMachine::sketchZones() const
{
    return catalogue::shownZones(conv::asciiToInt(m_strZoneCount));
}

void CMachine::PushTexts()
{
    m_stSpeedUnit->setText(m_strSpeedUnit);
    m_stLengthUnit->setText(m_strLengthUnit);
    m_editZones->setText(m_strZones);
    m_stTitle->setText(m_strOvenTitle);
}

void CMachine::paintEvent(QPaintEvent *event)
{
    PageDialog::paintEvent(event);
    // Pen width 0 gives a one-pixel cosmetic line. The -1 adjustment keeps each outline inside its
    // rectangle, because an outlined drawRect covers one pixel more in each direction.
    const int n = sketchZones();
    if (n <= 0)
        return;
    // Black one-pixel outlines; the inside keeps the page background.
    const catalogue::OvenSketch s = catalogue::ovenSketch(n);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s.body.adjusted(0, 0, -1, -1));
    p.drawRect(s.base.adjusted(0, 0, -1, -1));
    p.drawPolygon(s.hood);
}

// ---- Length-edit mode ------------------------------------------------------

void CMachine::SetLengthEditMode(bool editing)
{
    m_btnEditLengths->setVisible(!editing);
    m_btnSave->setVisible(editing);
    m_btnCancel->setVisible(editing);
    // The combos are locked while editing, so the oven cannot change under the typed lengths.
    m_cbMaker->setEnabled(!editing);
    m_cbModel->setEnabled(!editing);
}

void CMachine::OnEditLengths()
{
    SetLengthEditMode(true);
    for (const auto &e : m_pZoneEdit)
        e->setEnabled(true);
}

void CMachine::OnCancelLengths()
{
    SetLengthEditMode(false);
    for (const auto &e : m_pZoneEdit)
        e->setEnabled(false);
}

void CMachine::OnSaveLengths()
{
    SetLengthEditMode(false);
    QStringList texts;
    std::vector<bool> changed;
    // Example: shown "120" and "150", with "160" typed in zone 2, gives changed {false, true} and
    // checked {"", "160"}. Edits beyond the stored lengths count as changed.
    for (const auto &e : m_pZoneEdit) {
        e->setEnabled(false);
        texts << e->text();
        // A length left as it was shown is neither checked nor written: a
        // stored length the field cannot take as typed keeps its bytes.
        const std::size_t j = changed.size();
        changed.push_back(j >= g_strZoneLength.size() || texts.back() != g_strZoneLength[j]);
    }
    QStringList checked = texts;
    for (std::size_t j = 0; j < changed.size(); ++j)
        if (!changed[j])
            checked[qsizetype(j)] = QString();
    // Every changed length is checked before anything is written.
    const catalogue::LengthCheck check = catalogue::checkLengths(checked);
    // refusedZone names the first refused zone. The fields are already disabled, with the typed
    // text still in them.
    if (check.refusedZone > 0) {
        msg::show(this, catalogue::refusedLengthText(check.refusedZone));
        return;
    }
    // Nothing is written when no length is left, or when no oven row is shown (LoadOven then
    // clears m_strOvenID).
    if (check.lengths.empty() || m_strOvenID.isEmpty())
        return;
    // Only the lengths marked in `changed` are written.
    if (!catalogue::saveLengths(this, m_strOvenID, check.lengths, changed)) {
        // A save the database refused keeps the typed lengths open for another save.
        OnEditLengths();
        return;
    }
    // The lengths as stored, on the page and for the model dialog.
    for (std::size_t i = 0; i < check.lengths.size(); ++i) {
        if (!changed[i])
            continue;
        const QString stored = QString::number(check.lengths[i]);
        if (i < g_strZoneLength.size())
            g_strZoneLength[i] = stored;
        ddx::showStored(m_pZoneEdit[i].get(), stored);
    }
}

// ---- Makers ----------------------------------------------------------------

void CMachine::RunDialog(QDialog &dlg)
{
    // A runner set through setDialogRunner takes the place of exec().
    if (m_runDialog)
        m_runDialog(dlg);
    else
        dlg.exec();
}

void CMachine::OnAddMaker()
{
    CMachineMaker dlg(this);
    // Mode 1 adds a maker. The dialog sets g_bMakerDlgCancelled and, on save, g_strMakerName,
    // which is used here to select the new maker.
    dlg.m_nMode = 1;
    RunDialog(dlg);
    if (g_bMakerDlgCancelled)
        return;
    const db::ReadStep reads(this);
    FillMakerList();
    SelectExactly(m_cbMaker, g_strMakerName);
    OnSelchangeMaker();
}

void CMachine::OnRenameMaker()
{
    CMachineMaker dlg(this);
    // Giving the key spares the dialog a lookup by name.
    dlg.m_strName = SelectedText(m_cbMaker);
    dlg.m_strMakerID = combo::selectedKey(m_cbMaker);
    dlg.m_nMode = 2;
    RunDialog(dlg);
    if (g_bMakerDlgCancelled)
        return;
    const db::ReadStep reads(this);
    FillMakerList();
    // The renamed maker by its key: another maker's name may read as the new one.
    combo::selectKey(m_cbMaker, dlg.m_strMakerID);
    OnSelchangeMaker();
}

bool CMachine::ReadMakerKey(QString &makerId, const QString &notDone)
{
    // The read is the first step of what follows: refused, it is told once,
    // with what was not done, and the page stays as it was.
    const db::ReadStep reads(this, notDone);
    // True only when the key was read and the step itself saw no refusal.
    bool read = false;
    makerId = LookupMakerID(&read);
    return read && !reads.failed();
}

void CMachine::OnDeleteMaker()
{
    // Nothing chosen (the list could not be read): nothing to delete.
    if (!combo::hasChoice(m_cbMaker))
        return;
    // Without a maker no maker could be added again (the add needs a
    // filled table), so the last one stays, as a maker's last model does.
    if (m_cbMaker->count() == 1) {
        msg::show(this, catalogue::lastRowText());
        return;
    }
    QString makerId;
    // Without the maker's key (the database refused it, told) nothing is asked or removed.
    if (!ReadMakerKey(makerId, db::notDeletedText()))
        return;
    if (msg::show(this, catalogue::deleteQuestion(), catalogue::deleteCaption(), msg::Buttons::YesNo)
        != msg::Answer::Yes)
        return;
    // Refused (told once): the page shows what it showed.
    if (!catalogue::deleteMaker(this, makerId))
        return;
    const db::ReadStep reads(this);
    // The list is refilled after the delete, and the models and oven then follow whatever the list
    // selects.
    FillMakerList();
    OnSelchangeMaker();
}

// ---- Models ----------------------------------------------------------------

void CMachine::OnAddModel()
{
    // A model added without its maker's key would belong to no maker.
    if (!ReadMakerKey(m_strMakerID))
        return;
    // The maker is remembered by its list key and reselected after the dialog; there is no cancel
    // check here, so the lists reload either way.
    const QString maker = combo::selectedKey(m_cbMaker);
    CMachineModel dlg(this);
    dlg.m_nMode = 1;
    dlg.m_strMakerID = m_strMakerID;
    RunDialog(dlg);

    const db::ReadStep reads(this);
    combo::selectKey(m_cbMaker, maker);
    m_strMakerID = LookupMakerID();
    FillModelList(m_strMakerID);
    // The new model is found by its exact name in g_strModelName; without a match, nothing is
    // selected and no oven is shown.
    SelectExactly(m_cbModel, g_strModelName);
    ShowSelectedModel();
}

void CMachine::OnEditModel()
{
    // There is nothing to edit without a model.
    if (!combo::hasChoice(m_cbModel))
        return;
    if (!ReadMakerKey(m_strMakerID))
        return;
    const QString maker = combo::selectedKey(m_cbMaker);
    const QString model = combo::selectedKey(m_cbModel);
    CMachineModel dlg(this);
    dlg.m_strName = SelectedText(m_cbModel);
    dlg.m_nMode = 2;
    dlg.m_strMakerID = m_strMakerID;
    // The model's list key is passed as the oven key to edit.
    dlg.m_strOvenID = model;
    RunDialog(dlg);

    // The edited model by its key, renamed or not; none when it has gone.
    const db::ReadStep reads(this);
    combo::selectKey(m_cbMaker, maker);
    m_strMakerID = LookupMakerID();
    FillModelList(m_strMakerID);
    // Selected by key, so a renamed model is still found; a deleted one leaves no selection.
    combo::selectKey(m_cbModel, model);
    ShowSelectedModel();
}

void CMachine::OnDeleteModel()
{
    // Nothing chosen (the list could not be read): nothing to delete.
    if (!combo::hasChoice(m_cbModel))
        return;
    const QString maker = combo::selectedKey(m_cbMaker);
    QString makerId;
    // Here the key read comes before the last-model check, so a refused read stops the handler
    // before that message.
    if (!ReadMakerKey(makerId, db::notDeletedText()))
        return;
    const QString model = combo::selectedKey(m_cbModel);
    if (m_cbModel->count() == 1) {
        msg::show(this, catalogue::lastRowText());
        return;
    }
    // Answering No falls through and reloads the lists; only a refused delete returns early.
    if (msg::show(this, catalogue::deleteQuestion(), catalogue::deleteCaption(), msg::Buttons::YesNo)
            == msg::Answer::Yes
        && !catalogue::deleteModel(this, model))
        return; // refused (told once): the page shows what it showed
    const db::ReadStep reads(this);
    combo::selectKey(m_cbMaker, maker);
    m_strMakerID = LookupMakerID();
    FillModelList(m_strMakerID);
    // After a reload the first model is selected, or none when the list is empty.
    m_cbModel->setCurrentIndex(m_cbModel->count() > 0 ? 0 : -1);
    ShowSelectedModel();
}
