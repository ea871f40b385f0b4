#pragma once
// The company-name dialog "公司名称": shows the company name of the first
// SystemSettings row and writes the edited text back on "保存" (a name left
// as it was is not written); "取消" stores nothing. Any text is stored, an empty one too. A print preview
// that is open shows the new name at once.

#include "shell/BaseDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

class CReportSettings : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 263 };

    explicit CReportSettings(QWidget *parent = nullptr);

    QString m_strCompanyName;

    void OnOK();

    QLineEdit *nameEdit() const { return m_edit; }
    QPushButton *saveButton() const { return m_btnOK; }
    QPushButton *cancelButton() const { return m_btnCancel; }

    void accept() override { OnOK(); }

protected:
    bool OnInitDialog() override;

private:
    QLineEdit *m_edit = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QString m_shownName; // the name as the edit showed it on opening
};
