/*
 * A QWizard in classic style with its own button texts. Back is rerouted so the current page's
 * OnWizardBack can keep the wizard in place. Every page change calls the new page's OnSetActive.
 * The start page is applied when the wizard is shown, because pages are added after construction.
 */
#include "catalogue/Wizard.h"

#include "catalogue/WizardStep.h"

#include <QAbstractButton>

CWizard::CWizard(const QString &caption, QWidget *parent, int startPage) : QWizard(parent), m_nStartPage(startPage)
{
    setWindowTitle(caption);
    setWizardStyle(QWizard::ClassicStyle);
    setOptions(QWizard::IndependentPages | QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::BackButton, QStringLiteral("< 上一步(&B)"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步(&N) >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));

    // QWizard goes back without asking the page; route Back through it.
    QAbstractButton *back = button(QWizard::BackButton);
    // Without this disconnect, QWizard's own back() would still run after OnBack and go back even
    // when the page refused.
    disconnect(back, SIGNAL(clicked()), this, SLOT(back()));
    connect(back, &QAbstractButton::clicked, this, &CWizard::OnBack);
    connect(this, &QWizard::currentIdChanged, this, &CWizard::OnPageChanged);
}

void CWizard::OnBack()
{
    // A page that is not a WizardStep goes back unchecked.
    if (auto *step = qobject_cast<WizardStep *>(currentPage()); step && !step->OnWizardBack())
        return;
    back();
}

void CWizard::setVisible(bool visible)
{
    // The pages are added after construction; the start page is known then.
    if (visible && page(m_nStartPage))
        setStartId(m_nStartPage);
    QWizard::setVisible(visible);
}

void CWizard::OnPageChanged(int id)
{
    // Pages that are not WizardSteps get no call.
    if (auto *step = qobject_cast<WizardStep *>(page(id)))
        step->OnSetActive();
}
