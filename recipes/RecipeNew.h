#pragma once
// The new-recipe dialog "新增": a new recipe is a copy of a stored one (the
// source), under a new name typed in capitals; the copy takes the source's
// oven, paste, speed, atmosphere, process window and set-points.

#include "recipes/RecipeNameDialog.h"

class QComboBox;

class CRecipeNew : public RecipeNameDialog {
    Q_OBJECT
public:
    enum { IDD = 184 };

    explicit CRecipeNew(QWidget *parent = nullptr);

    QComboBox *sourceCombo() const { return m_cbSource; }

protected:
    bool OnInitDialog() override;
    // "保存": the copy; the dialog stays open when it is refused or fails.
    void accept() override;

private:
    void FillSourceCombo();
    void OnChangeName();

    QComboBox *m_cbSource = nullptr;
};
