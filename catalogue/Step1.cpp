/*
 * Wizard page 1 builds its controls at fixed positions in the constructor. On its first show it
 * fills the supplier list, loads the chosen paste's type and value window into the shared globals,
 * and shows either a blank lead-free new paste or the stored one. At Next it checks the name
 * against the supplier's other pastes when the name is new or changed. It then leaves the type and
 * the new name in globals, where Step 5's save reads them.
 */
#include "catalogue/Step1.h"

#include "shell/DataExchange.h"

#include "catalogue/SolderPictures.h"
#include "catalogue/core/SolderStore.h"
#include "shell/SortedCombo.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

CStep1::CStep1(QWidget *parent) : WizardStep(1, QStringLiteral("温控方案"), parent)
{
    auto *group = new QGroupBox(QStringLiteral("锡条信息"), this);
    group->setGeometry(135, 20, 325, 150);

    auto *nameLabel = new QLabel(QStringLiteral("料号"), this);
    nameLabel->setGeometry(150, 52, 45, 18);
    m_edName = new QLineEdit(this);
    m_edName->setObjectName(QStringLiteral("1034"));
    m_edName->setGeometry(200, 50, 200, 22);
    auto *jar = new QLabel(this);
    jar->setPixmap(solderpictures::pasteJar());
    jar->setGeometry(410, 45, 32, 32);

    auto *supplierLabel = new QLabel(QStringLiteral("厂牌"), this);
    supplierLabel->setGeometry(150, 92, 45, 18);
    m_cbSupplier = new QComboBox(this);
    m_cbSupplier->setObjectName(QStringLiteral("1030"));
    m_cbSupplier->setEditable(true);
    // The supplier combo is editable but disabled, so it can show the supplier's name without
    // letting the operator pick another.
    m_cbSupplier->setEnabled(false);
    m_cbSupplier->setGeometry(200, 90, 200, 22);

    auto *typeLabel = new QLabel(QStringLiteral("锡条信息"), this);
    typeLabel->setGeometry(150, 132, 45, 18);
    // The type label and combo are hidden, but the combo is still filled and read at Next, so it
    // still decides the type that is stored.
    typeLabel->hide();
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("1031"));
    m_cbType->setGeometry(200, 130, 200, 22);
    m_cbType->hide();
    for (const QString &t : catalogue::pasteTypeItems())
        combo::addSorted(m_cbType, t);
}

bool CStep1::OnInitDialog()
{
    FillSupplierCombo();
    // Runs in both modes. A load that finds nothing leaves g_strPasteTypeID and g_PasteWindow as
    // they were.
    LoadPaste(g_strWizardPasteID);
    if (isNewMode()) {
        combo::selectExactly(m_cbType, catalogue::pasteTypeName(QString::number(catalogue::kLeadFreePasteType)));
        // setEditText shows the name even when it matches no list entry. Edit mode instead selects
        // a list entry.
        m_cbSupplier->setEditText(g_strWizardSupplierName);
        m_strName.clear();
    } else {
        m_strName = g_strWizardPasteName;
        combo::selectExactly(m_cbType, catalogue::pasteTypeName(g_strPasteTypeID));
        combo::selectExactly(m_cbSupplier, g_strWizardSupplierName);
    }
    ddx::showStored(m_edName, m_strName);
    return true;
}

void CStep1::OnSetActive()
{
    // Nothing is shown until OnInitDialog has loaded m_strName.
    if (initialised())
        ddx::showStored(m_edName, m_strName);
}

void CStep1::FillSupplierCombo()
{
    m_cbSupplier->clear();
    for (const QString &name : catalogue::supplierNames(this)) {
        combo::addSorted(m_cbSupplier, name);
        // Runs after each add, so it ends on whatever entry sorting left first. An empty list
        // leaves no selection.
        m_cbSupplier->setCurrentIndex(0);
    }
}

void CStep1::LoadPaste(const QString &pasteId)
{
    if (const auto stored = catalogue::loadPaste(this, pasteId)) {
        g_strPasteTypeID = stored->typeId;
        g_PasteWindow = stored->window;
    }
}

bool CStep1::OnWizardNext()
{
    // The name is read before any check, so a refused name is what OnSetActive shows later.
    m_strName = m_edName->text();
    // Shows the message, then puts the focus back with the text selected for retyping. Returning
    // false keeps the wizard on this page.
    auto refuse = [this](const QString &text) {
        msg::show(this, text);
        m_edName->setFocus(Qt::OtherFocusReason);
        m_edName->selectAll();
        return false;
    };
    // An empty name, or one another paste of the supplier has, would be a
    // paste no list can tell apart; refused when editing too.
    if (m_strName.isEmpty())
        return refuse(QStringLiteral("名称栏不可为空白!"));
    // An edited paste that keeps its name skips the lookup, which would otherwise find the paste
    // itself as taken.
    const bool renamed = isNewMode() || m_strName != g_strWizardPasteName;
    if (renamed) {
        // Refused, the check says that the wizard did not go on.
        const db::ReadStep reads(this, QStringLiteral("无法检查料号是否已存在,不能进入下一步。"));
        switch (catalogue::checkPasteName(this, g_strWizardSupplierID, m_strName)) {
        case catalogue::NameCheck::Unusable:
            // Returns without refuse(), so the name keeps neither focus nor selection.
            return false;
        case catalogue::NameCheck::Taken:
            return refuse(QStringLiteral("料号已存在,请重新输入!"));
        case catalogue::NameCheck::Free:
            break;
        }
    }
    // Without a type selected (a stored code outside 1..5) the record keeps
    // the stored code, which the save then leaves as it is.
    if (m_cbType->currentIndex() >= 0)
        g_strPasteTypeID = m_cbType->currentText();
    // The old name stays in g_strWizardPasteName, so the update can still find the row.
    g_strNewPasteName = m_strName;
    return true;
}
