#pragma once
// The channel display popup of a legend swatch: the curve colour from 20
// presets or the colour dialog, the channel shown or hidden, and its label.
// Each choice is written at once into the product's "Channel n" row of
// ProductLoggerSettings; the chart page reads the rows back when the popup
// has closed.
//
// A preset or "其他..." saves the colour and closes the popup (the label and
// the show box are not saved then); the show box saves show and label at
// once (refused, the box shows its stored state again); "确定", Esc and the
// close box save show and label and close.

#include "shell/BaseDialog.h"

#include <QColor>
#include <QRgb>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class CMyStatic;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CMyColour : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 208 };

    explicit CMyColour(QWidget *parent = nullptr);
    ~CMyColour() override;

    int m_nChannel = 1;     // input 1 .. 16, set before the popup runs
    QString m_strProductID; // the run's product, set before the popup runs
    QString m_strLabel;
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;

    // The colour dialog of "其他..." (initial colour black); empty when it
    // was cancelled. Tests replace it.
    std::function<std::optional<QColor>(QWidget *)> chooseColour;

    // The handlers.
    void OnPreset(int k); // 1 .. 20
    void OnOtherColour();
    void OnShowClicked();
    void reject() override; // "确定", Esc and the close box

    void PlaceBesideChannel(int channel);
    bool SaveColour(int channel, const QString &productId, QRgb colour);
    bool SaveShowAndLabel(int channel, const QString &productId, const QString &show);
    void LoadShowAndLabel(int channel, const QString &productId);

    // Whether a save of the popup was stored: only then has the page to read
    // the rows again (a refused one stored nothing, and the page shows what
    // is stored).
    bool stored() const { return m_stored; }

    QPushButton *okButton() const { return m_btnOk; }
    QCheckBox *showBox() const { return m_showBox; }
    QLineEdit *labelEdit() const { return m_labelEdit; }

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString showText() const;

    std::array<CMyStatic *, 20> m_presets{};
    QPushButton *m_btnOther = nullptr;
    QPushButton *m_btnOk = nullptr;
    QCheckBox *m_showBox = nullptr;
    QLineEdit *m_labelEdit = nullptr;
    QWidget *m_labelStatic = nullptr;
    bool m_stored = false;
};
