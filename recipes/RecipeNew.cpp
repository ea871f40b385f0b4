/*
 * Creates a new recipe by copying a stored one. The name field turns typed letters to capitals,
 * and the source list holds the stored recipe names. Save stays disabled until the name text
 * changes. Only a copy that reports Saved sets the name to select, emits saved and closes the
 * dialog.
 */
#include "recipes/RecipeNew.h"
#include "shell/SortedCombo.h"

#include "recipes/core/RecipeGlobals.h"
#include "recipes/core/RecipeRules.h"
#include "recipes/core/RecipeTables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Letters typed or pasted into the name come out in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        // Changes the text in place and always accepts it, so nothing typed is rejected.
        input = input.toUpper();
        // Keeps the cursor within the text in case the capital form is shorter than what was
        // typed.
        pos = qMin(pos, int(input.size()));
        return Acceptable;
    }
};

} // namespace

CRecipeNew::CRecipeNew(QWidget *parent) : RecipeNameDialog(QStringLiteral("新增"), QSize(360, 210), parent)
{
    m_editName->setValidator(new UpperCase(m_editName));

    (new QGroupBox(QStringLiteral("选择温区数量相同的工艺"), this))->setGeometry(12, 74, 336, 76);
    (new QLabel(QStringLiteral("存盘工作"), this))->setGeometry(24, 104, 70, 20);
    m_cbSource = new QComboBox(this);
    m_cbSource->setObjectName(QStringLiteral("source"));
    m_cbSource->setGeometry(96, 102, 238, 24);

    addButtons(166);
    connect(m_editName, &QLineEdit::textChanged, this, &CRecipeNew::OnChangeName);
}

bool CRecipeNew::OnInitDialog()
{
    m_editName->setText(m_strName);
    FillSourceCombo();
    // Disabled after setText, since setText emits textChanged whenever the text changes, and that
    // would otherwise have enabled the button.
    m_btnOK->setEnabled(false);
    return true;
}

void CRecipeNew::FillSourceCombo()
{
    m_cbSource->clear();
    combo::refill(m_cbSource, recipes::recipeNames(this));
    // Selects the first recipe, or nothing when the list is empty.
    m_cbSource->setCurrentIndex(m_cbSource->count() > 0 ? 0 : -1);
}

void CRecipeNew::OnChangeName()
{
    m_btnOK->setEnabled(true);
}

void CRecipeNew::accept()
{
    // The save button may be pressed by Enter while it is still disabled.
    if (!m_btnOK->isEnabled())
        return;
    m_strName = m_editName->text();
    // Empty when the source list has no selection. copyRecipe's result then decides whether the
    // dialog closes.
    const QString source = combo::selectedText(m_cbSource);
    if (recipes::copyRecipe(this, source, m_strName) != recipes::Result::Saved)
        return;
    g_strRecipeToSelect = m_strName;
    emit saved();
    BaseDialog::accept();
}
