#include "shell/BaseDialog.h"

#include <QPushButton>

BaseDialog::BaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void BaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_initDone) {
        m_initDone = true;
        OnInitDialog();
    }
}

BaseDialog::SaveCancel BaseDialog::addSaveCancel(const QRect &save)
{
    auto *ok = new QPushButton(QStringLiteral("保存"), this);
    ok->setGeometry(save);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(save.translated(save.width() + 10, 0));
    cancel->setAutoDefault(false);
    return {ok, cancel};
}
