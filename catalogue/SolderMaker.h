#pragma once
// The supplier dialog "供货商名称": adds a solder supplier (mode 1), with a
// default paste of its own, or renames one (mode 2). The page reads back
// whether the run was cancelled and which name was saved.

#include "shell/BaseDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

class CSolderMaker : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 163 };
    enum Mode { AddMode = 1, RenameMode = 2 };

    explicit CSolderMaker(QWidget *parent = nullptr);

    // Set by the page before the run: the mode and, to rename, the name and key.
    int m_nMode = AddMode;
    QString m_strName;
    QString m_strSupplierID;

    QLineEdit *nameEdit() const { return m_edName; }
    QPushButton *saveButton() const { return m_btnSave; }

    void OnOK();
    void OnCancel();
    void reject() override;

protected:
    bool OnInitDialog() override;

private:
    QLineEdit *m_edName = nullptr;
    QPushButton *m_btnSave = nullptr;
    // The name the supplier's key is read by, and whether the database gave it.
    QString m_strKeyName;
    bool m_bKeyRead = true;
};
