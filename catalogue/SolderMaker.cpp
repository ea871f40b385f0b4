#include "catalogue/SolderMaker.h"

#include "catalogue/SolderPictures.h"
#include "catalogue/core/SolderGlobals.h"
#include "catalogue/core/SolderStore.h"
#include "shell/DataExchange.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CSolderMaker::CSolderMaker(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("供货商名称"));
    setFixedSize(300, 110);

    auto *picture = new QLabel(this);
    picture->setPixmap(solderpictures::pasteJar());
    picture->setGeometry(12, 14, 32, 32);
    auto *label = new QLabel(QStringLiteral("供货商名称"), this);
    label->setGeometry(56, 10, 200, 18);
    m_edName = new QLineEdit(this);
    m_edName->setObjectName(QStringLiteral("1028"));
    m_edName->setGeometry(56, 30, 230, 22);

    const auto [save, cancel] = addSaveCancel(QRect(126, 72, 75, 24));
    m_btnSave = save;

    connect(m_btnSave, &QPushButton::clicked, this, &CSolderMaker::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CSolderMaker::OnCancel);
}

bool CSolderMaker::OnInitDialog()
{
    ddx::showStored(m_edName, m_strName);
    if (m_nMode == AddMode) {
        m_btnSave->setEnabled(false);
        g_bSupplierDlgCancelled = false;
    } else {
        m_btnSave->setEnabled(true);
        // The page gives the key of the supplier it shows; without it the
        // key is read by the name.
        m_strKeyName = m_strName;
        if (m_strSupplierID.isEmpty())
            m_strSupplierID = catalogue::supplierId(this, m_strKeyName, &m_bKeyRead);
    }
    // From now on any change of the name allows a save, even back to empty.
    connect(m_edName, &QLineEdit::textChanged, m_btnSave, [this] { m_btnSave->setEnabled(true); });
    return true;
}

void CSolderMaker::OnOK()
{
    // A key the opening could not read is read again; without it nothing is renamed.
    if (m_nMode == RenameMode && !m_bKeyRead) {
        {
            const db::ReadStep step(this);
            m_strSupplierID = catalogue::supplierId(this, m_strKeyName, &m_bKeyRead);
        }
        if (!m_bKeyRead)
            return;
    }
    m_strName = m_edName->text();
    if (m_strName.isEmpty()) {
        msg::show(this, QStringLiteral("厂商信息不能为空!"));
        return;
    }
    // A save that did not land (a name in use, the database refused it)
    // keeps the dialog open with what was typed.
    const bool saved = m_nMode == AddMode ? catalogue::addSupplier(this, m_strName)
                                          : catalogue::renameSupplier(this, m_strSupplierID, m_strName);
    if (!saved)
        return;
    g_strSupplierName = m_strName;
    g_bSupplierDlgCancelled = false;
    accept();
}

void CSolderMaker::OnCancel()
{
    reject();
}

void CSolderMaker::reject()
{
    g_bSupplierDlgCancelled = true;
    BaseDialog::reject();
}
