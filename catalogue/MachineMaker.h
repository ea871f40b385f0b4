#pragma once
// The maker dialog "厂牌": adds an oven maker (mode 1) with its default model
// and zone rows, or gives the selected maker a new name (mode 2). It reports
// through g_strMakerName and g_bMakerDlgCancelled.

#include "shell/BaseDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

class CMachineMaker : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 151 };

    explicit CMachineMaker(QWidget *parent = nullptr);

    QString m_strMakerID;
    int m_nMode = 1; // 1 add, 2 rename
    QString m_strName;

    void OnChangeName();
    void OnOK();
    void OnCancel();

    QLineEdit *nameEdit() const { return m_editName; }
    QPushButton *saveButton() const { return m_btnOK; }
    QPushButton *cancelButton() const { return m_btnCancel; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    bool OnInitDialog() override;

private:
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLineEdit *m_editName = nullptr;
    // The name the maker's key is read by, and whether the database gave it.
    QString m_strKeyName;
    bool m_bKeyRead = true;
};
