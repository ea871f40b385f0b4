#pragma once
// A progress bar that paints itself: a filled and an unfilled part with a
// centred text (the percentage unless a text is set) whose colour changes
// where it crosses the edge of the bar.

#include <QColor>
#include <QString>
#include <QWidget>

class CTextProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget *parent = nullptr);
    ~CTextProgressCtrl() override;

    void SetRange(int minimum, int maximum);
    // Stores the position and returns the previous one; repaints at once when
    // the filled part's pixel width changes.
    int SetPos(int position);

    void SetBarColour(const QColor &colour) { m_crBar = colour; }
    void SetBackColour(const QColor &colour) { m_crBack = colour; }
    void SetTextColour(const QColor &colour) { m_crText = colour; }
    void SetTextColourOnBar(const QColor &colour) { m_crTextOnBar = colour; }
    void SetShowText(bool show);

    // Shown in place of the percentage when not empty.
    void SetWindowText(const QString &text);
    QString GetWindowText() const { return m_strText; }

    // The rules the control paints by. With maximum not above minimum the
    // fraction counts as 0 (nothing to divide by).
    static int BarWidth(int clientWidth, int position, int minimum, int maximum);
    static int Percent(int position, int minimum, int maximum);
    static QString DisplayText(const QString &text, int position, int minimum, int maximum);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_nPos = 0;
    int m_nMax = 100;
    int m_nMin = 0;
    QString m_strText;
    bool m_bShowText = true;
    int m_nBarWidth = -1;
    QColor m_crBar;
    QColor m_crBack;
    QColor m_crText;
    QColor m_crTextOnBar;
};
