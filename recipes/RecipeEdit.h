#pragma once
// The rename dialog "编辑": a new name for the recipe shown on the recipe
// page. Only the name changes; set-points and runs keep the recipe's key.

#include "recipes/RecipeNameDialog.h"

class CRecipeEdit : public RecipeNameDialog {
    Q_OBJECT
public:
    enum { IDD = 185 };

    explicit CRecipeEdit(QWidget *parent = nullptr);

protected:
    bool OnInitDialog() override;
    // "保存": the rename; the dialog stays open when it is refused or fails.
    void accept() override;
};
