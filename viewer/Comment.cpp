#include "viewer/Comment.h"

#include "viewer/core/Annotation.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CComment::CComment(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("批注"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1122"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_save->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &CComment::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CComment::OnCancel);
}

bool CComment::OnInitDialog()
{
    m_edit->setText(m_strText);
    m_edit->setFocus();
    return true;
}

void CComment::OnOK()
{
    // The points are converted with the page's geometry and screen scale, so
    // the row lands where the operator drew it.
    m_strText = m_edit->text();
    const auto outcome =
        viewer::addAnnotation(m_strRunID, viewer::AnnotationType::Text, m_strText, m_ptStart, m_ptEnd, m_scales, this);
    if (outcome == viewer::AddOutcome::EmptyText || outcome == viewer::AddOutcome::Failed)
        return; // told; the dialog stays open with the text
    m_added = outcome == viewer::AddOutcome::Added;
    accept();
}

void CComment::OnCancel()
{
    reject();
}
