#pragma once
// The recipe page " 工艺管理": the operator browses the recipes and edits
// the one shown: oven maker and model (whose zone count fixes the number of
// set-point pairs), solder supplier and paste, conveyor speed, air or
// nitrogen, and a top and a bottom heater set-point per zone. View mode
// shows; "编辑设定值" edits, "存储" saves, "取消" goes back. New (a copy of
// a recipe), rename and delete are the three picture buttons.

#include "recipes/core/SetPointLayout.h"
#include "shell/PageDialog.h"

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRecipe : public PageDialog {
    Q_OBJECT
public:
    enum { IDD = 181 };

    explicit CRecipe(QWidget *parent = nullptr);
    ~CRecipe() override;

    // Fills the recipe list again and selects g_strRecipeToSelect (RecipeGlobals.h).
    void RefillAndSelect();

    // State of the page.
    int m_nZoneCount = 0;
    int m_nZoneEdits = 0;
    std::array<QLineEdit *, recipes::kMaxZones> m_pTopEdit{};
    std::array<QLineEdit *, recipes::kMaxZones> m_pBottomEdit{};
    QString m_strSupplierID;
    QString m_strManufacturerID;
    float m_fBeltSpeed = 0;

    // The operations of the page (the buttons and lists call them).
    void OnSelchangeRecipe();
    void OnSelchangeMaker();
    void OnSelchangeModel();
    void OnSelchangeSupplier();
    void OnEditSetPoints();
    void OnCancelEdit();
    void OnNew();
    void OnRename();
    void OnDelete();
    void OnSave();
    void OnSameTopBottom();

    QComboBox *recipeCombo() const { return m_cbRecipe; }
    QComboBox *makerCombo() const { return m_cbMaker; }
    QComboBox *modelCombo() const { return m_cbModel; }
    QComboBox *supplierCombo() const { return m_cbSupplier; }
    QComboBox *pasteCombo() const { return m_cbPaste; }
    QLineEdit *speedEdit() const { return m_editSpeed; }
    QRadioButton *airButton() const { return m_rbAir; }
    QRadioButton *nitrogenButton() const { return m_rbN2; }
    QCheckBox *sameBox() const { return m_chkSame; }
    QPushButton *editButton() const { return m_btnEdit; }
    QPushButton *saveButton() const { return m_btnSave; }
    QPushButton *cancelButton() const { return m_btnCancel; }
    QPushButton *newButton() const { return m_btnNew; }
    QPushButton *renameButton() const { return m_btnRename; }
    QPushButton *deleteButton() const { return m_btnDelete; }
    QPushButton *mainPageButton() const { return m_btnOK; }
    QLabel *towerPicture() const { return m_stTower; }

protected:
    bool OnInitDialog() override;
    void loadData() override;
    void paintEvent(QPaintEvent *event) override;
    // "主画面" and Enter: the speed's range check, then close.
    void accept() override;

private:
    // Lists.
    void FillRecipeCombo();
    void FillMakerCombo();
    void FillSupplierCombo();
    void FillModelCombo(const QString &makerId);
    void FillPasteCombo(const QString &supplierId);

    // Lookups by the lists' texts.
    QString GetRecipeOvenID();
    QString GetRecipePasteID();
    QString GetRecipeID();
    QString GetSelectedMakerID();
    QString GetSelectedSupplierID();
    int GetZoneCount();

    // Showing a recipe.
    void ShowSelectedRecipe(bool opening);
    void SelectOven(const QString &ovenId);
    void SelectPaste(const QString &pasteId);
    void ShowSetPoints(const QString &recipeId);
    void DestroySetPoints();
    void LoadRecipe();
    void PlaceTower();

    void applyViewMode();
    bool checkSpeed();

    // What the page shows of the recipe; a save writes only what differs
    // from what it showed when the recipe was loaded (the speed edit keeps
    // its own stored text, ddx::changed).
    struct Shown {
        QString maker, model, supplier, paste;
        bool air = false, n2 = false, same = false;
        QStringList top, bottom;
    };
    Shown shownNow() const;
    Shown m_loaded;

    QComboBox *m_cbRecipe = nullptr;
    QComboBox *m_cbMaker = nullptr;
    QComboBox *m_cbModel = nullptr;
    QComboBox *m_cbSupplier = nullptr;
    QComboBox *m_cbPaste = nullptr;
    QLineEdit *m_editSpeed = nullptr;
    QRadioButton *m_rbAir = nullptr;
    QRadioButton *m_rbN2 = nullptr;
    QCheckBox *m_chkSame = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnNew = nullptr;
    QPushButton *m_btnRename = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLabel *m_stTower = nullptr;

    // The maker and supplier whose models and pastes the two lists show: a
    // model or paste is known by its name together with that key.
    QString m_strModelMakerID;
    QString m_strPasteSupplierID;
};
