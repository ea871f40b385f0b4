#pragma once
// The product details dialog "基板信息": adds a product (g_strNewProduct
// "Yes") or edits the products page's current one. It edits the name, the
// logger model, the board size and, per channel of the model, the probe's
// position, colour and use; saving writes the Products row and all of the
// product's channel rows together. An edit writes only the columns the
// operator changed, and lays down the channel rows again whatever changed.

#include "recipes/core/ProductStore.h"
#include "shell/BaseDialog.h"

#include <QList>
#include <QString>

class CListCtrlEx;
class QComboBox;
class QLineEdit;
class QPushButton;

class CProductsDetails : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 179 };

    // Built with no parent, the running modal dialog (the products page) is
    // the owner.
    explicit CProductsDetails(QWidget *parent = nullptr);
    ~CProductsDetails() override;

    // Steps of the dialog.
    void FillLoggerTypeCombo();
    void LoadProduct(const QString &name);
    void LoadProbeSettings(const QString &productId);
    void OnSelchangeLoggerType();
    void OnRestoreDefaults();
    void OnOK();
    void OnCancel();

signals:
    // An edit of a stored product has been saved (the owner refreshes).
    void editSaved();

public:
    QLineEdit *nameEdit() const { return m_editName; }
    QComboBox *modelCombo() const { return m_cbModel; }
    CListCtrlEx *probeList() const { return m_list; }
    QLineEdit *widthEdit() const { return m_editWidth; }
    QLineEdit *heightEdit() const { return m_editHeight; }
    QPushButton *saveButton() const { return m_btnSave; }
    QPushButton *cancelButton() const { return m_btnCancel; }
    QPushButton *restoreButton() const { return m_btnRestore; }

protected:
    bool OnInitDialog() override;
    void accept() override;
    void reject() override;

private:
    bool NewMode() const;
    bool Save();

    // What the dialog shows, as the save compares it with what it showed
    // when it opened on a stored product.
    struct ProbeShown {
        QString x, y;
        bool used = false;
        QString r, g, b;
        bool operator==(const ProbeShown &) const = default;
    };
    struct Shown {
        QString name;
        int model = -1;
        QString width, height;
        QList<ProbeShown> probes;
    };
    Shown shownNow() const;
    Shown m_loaded;
    // The stored values of the row each table row shows (in table-row
    // order), kept for a save that writes the rows again.
    QList<recipes::ChannelKept> m_storedRows;

    QLineEdit *m_editName = nullptr;
    QComboBox *m_cbModel = nullptr;
    CListCtrlEx *m_list = nullptr;
    QLineEdit *m_editWidth = nullptr;
    QLineEdit *m_editHeight = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnRestore = nullptr;
};
