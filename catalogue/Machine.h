#pragma once
// The oven page " 设备数据库": oven makers, the models of the selected maker
// with their zone count, an outline sketch of the oven whose width follows
// the zone count, and one edit per zone holding its length. Makers are added
// and renamed through CMachineMaker, models added and edited through
// CMachineModel; both are deleted here, and the zone lengths are edited and
// saved in place.

#include "shell/PageDialog.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class CMachine : public PageDialog {
    Q_OBJECT
public:
    enum { IDD = 132 };

    explicit CMachine(QWidget *parent = nullptr);
    ~CMachine() override;

    // Runs the maker and model dialogs (exec() unless replaced; tests
    // replace it to fill a dialog in and press its buttons).
    using DialogRunner = std::function<void(QDialog &)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // The oven shown and the texts of the page's statics.
    QString m_strOvenID;
    QString m_strZoneCount;
    QString m_strModel;
    QString m_strMakerID;
    QString m_strMaker;
    QString m_strSpeedUnit;
    QString m_strLengthUnit;
    QString m_strZones;
    QString m_strOvenTitle;

    // Handlers.
    void OnSelchangeMaker();
    void OnSelchangeModel();
    void OnEditLengths();
    void OnSaveLengths();
    void OnCancelLengths();
    void OnAddMaker();
    void OnRenameMaker();
    void OnDeleteMaker();
    void OnAddModel();
    void OnEditModel();
    void OnDeleteModel();

    // Steps.
    void FillMakerList();
    void FillModelList(const QString &makerId);
    // The key of the selected maker, read again from its row by the key the
    // list keeps beside the name (two makers' names may read alike); "" when
    // nothing is selected or the row has gone.
    // `read` (optional): false when the database refused the read (told).
    QString LookupMakerID(bool *read = nullptr);
    // The chosen maker's key read as the first step of an action; false when
    // it could not be read (told once, with `notDone`: what was not done).
    bool ReadMakerKey(QString &makerId, const QString &notDone = QString());
    void LoadOven();
    void LoadZones(const QString &ovenId, const QString &count);

    // The widgets (tests).
    QComboBox *makerCombo() const { return m_cbMaker; }
    QComboBox *modelCombo() const { return m_cbModel; }
    QPushButton *editLengthsButton() const { return m_btnEditLengths; }
    QPushButton *saveLengthsButton() const { return m_btnSave; }
    QPushButton *cancelLengthsButton() const { return m_btnCancel; }
    QLineEdit *zoneCountEdit() const { return m_editZones; }
    QLabel *titleStatic() const { return m_stTitle; }
    QLabel *speedUnitStatic() const { return m_stSpeedUnit; }
    QLabel *lengthUnitStatic() const { return m_stLengthUnit; }
    // Picture buttons 1000 to 1005 by index 0 to 5, and the hidden button 2.
    QToolButton *pictureButton(int i) const { return m_pictureButtons.at(std::size_t(i)); }
    QPushButton *returnButton() const { return m_btnReturn; }
    QLabel *towerStatic() const { return m_staticTower; }
    int zoneEditCount() const { return int(m_pZoneEdit.size()); }
    QLineEdit *zoneEdit(int j) const { return m_pZoneEdit.at(std::size_t(j)).get(); }
    // The zone count the sketch is drawn for (0: none).
    int sketchZones() const;

protected:
    bool OnInitDialog() override;
    void loadData() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PushTexts();
    void ShowSelectedModel();
    void SetLengthEditMode(bool editing);
    void RunDialog(QDialog &dlg);
    static QString SelectedText(const QComboBox *combo);
    static void SelectExactly(QComboBox *combo, const QString &name);

    // Zone j + 1's edit in slot j; the number of edits is the number that exist.
    std::vector<std::unique_ptr<QLineEdit>> m_pZoneEdit;

    QComboBox *m_cbMaker = nullptr;
    QComboBox *m_cbModel = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnEditLengths = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLineEdit *m_editZones = nullptr;
    QLabel *m_stSpeedUnit = nullptr;
    QLabel *m_stLengthUnit = nullptr;
    QLabel *m_stTitle = nullptr;
    QLabel *m_staticTower = nullptr;
    QPushButton *m_btnReturn = nullptr;
    std::array<QToolButton *, 6> m_pictureButtons{};
    DialogRunner m_runDialog;
};
