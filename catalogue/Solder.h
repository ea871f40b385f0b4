#pragma once
// The solder paste page " 波峰焊温控方案": suppliers and their pastes in two
// sorted lists, a schematic wave-solder profile of the selected paste, the
// supplier dialog for adding and renaming suppliers, the paste wizard for
// new and edited pastes, and deleting both.

#include "catalogue/core/SolderStore.h"
#include "shell/PageDialog.h"

#include <QString>

class QComboBox;
class QPushButton;

class CSolder : public PageDialog {
    Q_OBJECT
public:
    enum { IDD = 159 };

    explicit CSolder(QWidget *parent = nullptr);
    ~CSolder() override;

    // The current supplier and paste, following the lists.
    QString m_strSupplierName;
    QString m_strSupplierID;
    QString m_strPasteName;
    // The peak target of the paste read last; it fixes the chart's scale.
    int m_nPeakTemp = 0;
    // The chart values of the current paste; `found` false draws them at 0
    // without texts. No profile at all while `m_bHaveProfile` is false (the
    // paste table was empty).
    catalogue::PasteChartValues m_chart;
    bool m_bHaveProfile = false;

    void FillSupplierCombo();
    void FillPasteCombo(const QString &supplierId);
    void OnSelchangeSupplier();
    void OnSelchangePaste();
    void OnAddSupplier();
    void OnRenameSupplier();
    void OnDeleteSupplier();
    void OnNewPaste();
    void OnEditPaste();
    void OnDeletePaste();

    QComboBox *supplierCombo() const { return m_cbSupplier; }
    QComboBox *pasteCombo() const { return m_cbPaste; }
    // Buttons 1000 to 1005.
    QPushButton *button(int id) const;

protected:
    bool OnInitDialog() override;
    void loadData() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LoadProfile();
    void RunSupplierDialog(int mode);
    void RunWizard(const QString &mode);
    void UpdateButtons();
    bool ConfirmDelete();
    // The chosen supplier's key as the database has it ("" when its row has
    // gone); false when the read was refused (told once, with `notDone`:
    // what was not done).
    bool ReadSupplierKey(QString &key, const QString &notDone = QString());

    QComboBox *m_cbSupplier = nullptr;
    QComboBox *m_cbPaste = nullptr;
    QPushButton *m_buttons[6] = {};
};
