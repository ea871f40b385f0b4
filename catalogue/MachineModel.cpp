/*
 * Runs the model dialog. The constructor lays out the name and zone-count fields and their control
 * ids. OnInitDialog fills them for adding or editing, and OnOK checks the zone count, stores the
 * model through catalogue::addModel or editModel, and closes according to the result. Data comes
 * in through the public members set before exec and goes out through g_strModelName.
 */
#include "catalogue/MachineModel.h"

#include "catalogue/MachinePictures.h"
#include "catalogue/core/OvenGlobals.h"
#include "catalogue/core/OvenRules.h"
#include "catalogue/core/OvenTables.h"
#include "controls/ControlId.h"
#include "shell/DataExchange.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CMachineModel::CMachineModel(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("设备内容"));
    setFixedSize(320, 170);

    auto *frame = new QGroupBox(QStringLiteral("设备内容"), this);
    frame->setGeometry(10, 8, 300, 110);
    auto *picture = new QLabel(this);
    picture->setGeometry(22, 36, 48, 48);
    picture->setPixmap(machinepictures::dialogPicture());
    auto *nameCaption = new QLabel(QStringLiteral("型号"), this);
    nameCaption->setGeometry(84, 38, 80, 22);
    m_editName = new QLineEdit(this);
    m_editName->setGeometry(166, 36, 130, 24);
    controlid::set(m_editName, 1017);
    auto *zonesCaption = new QLabel(QStringLiteral("加热区数量"), this);
    zonesCaption->setGeometry(84, 74, 80, 22);
    m_editZones = new QLineEdit(this);
    m_editZones->setGeometry(166, 72, 60, 24);
    controlid::set(m_editZones, 1018);

    const SaveCancel buttons = addSaveCancel(QRect(134, 130, 78, 26));
    m_btnOK = buttons.save;
    m_btnCancel = buttons.cancel;
    controlid::set(m_btnOK, 1);
    controlid::set(m_btnCancel, 2);

    connect(m_btnOK, &QPushButton::clicked, this, &CMachineModel::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CMachineModel::OnInitDialog()
{
    // The fields are filled before textChanged is connected, so putting the stored name in does
    // not count as the operator's change and does not enable saving.
    PushValues();
    connect(m_editName, &QLineEdit::textChanged, this, &CMachineModel::OnChangeName);
    if (m_nMode == 1) {
        // A new model cannot be saved until a name is typed; OnChangeName then enables Save.
        m_btnOK->setEnabled(false);
        m_nZones = catalogue::kNewModelZones;
        PushValues();
    } else {
        m_btnOK->setEnabled(true);
        // An edited model's zone count is read by its key. If the read gives nothing, the count
        // stays at what the caller set.
        if (const std::optional<int> zones = catalogue::modelZoneCount(this, m_strOvenID)) {
            m_nZones = *zones;
            PushValues();
            // The count as read is the stored one: left as it shows, it is
            // neither checked nor changed.
            ddx::showStored(m_editZones, m_editZones->text());
        }
        // Kept so that editModel gets the name the model had when the dialog opened, alongside the
        // edited one.
        m_strOldName = m_strName;
    }
    return true;
}

void CMachineModel::PushValues()
{
    ddx::showStored(m_editName, m_strName);
    m_editZones->setText(QString::number(m_nZones));
}

void CMachineModel::OnChangeName()
{
    m_btnOK->setEnabled(true);
}

void CMachineModel::OnOK()
{
    long zones = m_nZones; // kept when the count shown as stored is left as it was
    // An out-of-range or non-numeric count keeps the dialog open, and nothing is stored.
    if (!ddx::checkInt(m_editZones, catalogue::kMinZones, catalogue::kMaxZones, &zones))
        return;
    m_nZones = int(zones);
    m_strName = m_editName->text();
    g_strModelName = m_strName;

    const catalogue::Save saved =
        m_nMode == 1 ? catalogue::addModel(this, m_strMakerID, m_strName, m_nZones, g_strZoneLength)
                     : catalogue::editModel(this, m_strOvenID, m_strOldName, m_strName, m_nZones, g_strZoneLength);
    // Any other result leaves the dialog open with what was typed, so the operator can retry.
    if (saved == catalogue::Save::Saved)
        BaseDialog::accept();
    else if (saved == catalogue::Save::Gone)
        BaseDialog::reject(); // the operator has been told; there is nothing left to edit
}
