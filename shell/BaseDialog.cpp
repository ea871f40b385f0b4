#include "shell/BaseDialog.h"

BaseDialog::BaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void BaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_initDone) {
        m_initDone = true;
        OnInitDialog();
    }
}
