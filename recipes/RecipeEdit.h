#pragma once
// The rename dialog "编辑": a new name for the recipe shown on the recipe
// page. Only the name changes; set-points and runs keep the recipe's key.

#include "shell/BaseDialog.h"

class QLineEdit;
class QPushButton;

class CRecipeEdit : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 185 };

    // A dialog with no parent has the running page as its owner.
    explicit CRecipeEdit(QWidget *parent = nullptr);

    // The name shown; set by the page before the dialog runs.
    QString m_strName;

    QLineEdit *nameEdit() const { return m_editName; }
    QPushButton *saveButton() const { return m_btnOK; }

signals:
    // The recipe has been renamed; g_strRecipeToSelect names it (the owner
    // refills its list and selects it).
    void saved();

protected:
    bool OnInitDialog() override;
    // "保存": the rename; the dialog stays open when it is refused or fails.
    void accept() override;

private:
    QLineEdit *m_editName = nullptr;
    QPushButton *m_btnOK = nullptr;
};
