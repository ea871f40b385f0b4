#pragma once
// Paste wizard page 1 "温控方案": the paste's name, its supplier (shown
// only) and its type (kept hidden: a new paste is lead-free, an edited one
// keeps its type). Opening loads the selected paste into the record.

#include "catalogue/WizardStep.h"

class QComboBox;

class CStep1 : public WizardStep {
    Q_OBJECT
public:
    enum { IDD = 165 };

    explicit CStep1(QWidget *parent = nullptr);

    QString m_strName;

    bool OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardNext() override;

    QLineEdit *nameEdit() const { return m_edName; }
    QComboBox *supplierCombo() const { return m_cbSupplier; }
    QComboBox *typeCombo() const { return m_cbType; }

private:
    void FillSupplierCombo();
    void LoadPaste(const QString &pasteId);

    QLineEdit *m_edName = nullptr;
    QComboBox *m_cbSupplier = nullptr;
    QComboBox *m_cbType = nullptr;
};
