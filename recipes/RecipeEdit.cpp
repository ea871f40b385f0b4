/*
 * Renames the recipe the page shows. The old name is recorded when the dialog opens, and save then
 * asks the recipe tables to rename it. The result decides whether the dialog closes, and whether
 * the saved signal tells the page which name to select.
 */
#include "recipes/RecipeEdit.h"

#include "recipes/core/RecipeGlobals.h"
#include "recipes/core/RecipeTables.h"
#include "shell/DataExchange.h"

#include <QLineEdit>

CRecipeEdit::CRecipeEdit(QWidget *parent) : RecipeNameDialog(QStringLiteral("编辑"), QSize(360, 140), parent)
{
    addButtons(96);
}

bool CRecipeEdit::OnInitDialog()
{
    ddx::showStored(m_editName, m_strName);
    // Recorded before any typing, so accept() has the name as it was when the dialog opened.
    g_strOldRecipeName = m_strName;
    return true;
}

void CRecipeEdit::accept()
{
    m_strName = m_editName->text();
    g_strNewRecipeName = m_strName;
    switch (recipes::renameRecipe(this, g_strOldRecipeName, g_strNewRecipeName)) {
    // An unchanged name closes the dialog without emitting saved, so the page's list is not
    // refilled.
    case recipes::Result::Unchanged:
        break;
    case recipes::Result::Saved:
        g_strRecipeToSelect = g_strNewRecipeName;
        emit saved();
        break;
    case recipes::Result::Refused:
    case recipes::Result::Failed:
        // A refused or failed rename leaves the dialog open with the typed name still there.
        return;
    }
    BaseDialog::accept();
}
