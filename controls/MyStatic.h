#pragma once
// A static control painted in its own text and background colours (the
// colour swatches of the chart's legend and colour dialog).

#include <QColor>
#include <QLabel>

class CMyStatic : public QLabel {
    Q_OBJECT
public:
    explicit CMyStatic(QWidget *parent = nullptr);
    ~CMyStatic() override;

    // Stores the colour; it shows at the control's next repaint.
    void SetBackColour(const QColor &colour) { m_crBack = colour; }
    QColor BackColour() const { return m_crBack; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_crBack;
};
