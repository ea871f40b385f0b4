/*
 * Builds the shared layout of the two recipe name dialogs: the name picture and "工艺名称" label at
 * the top left, with the name edit under the label. addButtons adds save and cancel, which run
 * accept() and reject(); subclasses call it after creating their own controls.
 */
#include "recipes/RecipeNameDialog.h"

#include "recipes/RecipePictures.h"
#include "shell/PageDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RecipeNameDialog::RecipeNameDialog(const QString &title, QSize size, QWidget *parent)
    : BaseDialog(PageDialog::ownerFor(parent))
{
    setWindowTitle(title);
    setFixedSize(size);

    auto *picture = new QLabel(this);
    picture->setGeometry(16, 16, 28, 32);
    picture->setPixmap(recipepictures::recipeName());
    (new QLabel(QStringLiteral("工艺名称"), this))->setGeometry(52, 14, 120, 20);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("name"));
    m_editName->setGeometry(52, 36, 290, 24);
}

void RecipeNameDialog::addButtons(int top)
{
    // "保存" takes the given 84 x 28 rectangle; addSaveCancel decides where cancel goes.
    const auto [save, cancel] = addSaveCancel(QRect(168, top, 84, 28));
    m_btnOK = save;
    // Connects to accept(), so the subclass's override runs and decides whether the dialog closes.
    connect(m_btnOK, &QPushButton::clicked, this, &RecipeNameDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &RecipeNameDialog::reject);
}
