#pragma once
// The base of the recipe page's two name dialogs, rename (CRecipeEdit) and
// new by copy (CRecipeNew): a fixed-size dialog with the name picture, the
// "工艺名称" field, the save and cancel buttons and the saved signal.

#include "shell/BaseDialog.h"

class QLineEdit;
class QPushButton;

class RecipeNameDialog : public BaseDialog {
    Q_OBJECT
public:
    // The name shown; set by the page before the dialog runs.
    QString m_strName;

    QLineEdit *nameEdit() const { return m_editName; }
    QPushButton *saveButton() const { return m_btnOK; }

signals:
    // The recipe has been stored under the new name; g_strRecipeToSelect
    // names it (the owner refills its list and selects it).
    void saved();

protected:
    // A dialog titled `title`, of `size`, with the name row at its top. A
    // dialog with no parent has the running page as its owner.
    RecipeNameDialog(const QString &title, QSize size, QWidget *parent);
    // The save and cancel buttons, "保存" at (168, top), wired to accept()
    // and reject(). Called after the dialog's own controls, so that the
    // tab order runs from them to the buttons.
    void addButtons(int top);

    QLineEdit *m_editName = nullptr;
    QPushButton *m_btnOK = nullptr;
};
