#include "report/ReportSettings.h"

#include "controls/ControlId.h"
#include "report/ReportPrinting.h"
#include "report/core/ReportTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <limits>

CReportSettings::CReportSettings(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("公司名称"));
    setFixedSize(360, 140);

    auto *group = new QGroupBox(QStringLiteral("公司名称"), this);
    group->setGeometry(10, 8, 340, 76);
    auto *icon = new QLabel(group);
    icon->setGeometry(12, 24, 32, 32);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    m_edit = new QLineEdit(group);
    m_edit->setGeometry(54, 30, 272, 24);
    m_edit->setMaxLength(std::numeric_limits<int>::max()); // no length limit; the field scrolls
    controlid::set(m_edit, 1213);

    m_btnOK = new QPushButton(QStringLiteral("保存"), this);
    m_btnOK->setGeometry(182, 100, 78, 26);
    m_btnOK->setDefault(true);
    controlid::set(m_btnOK, 1);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setGeometry(272, 100, 78, 26);
    m_btnCancel->setAutoDefault(false);
    controlid::set(m_btnCancel, 2);

    connect(m_btnOK, &QPushButton::clicked, this, &CReportSettings::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CReportSettings::reject);
}

bool CReportSettings::OnInitDialog()
{
    m_strCompanyName = report::readCompanyName(this);
    m_edit->setText(m_strCompanyName);
    m_shownName = m_edit->text();
    return true;
}

void CReportSettings::OnOK()
{
    m_strCompanyName = m_edit->text();
    // A name left as it was shown is not written: a stored name that does
    // not read back as itself (bytes that are not UTF-8) keeps its bytes.
    if (m_strCompanyName == m_shownName) {
        BaseDialog::accept();
        return;
    }
    const db::Outcome saved = report::saveCompanyName(m_strCompanyName, this);
    // A save the database refused keeps the dialog open with the typed name.
    if (saved == db::Outcome::Failed)
        return;
    if (saved == db::Outcome::Done)
        report::refreshPreview();
    BaseDialog::accept();
}
