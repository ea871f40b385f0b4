#include "shell/BaseDialog.h"

#include "shell/db/ReadStep.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

BaseDialog::BaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // A dialog made over the modal window running at that moment only stands
    // over it: its maker owns it (most are objects on the maker's stack). If
    // that window goes first, the dialog lets go of it instead of being
    // deleted with it, and stays shown if it was.
    if (parent && parent == QApplication::activeModalWidget())
        connect(parent, &QObject::destroyed, this, [this] {
            const bool shown = isVisible();
            setParent(nullptr, windowFlags());
            if (shown)
                show();
        });
}

void BaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_initDone) {
        m_initDone = true;
        // The reads that open the dialog are one step: a refusal is told
        // once, and after a held lock they do not wait for the file again.
        const db::ReadStep reads(this, m_readFailureTold);
        OnInitDialog();
        openingDone(!reads.failed());
    }
}

void BaseDialog::done(int result)
{
    if (isWindow()) {
        QDialog::done(result);
        return;
    }
    // A page of another window: the window ends, the page stays in it.
    auto *holder = qobject_cast<QDialog *>(window());
    if (!holder)
        return;
    if (result == Accepted)
        holder->accept();
    else if (result == Rejected)
        holder->reject();
    else
        holder->done(result);
}

void BaseDialog::keyPressEvent(QKeyEvent *event)
{
    if (isWindow()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Ignored, the key goes on up to the window that holds the page, whose
    // cancel and default button answer it.
    event->ignore();
}

void BaseDialog::closeEvent(QCloseEvent *event)
{
    if (isWindow()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    done(Rejected);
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
