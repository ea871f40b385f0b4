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
    void showEvent(QShowEvent *event) override;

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
};
