#pragma once
// The new-recipe dialog "新增": a new recipe is a copy of a stored one (the
// source), under a new name typed in capitals; the copy takes the source's
// oven, paste, speed, atmosphere, process window and set-points.

#include "shell/BaseDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CRecipeNew : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 184 };

    // A dialog with no parent has the running page as its owner.
    explicit CRecipeNew(QWidget *parent = nullptr);

    QString m_strName;

    QLineEdit *nameEdit() const { return m_editName; }
    QComboBox *sourceCombo() const { return m_cbSource; }
    QPushButton *saveButton() const { return m_btnOK; }

signals:
    // The copy has been stored; g_strRecipeToSelect names it (the owner
    // refills its list and selects it).
    void saved();

protected:
    bool OnInitDialog() override;
    // "保存": the copy; the dialog stays open when it is refused or fails.
    void accept() override;

private:
    void FillSourceCombo();
    void OnChangeName();

    QLineEdit *m_editName = nullptr;
    QComboBox *m_cbSource = nullptr;
    QPushButton *m_btnOK = nullptr;
};
