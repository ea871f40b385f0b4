#pragma once
// The base of the program's dialogs: OnInitDialog() runs once, when the
// dialog is first shown, after Qt has laid it out. Dialogs put their
// opening steps there (fill lists, open ports, place themselves); its
// database reads are one db::ReadStep. A dialog made over the running modal
// window is not deleted with it.

#include <QDialog>

class QPushButton;

class BaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit BaseDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // The dialog's opening steps; the return value is the framework's
    // "set the focus yourself" answer, kept for the dialogs that give it.
    virtual bool OnInitDialog() { return true; }
    // Told once the opening has run: `read` false when the database refused
    // one of its reads (told once, by the opening's step).
    virtual void openingDone(bool read) { Q_UNUSED(read); }
    void showEvent(QShowEvent *event) override;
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
