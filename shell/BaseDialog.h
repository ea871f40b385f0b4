#pragma once
// The base of the program's dialogs: OnInitDialog() runs once, when the
// dialog is first shown, after Qt has laid it out. Dialogs put their
// opening steps there (fill lists, open ports, place themselves); its
// database reads are one db::ReadStep. A dialog made over the running modal
// window is not deleted with it. A dialog placed inside another window (a
// page in a tab) is part of that window: it never hides or ends itself; Esc,
// Enter and its own accept, reject or close go to the window that holds it.

#include <QDialog>

class QPushButton;

class BaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit BaseDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Ends the dialog; inside another window, ends that window instead
    // (its accept for Accepted, its reject for Rejected), if it is a dialog.
    void done(int result) override;

protected:
    // The dialog's opening steps; the return value is the framework's
    // "set the focus yourself" answer, kept for the dialogs that give it.
    virtual bool OnInitDialog() { return true; }
    // Told once the opening has run: `read` false when the database refused
    // one of its reads (told once, by the opening's step).
    virtual void openingDone(bool read) { Q_UNUSED(read); }
    void showEvent(QShowEvent *event) override;
    // Esc and Enter: the dialog's own cancel and default button, or, inside
    // another window, left to that window.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing a page of another window is ending that window.
    void closeEvent(QCloseEvent *event) override;
    // The dialog's read flag: whether its last refused read was told
    // (db::ReadStep); its opening's step sets it first.
    bool &readFailureTold() { return m_readFailureTold; }

    // The save and cancel buttons of a name dialog: "保存", the default
    // button, at `save`, and "取消", never a default, of the same size
    // 10 pixels to its right. The dialog connects them.
    struct SaveCancel {
        QPushButton *save;
        QPushButton *cancel;
    };
    SaveCancel addSaveCancel(const QRect &save);

private:
    bool m_initDone = false;
    bool m_readFailureTold = false;
};
