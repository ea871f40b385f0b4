#pragma once
// A progress bar that paints itself: a filled and an unfilled part with the
// percentage centred over both, its colour changing where it crosses the
// edge of the bar.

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
    int GetPos() const { return m_nPos; }

    void SetBackColour(const QColor &colour) { m_crBack = colour; }
    void SetTextColour(const QColor &colour) { m_crText = colour; }
    void SetTextColourOnBar(const QColor &colour) { m_crTextOnBar = colour; }

    // The rules the control paints by. With maximum not above minimum the
    // fraction counts as 0 (nothing to divide by).
    static int BarWidth(int clientWidth, int position, int minimum, int maximum);
    static int Percent(int position, int minimum, int maximum);
    static QString DisplayText(int position, int minimum, int maximum);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_nPos = 0;
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nBarWidth = -1;
    QColor m_crBar;
    QColor m_crBack;
    QColor m_crText;
    QColor m_crTextOnBar;
};
