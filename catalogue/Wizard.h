#pragma once
// The paste wizard "My Wizard": five pages in wizard mode. Each page is
// initialised when first shown and keeps its values while the operator goes
// back and forth; Next and Back both check the page being left, and only
// Next and Finish copy its values into the paste record.

#include <QWizard>

class CWizard : public QWizard {
    Q_OBJECT
public:
    CWizard(const QString &caption, QWidget *parent = nullptr, int startPage = 0);

    // Back: the page's boxes are checked first; on a failure the wizard
    // stays where it is.
    void OnBack();

    void setVisible(bool visible) override;

private:
    int m_nStartPage;
    void OnPageChanged(int id);
};
