#include "shell/BaseDialog.h"

#include "shell/db/DbOperation.h"

#include <QPushButton>

BaseDialog::BaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void BaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_initDone) {
        m_initDone = true;
        // The reads that open the dialog are one step: a refusal is told
        // once, and after a held lock they do not wait for the file again.
        const db::ReadStep reads(this);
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
