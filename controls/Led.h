#pragma once
// An indicator lamp: one 16 x 16 cell of a sprite sheet (4 colours x 3 states
// x 2 shapes), drawn over whatever lies behind the control. Magenta in the
// sheet is transparent.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

class CLed : public QWidget {
    Q_OBJECT
public:
    enum Colour { Red = 0, Green = 16, Yellow = 32, Blue = 48 };
    enum State { Lit = 0, Dark = 1, Grey = 2 };
    enum Shape { Round = 0, Square = 64 };

    explicit CLed(QWidget *parent = nullptr);
    ~CLed() override;

    // Stores the lamp and paints it at once (a synchronous repaint), so the
    // lamp changes even while the caller keeps the event loop busy.
    void SetLed(int colour, int state, int shape);

    // Top-left corner of a cell in the sprite sheet.
    static QPoint CellOrigin(int colour, int state, int shape);
    // Where the lamp sits in a client area of the given size: centred when
    // the area is wider and higher than 15 pixels, else at its top-left corner.
    static QPoint LampOrigin(QSize client);

    // The sprite sheet, 48 x 128, magenta background, drawn from code.
    static const QImage &SpriteSheet();
    static constexpr QRgb kTransparentKey = 0xFFFF00FF;
    static constexpr int kCell = 16;

    QSize sizeHint() const override { return QSize(kCell, kCell); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nColour = Red;
    int m_nState = Dark;
    int m_nShape = Round;
};
