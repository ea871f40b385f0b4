#include "recipes/RecipeEdit.h"

#include "recipes/RecipePictures.h"
#include "recipes/core/RecipeGlobals.h"
#include "recipes/core/RecipeTables.h"
#include "shell/DataExchange.h"
#include "shell/PageDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CRecipeEdit::CRecipeEdit(QWidget *parent) : BaseDialog(PageDialog::ownerFor(parent))
{
    setWindowTitle(QStringLiteral("编辑"));
    setFixedSize(360, 140);

    auto *picture = new QLabel(this);
    picture->setGeometry(16, 16, 28, 32);
    picture->setPixmap(recipepictures::recipeName());
    (new QLabel(QStringLiteral("工艺名称"), this))->setGeometry(52, 14, 120, 20);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("name"));
    m_editName->setGeometry(52, 36, 290, 24);

    const auto [save, cancel] = addSaveCancel(QRect(168, 96, 84, 28));
    m_btnOK = save;

    connect(m_btnOK, &QPushButton::clicked, this, &CRecipeEdit::accept);
    connect(cancel, &QPushButton::clicked, this, &CRecipeEdit::reject);
}

bool CRecipeEdit::OnInitDialog()
{
    ddx::showStored(m_editName, m_strName);
    g_strOldRecipeName = m_strName;
    return true;
}

void CRecipeEdit::accept()
{
    m_strName = m_editName->text();
    g_strNewRecipeName = m_strName;
    switch (recipes::renameRecipe(this, g_strOldRecipeName, g_strNewRecipeName)) {
    case recipes::Result::Unchanged:
        break;
    case recipes::Result::Saved:
        g_strRecipeToSelect = g_strNewRecipeName;
        emit saved();
        break;
    case recipes::Result::Refused:
    case recipes::Result::Failed:
        return;
    }
    BaseDialog::accept();
}
