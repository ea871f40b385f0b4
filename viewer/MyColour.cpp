/*
 * Builds the channel display popup: 20 preset swatches, the other-colour and OK buttons, the label
 * edit and the show box, each given a control id. OnInitDialog reads the chart scale factors,
 * places the popup beside its channel, lays the controls out scaled, loads the stored show flag
 * and label and paints the presets. A colour choice saves through viewer::saveChannelColour and
 * accepts; OK and reject save show and label. m_stored records whether any save succeeded, so the
 * caller knows whether to reread the rows.
 */
#include "viewer/MyColour.h"

#include "controls/ControlId.h"
#include "controls/MyStatic.h"
#include "shell/DataExchange.h"
#include "shell/SaveAtOnce.h"
#include "shell/Scaling.h"
#include "viewer/core/Legend.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

CMyColour::CMyColour(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("通道显示"));
    setModal(true);
    // Presets get control ids 1121 to 1140; their clicks arrive through eventFilter, not signals.
    for (int k = 1; k <= 20; ++k) {
        auto *s = new CMyStatic(this);
        controlid::set(s, 1120 + k);
        s->installEventFilter(this);
        m_presets[k - 1] = s;
    }
    m_btnOther = new QPushButton(QStringLiteral("其他..."), this);
    controlid::set(m_btnOther, 1000);
    m_btnOk = new QPushButton(QStringLiteral("确定"), this);
    controlid::set(m_btnOk, 2);
    m_labelStatic = new QLabel(QStringLiteral("标签"), this);
    controlid::set(m_labelStatic, 1234);
    m_labelEdit = new QLineEdit(this);
    controlid::set(m_labelEdit, 1233);
    m_showBox = new QCheckBox(QStringLiteral("显示"), this);
    controlid::set(m_showBox, 1226);
    // With auto-default off, Enter in the label edit does not click either button.
    m_btnOther->setAutoDefault(false);
    m_btnOk->setAutoDefault(false);

    connect(m_btnOther, &QPushButton::clicked, this, &CMyColour::OnOtherColour);
    // OK is wired to reject so that it takes the same path as Esc and the close box, which saves
    // show and label.
    connect(m_btnOk, &QPushButton::clicked, this, &CMyColour::reject);
    connect(m_showBox, &QCheckBox::clicked, this, &CMyColour::OnShowClicked);

    // The default chooser starts at black and turns a cancelled dialog (an invalid colour) into
    // nullopt.
    chooseColour = [](QWidget *parent) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(Qt::black, parent);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
}

CMyColour::~CMyColour() = default;

bool CMyColour::OnInitDialog()
{
    const scaling::Factors f = scaling::chartFactors();
    m_fScaleX = f.x;
    m_fScaleY = f.y;
    // Must follow the factor assignments, since the popup's place is computed from them.
    PlaceBesideChannel(m_nChannel);
    const auto scaled = [&](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(int(x * m_fScaleX), int(y * m_fScaleY), int(width * m_fScaleX), int(height * m_fScaleY));
    };
    for (int k = 0; k < 20; ++k)
        scaled(m_presets[k], 16 + 32 * (k % 4), 16 + 32 * (k / 4), 16, 16);
    scaled(m_btnOther, 16, 176, 50, 25);
    scaled(m_btnOk, 80, 176, 50, 25);
    scaled(m_labelStatic, 12, 224, 30, 25);
    scaled(m_labelEdit, 45, 221, 80, 25);
    scaled(m_showBox, 8, 262, 50, 25);
    // Unchecked first, because LoadShowAndLabel only ticks the box when the stored show is "-1".
    m_showBox->setChecked(false);
    LoadShowAndLabel(m_nChannel, m_strProductID);
    const auto &colours = viewer::presetColours();
    for (int k = 0; k < 20; ++k) {
        m_presets[k]->SetBackColour(QColor::fromRgb(colours[k]));
        m_presets[k]->update();
    }
    return true;
}

void CMyColour::PlaceBesideChannel(int channel)
{
    // For example, channel 3 at scale 1 puts the top at 160 + 40 = 200; each channel moves it 20
    // scaled pixels down.
    setGeometry(int(1108 * m_fScaleX), int(160 * m_fScaleY + 20 * (channel - 1) * m_fScaleY), int(142 * m_fScaleX),
                int(300 * m_fScaleY));
}

bool CMyColour::eventFilter(QObject *watched, QEvent *event)
{
    // A left release on a preset chooses it and consumes the event; every other event goes to the
    // base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < 20; ++k)
            if (watched == m_presets[k]) {
                OnPreset(k + 1);
                return true;
            }
    }
    return BaseDialog::eventFilter(watched, event);
}

QString CMyColour::showText() const
{
    // The show flag is stored as the text "-1" (shown) or "0" (hidden).
    return m_showBox->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
}

void CMyColour::OnPreset(int k)
{
    if (k < 1 || k > 20)
        return;
    SaveColour(m_nChannel, m_strProductID, viewer::presetColours()[k - 1]);
    accept();
}

void CMyColour::OnOtherColour()
{
    // With no chooser or a cancelled dialog nothing is saved, yet the popup still accepts.
    if (const std::optional<QColor> c = chooseColour ? chooseColour(this) : std::nullopt)
        SaveColour(m_nChannel, m_strProductID, c->rgb());
    accept();
}

void CMyColour::OnShowClicked()
{
    // The save's result is handed to saveatonce::checkBox together with the box.
    saveatonce::checkBox(m_showBox, [this](bool) { return SaveShowAndLabel(m_nChannel, m_strProductID, showText()); });
}

void CMyColour::reject()
{
    // The popup closes whether or not this save is refused.
    SaveShowAndLabel(m_nChannel, m_strProductID, showText());
    BaseDialog::reject();
}

bool CMyColour::SaveColour(int channel, const QString &productId, QRgb colour)
{
    const bool saved = viewer::saveChannelColour(productId, channel, colour, this);
    // Once any save succeeds, m_stored stays true for the popup's life.
    m_stored = m_stored || saved;
    return saved;
}

bool CMyColour::SaveShowAndLabel(int channel, const QString &productId, const QString &show)
{
    // The label is taken from the edit at each save, so an edit made after opening is what gets
    // stored.
    m_strLabel = m_labelEdit->text();
    const bool saved = viewer::saveShowAndLabel(productId, channel, show, m_strLabel, this);
    m_stored = m_stored || saved;
    return saved;
}

void CMyColour::LoadShowAndLabel(int channel, const QString &productId)
{
    const viewer::ShowAndLabel row = viewer::loadShowAndLabel(productId, channel, this);
    // Any stored value other than "-1" leaves the box unchecked.
    if (row.show == QLatin1String("-1"))
        m_showBox->setChecked(true);
    m_strLabel = row.label;
    ddx::showStored(m_labelEdit, m_strLabel);
}
