#pragma once
// The data-import page " 数据导入": the operator picks the recipe and the
// product that runs read out of the logger in this visit are stored with,
// sees what they imply (oven, conveyor speed, paste, atmosphere, zone
// set-points on an oven sketch, board picture, channels), sees whether the
// serial port is usable, and opens the run list with "上传数据". "主画面"
// remembers the choice in SystemSettings for the next visit.

#include "controls/Picture.h"
#include "logger/core/ImportPage.h"
#include "shell/PageDialog.h"

#include <QRect>
#include <QString>

#include <array>
#include <memory>

class CLed;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class CDataImport : public PageDialog {
    Q_OBJECT
public:
    enum { IDD = 227 };

    explicit CDataImport(QWidget *parent = nullptr);
    ~CDataImport() override;

    // State of the page (read by tests).
    int m_nPort = 0;
    int m_nZoneCount = 0;
    int m_nEditCount = 0;
    std::array<QLineEdit *, logger::importpage::kMaxZoneEdits> m_pTopEdit{};
    std::array<QLineEdit *, logger::importpage::kMaxZoneEdits> m_pBottomEdit{};
    QString m_strManufacturerID;
    QString m_strModel;
    QString m_strUnits;
    QString m_strMachine;
    QString m_strBeltSpeed;
    QString m_strSolder;
    CPicture m_picProduct;

    // Lookups for the recipe and the product chosen now.
    QString GetRecipeID();
    QString GetOvenID();
    QString GetPasteID();
    QString GetBeltSpeed();
    QString GetAirOrN2();
    QString GetManufacturerName(const QString &manufacturerId);

    // Steps of the page.
    void FillRecipeList();
    void FillProductList();
    void LoadLastSelection();
    // False when the database refused the choice (told once).
    bool SaveLastSelection();
    void SelectRecipeByID(const QString &recipeId);
    void SelectProductByID(const QString &productId);
    void ShowRecipe();
    void ShowOvenModel(const QString &ovenId);
    void ShowZoneSetPoints(const QString &recipeId);
    void ShowSolderPaste(const QString &pasteId);
    void ShowProduct();
    void ShowChannelList(const QString &productId);
    void OnUpload();
    void OnOK();

    // The widgets.
    QComboBox *recipeCombo() const { return m_cbRecipe; }
    QComboBox *productCombo() const { return m_cbProduct; }
    QTreeWidget *channelList() const { return m_listChannels; }
    QRadioButton *airButton() const { return m_rbAir; }
    QRadioButton *nitrogenButton() const { return m_rbN2; }
    QPushButton *uploadButton() const { return m_btnUpload; }
    QPushButton *mainPageButton() const { return m_btnOK; }
    CLed *redLed() const { return m_ledRed; }
    CLed *greenLed() const { return m_ledGreen; }
    QLabel *machineLabel() const { return m_stMachine; }
    QLabel *beltSpeedLabel() const { return m_stBeltSpeed; }
    QLabel *solderLabel() const { return m_stSolder; }
    QLabel *lampLabel() const { return m_stLamp; }

    static QRect pictureRect() { return QRect(40, 355, 168, 148); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void accept() override;

private:
    bool OnInitDialog() override;
    void loadData() override;
    void ShowProductPicture(const logger::importpage::Product &product);
    void DrawOvenSketch(QPainter &p, int zones);
    void PlaceLamp();
    void CheckPort();
    QString LookupRecipe(const QString &column);
    void UpdateReadouts();

    QComboBox *m_cbRecipe = nullptr;
    QComboBox *m_cbProduct = nullptr;
    QTreeWidget *m_listChannels = nullptr;
    QRadioButton *m_rbAir = nullptr;
    QRadioButton *m_rbN2 = nullptr;
    QPushButton *m_btnUpload = nullptr;
    QPushButton *m_btnOK = nullptr;
    CLed *m_ledRed = nullptr;
    CLed *m_ledGreen = nullptr;
    QLabel *m_stPort = nullptr;
    QLabel *m_stLamp = nullptr;
    QLabel *m_stMachine = nullptr;
    QLabel *m_stBeltSpeed = nullptr;
    QLabel *m_stSolder = nullptr;
};
