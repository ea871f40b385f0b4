#pragma once
// The model dialog "设备内容": adds a model to the page's maker (mode 1) or
// changes the selected model's name and zone count (mode 2), laying down its
// zone rows with the lengths the page shows. The name entered goes back to
// the page in g_strModelName.

#include "shell/BaseDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

class CMachineModel : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 152 };

    explicit CMachineModel(QWidget *parent = nullptr);

    QString m_strOldName;
    QString m_strMakerID;
    // The edited model's key (mode 2): it is found by it, never by its name.
    QString m_strOvenID;
    int m_nMode = 1; // 1 add, 2 edit
    QString m_strName;
    int m_nZones = 0;

    void OnChangeName();
    void OnOK();

    QLineEdit *nameEdit() const { return m_editName; }
    QLineEdit *zonesEdit() const { return m_editZones; }
    QPushButton *saveButton() const { return m_btnOK; }
    QPushButton *cancelButton() const { return m_btnCancel; }

    void accept() override { OnOK(); }

protected:
    bool OnInitDialog() override;

private:
    void PushValues();

    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLineEdit *m_editName = nullptr;
    QLineEdit *m_editZones = nullptr;
};
