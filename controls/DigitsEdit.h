#pragma once
// The edit field of every entry that takes digits only from the operator
// (zone lengths, set-points, the cells of an editable list). A key, a paste
// or a drop that would put anything but digits into it is refused, and a
// short hint shows beside the field for a few seconds: a refused point is
// never dropped unseen (12.5 typed shows the hint at the point), and a
// pasted 12.5 is refused whole, never taken as 125. A text the program puts
// in is shown as it is, without the hint.
//
// Its text is shown whole, whatever its length: a text wider than the field
// is drawn in its font narrowed until it fits (a stored length of 99999 in a
// box of four digits), and in the font it was given again once it fits.

#include <QLineEdit>

class QLabel;
class QTimer;

class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsEdit(QWidget *parent = nullptr);
    ~DigitsEdit() override;

    // "只能输入数字"
    static QString hintText();
    // How long the hint stays after the last refusal.
    static constexpr int kHintMs = 4000;

protected:
    // The font the field was given, before any narrowing to fit its text.
    QFont givenFont() const;

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showHint();
    void hideHint();
    void fitText();

    QLabel *m_hint = nullptr; // made at the first refusal (object name "digitsHint")
    QTimer *m_hintTimer = nullptr;
    bool m_bOperatorInput = false; // an input event of the operator is being handled
    int m_nGivenStretch = 0;       // the stretch of the font the field was given
    bool m_bFitting = false;       // the field is changing its own font
};
