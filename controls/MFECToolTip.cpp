/*
 * Shows a multi-line tip box over a parent widget for the child control under the mouse.
 * TrackMouse finds that control and its first registered tip, hides any shown box and calls
 * ShowTip. ShowTip measures the lines into the size members, places the box through PlaceTip and
 * hands the tip to one lazily created Overlay child. Nonzero size members mark a box as shown, so
 * HideTip acts only after a ShowTip. AttachParent drops the overlay and that state, and the next
 * ShowTip builds a new overlay under the new parent.
 */
#include "controls/MFECToolTip.h"

#include "controls/ControlId.h"
#include "controls/LegacyText.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace {

// "Courier New" whose character cell (ascent plus descent) is `height`
// pixels high, as a font height means for the tip: about 7 pixels a
// character at 14, which the width rule allows for.
QFont tipFont(int height)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(QFont::Normal);
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    // When the face is taller than asked, the size is scaled down by height over cell: a 16-pixel
    // cell at 14 gives 14 * 14 / 16 = 12 pixels, and qMax keeps it at least 1.
    if (cell > height)
        font.setPixelSize(qMax(1, height * height / cell));
    return font;
}

} // namespace

// The tip box: a child of the parent, placed at the tip rectangle, painting
// the background, an etched edge and the lines.
class CMFECToolTip::Overlay : public QWidget {
public:
    explicit Overlay(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("tip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void setTip(const CTipEntry &tip, int fontHeight)
    {
        m_tip = tip;
        m_fontHeight = fontHeight;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_tip.crBack);
        qDrawShadeRect(&p, rect(), palette(), true, 1, 0);
        p.setFont(tipFont(m_fontHeight));
        p.setPen(m_tip.crText);
        // Lines start 5 pixels down and step font height minus 1, the same step MeasureLines uses,
        // so its 12 extra pixels cover this top margin and a bottom one.
        int y = 5;
        for (const QString &line : m_tip.strLines) {
            p.drawText(QRect(8, y, width(), m_fontHeight), Qt::AlignLeft | Qt::AlignTop, line);
            y += m_fontHeight - 1;
        }
    }

private:
    CTipEntry m_tip;
    int m_fontHeight = kFontHeight;
};

CMFECToolTip::Measure CMFECToolTip::MeasureLines(const QStringList &lines, int fontHeight)
{
    Measure m;
    m.lineCount = int(lines.size());
    for (const QString &line : lines)
        m.longest = qMax(m.longest, legacy::byteLength(line));
    // Example: 3 lines, the longest 20 bytes, font 14: height 3 * 13 + 12 = 51, width 150 + 10 =
    // 160.
    m.height = m.lineCount * (fontHeight - 1) + 12;
    m.width = int(m.longest * 7.5) + 10;
    return m;
}

CMFECToolTip::Placement CMFECToolTip::Place(const WinRect &R, const WinRect &K, const Measure &m)
{
    Placement out;
    out.fontHeight = kFontHeight;
    out.height = m.height;
    out.width = m.width;

    // mid is the vertical middle of the control: top 100, bottom 120 gives 110, where the box's
    // top goes unless the box would pass the parent's bottom.
    const int mid = K.bottom - (K.bottom - K.top) / 2;
    if (mid + out.height > R.bottom) {
        if (R.bottom - R.top < out.height) {
            out.fontHeight = kSmallFontHeight;
            // The smaller font is measured again at 7 pixels a byte: 3 lines of 20 bytes give 3 *
            // 11 + 12 = 45 high by 150 wide.
            out.height = (kSmallFontHeight - 1) * m.lineCount + 12;
            out.width = m.longest * 7 + 10;
        }
        out.rect.bottom = R.bottom - 1;
        out.rect.top = out.rect.bottom - out.height;
    } else {
        out.rect.top = mid;
        out.rect.bottom = mid + out.height;
    }

    const int centre = (K.left + K.right) / 2;
    if (centre + out.width > R.right) {
        if (centre - out.width > R.left) {
            out.rect.left = centre - out.width;
            out.rect.right = centre;
        } else {
            out.rect.left = R.left + 1;
            out.rect.right = out.rect.left + out.width;
        }
    } else {
        out.rect.left = centre;
        out.rect.right = centre + out.width;
    }
    return out;
}

CMFECToolTip::CMFECToolTip(QObject *owner) : QObject(owner) {}

CMFECToolTip::~CMFECToolTip()
{
    // QPointer is null once the parent has deleted the overlay along with its children, and
    // deleting null does nothing.
    delete m_pOverlay.data();
}

void CMFECToolTip::AttachParent(QWidget *parent)
{
    if (m_pParent == parent)
        return;
    delete m_pOverlay.data();
    m_pParent = parent;
    // Zero sizes make HideTip do nothing, and a cleared current control lets the next TrackMouse
    // show a tip even over the same control id.
    m_nHeight = m_nWidth = 0;
    m_nCurrentControl = 0;
}

int CMFECToolTip::AddTip(int controlId, const QStringList &lines, const QColor &back, const QColor &text)
{
    CTipEntry tip;
    tip.nControlId = controlId;
    tip.nLineCount = int(lines.size());
    tip.strLines = lines;
    tip.crText = text;
    tip.crBack = back;
    m_aTips.append(tip);
    // Always reports 1; duplicates are appended, and FindTip returns the first.
    return 1;
}

const CTipEntry *CMFECToolTip::FindTip(int controlId) const
{
    for (const CTipEntry &tip : m_aTips)
        if (tip.nControlId == controlId)
            return &tip;
    return nullptr;
}

int CMFECToolTip::MeasureTip(const QStringList &lines)
{
    const Measure m = MeasureLines(lines, m_nFontHeight);
    m_nLineCount = m.lineCount;
    m_nLongest = m.longest;
    m_nHeight = m.height;
    m_nWidth = m.width;
    return m_nWidth;
}

int CMFECToolTip::PlaceTip(int controlId, WinRect &rect)
{
    if (!m_pParent)
        return 0;
    const QWidget *control = controlid::find(m_pParent, controlId);
    const WinRect R = WinRect::fromQRect(m_pParent->rect());
    // A control id with no widget places the box at the parent's own middle.
    const WinRect K = control ? WinRect::fromQRect(control->geometry()) : R;
    const Placement pl = Place(R, K, {m_nHeight, m_nWidth, m_nLineCount, m_nLongest});
    m_nFontHeight = pl.fontHeight;
    m_nHeight = pl.height;
    m_nWidth = pl.width;
    rect = pl.rect;
    return 0;
}

void CMFECToolTip::TrackMouse(const QPoint &point)
{
    if (!m_pParent)
        return;
    // The parent's direct child under the point, or the parent itself.
    QWidget *hit = m_pParent->childAt(point);
    // childAt may find a grandchild; climbing to the parent's direct child gives the widget whose
    // control id the tips are keyed by.
    while (hit && hit->parentWidget() != m_pParent)
        hit = hit->parentWidget();
    if (!hit) {
        if (!m_pParent->rect().contains(point))
            return;
        hit = m_pParent;
    }
    const int id = controlid::of(hit);
    if (id == m_nCurrentControl)
        return;
    HideTip();
    const CTipEntry *tip = FindTip(id);
    // Without a tip the current control becomes 0, so each move over a tipless control looks it up
    // again; a tip with no lines is recorded but shows nothing.
    m_nCurrentControl = tip ? id : 0;
    if (tip && !tip->strLines.isEmpty())
        ShowTip(*tip);
}

void CMFECToolTip::HideTip()
{
    if (m_nHeight != 0 && m_nWidth != 0) {
        if (m_pOverlay)
            m_pOverlay->hide(); // the parent repaints what it covered
        m_nHeight = m_nWidth = 0;
    }
}

void CMFECToolTip::ShowTip(const CTipEntry &tip)
{
    // The box is measured for the font it is drawn in: the placement starts
    // from the normal font height, so measure with that height too.
    m_nFontHeight = kFontHeight;
    // Fills the size members and the line count and longest line that PlaceTip passes on to Place.
    MeasureTip(tip.strLines);
    WinRect rect;
    PlaceTip(tip.nControlId, rect);
    if (!m_pOverlay)
        m_pOverlay = new Overlay(m_pParent);
    m_pOverlay->setTip(tip, m_nFontHeight);
    m_pOverlay->setGeometry(rect.toQRect());
    m_pOverlay->raise();
    m_pOverlay->show();
}
