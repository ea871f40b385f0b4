#pragma once
// The products page " 产品管理": every product by name, the selected
// product's board picture with a coloured dot at every used probe, its probe
// table and board size, and the switch by which the report prints the
// picture. New and modify run the product details dialog; the page itself
// deletes products and replaces or removes the picture. Everything it shows
// is read when a product is loaded; painting draws what was loaded.

#include "controls/Picture.h"
#include "recipes/core/ProductStore.h"
#include "shell/PageDialog.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class CListCtrlEx;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CProducts : public PageDialog {
    Q_OBJECT
public:
    enum { IDD = 176 };

    // The open-file dialog for a board picture: the chosen path, or an
    // empty text when cancelled. Replaceable (tests); empty restores it.
    using FileChooser = std::function<QString(QWidget *parent)>;
    static void SetFileChooser(FileChooser chooser);

    explicit CProducts(QWidget *parent = nullptr);
    ~CProducts() override;

    // Steps of the page.
    void FillProductCombo();
    void LoadProduct();
    void LoadProbeSettings(const QString &productId);
    void ShowProbeSettings(const QList<recipes::ChannelRecord> &rows);
    void RefreshAfterDetails();
    void OnSelchangeProduct();
    void OnNewProduct();
    void OnModifyProduct();
    void OnEditSettings();
    void OnDeleteProduct();
    void OnChangePicture();
    void OnRemovePicture();
    void OnShowPic();

    // The loaded product, as the page shows it.
    QString m_strSamplePeriod;
    QString m_strXSize;
    QString m_strYSize;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_strSamplePeriodText;
    CPicture m_picture;
    struct Marker {
        QRect box;
        QColor colour;
    };
    QList<Marker> m_markers;

    QComboBox *productCombo() const { return m_cbProduct; }
    CListCtrlEx *probeList() const { return m_list; }
    QLineEdit *widthEdit() const { return m_editWidth; }
    QCheckBox *showPicBox() const { return m_chkShowPic; }
    QPushButton *button(int id) const;

protected:
    bool OnInitDialog() override;
    void loadData() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString SelectedName() const;
    // The key of the selected product ("" without a selection): two names
    // may read alike, so the page finds its product by the key.
    QString SelectedID() const;
    void SelectByName(const QString &name);
    // The product g_strProductID and g_strProductName name: the entry of that
    // key while it bears that name (an edited or unchanged product), else
    // the first of that name (a new one).
    void SelectNamed();
    void RunDetails();
    void ShowBlankPicture();
    // Stores the picture drawn now (no bytes: none); refused, `shown` is drawn again.
    bool StorePicture(const QByteArray &bytes, const CPicture &shown);

    QComboBox *m_cbProduct = nullptr;
    CListCtrlEx *m_list = nullptr;
    QLineEdit *m_editWidth = nullptr;
    QLineEdit *m_editHeight = nullptr;
    QLabel *m_stSamplePeriod = nullptr;
    QCheckBox *m_chkShowPic = nullptr;
    QList<QPushButton *> m_buttons;
};
