#pragma once
// Multi-line tips for the controls of a dialog. The dialog feeds the mouse
// position from its mouse-move handler into TrackMouse; the tip box of the
// control under the mouse is shown over the dialog in a child overlay (a
// widget named "tip" that takes no mouse input), and hidden again when the
// mouse leaves.

#include "controls/WinRect.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

class CTipEntry {
public:
    int nControlId = 0;
    int nLineCount = 0;
    QStringList strLines;
    QColor crText;
    QColor crBack;
};

class CMFECToolTip : public QObject {
    Q_OBJECT
public:
    // The size of a tip box and the font it is written in.
    struct Measure {
        int height = 0;
        int width = 0;
        int lineCount = 0;
        int longest = 0; // bytes of the longest line
    };
    struct Placement {
        WinRect rect;
        int fontHeight = 14;
        int height = 0;
        int width = 0;
    };

    static constexpr int kFontHeight = 14;
    static constexpr int kSmallFontHeight = 12;

    // height = lines x (font height - 1) + 12; width = trunc(longest x 7.5) + 10.
    static Measure MeasureLines(const QStringList &lines, int fontHeight);
    // Where the tip of a control goes (parent and control rectangles in the
    // parent's coordinates). Below and right of the control's middle; upwards
    // ending a pixel above the parent's bottom when it would pass it (with the
    // smaller font when the parent is lower than the tip); left of the middle,
    // or from the parent's left edge, when it would pass the right edge.
    static Placement Place(const WinRect &parent, const WinRect &control, const Measure &m);

    explicit CMFECToolTip(QObject *owner = nullptr);
    ~CMFECToolTip() override;

    void AttachParent(QWidget *parent);
    // Registers a tip; duplicate ids are kept, and the first one is used.
    int AddTip(int controlId, const QStringList &lines, const QColor &back, const QColor &text = QColor(0, 0, 0));
    // Shows the tip of the control under the point (parent coordinates),
    // hiding the one shown before.
    void TrackMouse(const QPoint &point);

    virtual int MeasureTip(const QStringList &lines);
    virtual int PlaceTip(int controlId, WinRect &rect);

private:
    const CTipEntry *FindTip(int controlId) const;
    void HideTip();
    void ShowTip(const CTipEntry &tip);

    QPointer<QWidget> m_pParent;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nFontHeight = kFontHeight;
    int m_nLineCount = 0;
    int m_nLongest = 0;
    QList<CTipEntry> m_aTips;
    int m_nCurrentControl = 0;
    class Overlay;
    QPointer<Overlay> m_pOverlay;
};
