/*
 * Dialog for adding a maker (m_nMode 1) or renaming one (any other mode), with a name field and
 * Save/Cancel. The caller sets m_nMode, and for a rename also m_strName and m_strMakerID, before
 * running it. Save writes through the catalogue and, on success, leaves the name in g_strMakerName
 * and clears g_bMakerDlgCancelled; Cancel sets that flag. A refused save keeps the dialog open.
 */
#include "catalogue/MachineMaker.h"

#include "catalogue/MachinePictures.h"
#include "catalogue/core/OvenGlobals.h"
#include "catalogue/core/OvenTables.h"
#include "controls/ControlId.h"
#include "shell/DataExchange.h"
#include "shell/db/ReadStep.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CMachineMaker::CMachineMaker(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("厂牌"));
    setFixedSize(300, 130);

    auto *picture = new QLabel(this);
    picture->setGeometry(14, 14, 48, 48);
    picture->setPixmap(machinepictures::dialogPicture());
    auto *caption = new QLabel(QStringLiteral("厂商"), this);
    caption->setGeometry(76, 26, 40, 22);
    m_editName = new QLineEdit(this);
    m_editName->setGeometry(118, 24, 166, 24);
    controlid::set(m_editName, 1024);

    const SaveCancel buttons = addSaveCancel(QRect(118, 84, 78, 26));
    m_btnOK = buttons.save;
    m_btnCancel = buttons.cancel;
    controlid::set(m_btnOK, 1);
    controlid::set(m_btnCancel, 2);

    connect(m_btnOK, &QPushButton::clicked, this, &CMachineMaker::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CMachineMaker::OnCancel);
    connect(m_editName, &QLineEdit::textChanged, this, &CMachineMaker::OnChangeName);
}

bool CMachineMaker::OnInitDialog()
{
    ddx::showStored(m_editName, m_strName);
    // Adding starts with Save disabled until any edit of the name, even one that clears it.
    if (m_nMode == 1) {
        m_btnOK->setEnabled(false);
        g_bMakerDlgCancelled = false;
    } else {
        m_btnOK->setEnabled(true);
        // The page gives the key of the maker it shows; without it the key
        // is read by the name.
        m_strKeyName = m_strName;
        if (m_strMakerID.isEmpty())
            m_strMakerID = catalogue::makerKey(this, m_strKeyName, &m_bKeyRead);
    }
    return true;
}

void CMachineMaker::OnChangeName()
{
    m_btnOK->setEnabled(true);
}

void CMachineMaker::OnOK()
{
    // A key the opening could not read is read again; without it nothing is renamed.
    if (m_nMode != 1 && !m_bKeyRead) {
        {
            const db::ReadStep step(this);
            m_strMakerID = catalogue::makerKey(this, m_strKeyName, &m_bKeyRead);
        }
        if (!m_bKeyRead)
            return;
    }
    m_strName = m_editName->text();
    const catalogue::Save saved =
        m_nMode == 1 ? catalogue::addMaker(this, m_strName) : catalogue::renameMaker(this, m_strMakerID, m_strName);
    // A refused or failed save keeps the dialog open with what was typed.
    if (saved != catalogue::Save::Saved)
        return;
    g_strMakerName = m_strName;
    g_bMakerDlgCancelled = false;
    BaseDialog::accept();
}

void CMachineMaker::OnCancel()
{
    // Set before closing, so the page returns without reloading.
    g_bMakerDlgCancelled = true;
    BaseDialog::reject();
}
