#include "controls/DigitsEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>

namespace {

// The events through which the operator changes the text: keys (a paste
// shortcut among them), input methods, drops, the context menu (its paste
// runs inside it) and the middle click that pastes the selection.
bool operatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

DigitsEdit::DigitsEdit(QWidget *parent) : QLineEdit(parent)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(new QRegularExpressionValidator(digits, this));
    // The validator refuses the whole change: a key, or a paste or drop
    // holding anything but digits.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (m_bOperatorInput)
            showHint();
    });
    m_nGivenStretch = font().stretch();
    connect(this, &QLineEdit::textChanged, this, &DigitsEdit::fitText);
}

DigitsEdit::~DigitsEdit() = default;

QString DigitsEdit::hintText()
{
    return QStringLiteral("只能输入数字");
}

bool DigitsEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
        hideHint();
        break;
    default:
        break;
    }
    if (m_bOperatorInput || !operatorInput(event->type()))
        return QLineEdit::event(event);
    // The event may end the field: a cell editor commits on its key and
    // is deleted before the event returns, so the flag is put back only
    // while the field is alive.
    const QPointer<DigitsEdit> alive(this);
    m_bOperatorInput = true;
    const bool handled = QLineEdit::event(event);
    if (alive)
        m_bOperatorInput = false;
    return handled;
}

void DigitsEdit::showHint()
{
    if (!m_hint) {
        // A tip window of its own, so the field's dialog or list does not
        // clip it; it belongs to the field and goes with it.
        m_hint = new QLabel(hintText(), this, Qt::ToolTip);
        m_hint->setObjectName(QStringLiteral("digitsHint"));
        m_hint->setPalette(QToolTip::palette());
        m_hint->setFont(QToolTip::font());
        m_hint->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_hint->setMargin(3);
        m_hintTimer = new QTimer(this);
        m_hintTimer->setSingleShot(true);
        connect(m_hintTimer, &QTimer::timeout, this, &DigitsEdit::hideHint);
    }
    m_hint->adjustSize();
    m_hint->move(mapToGlobal(QPoint(0, height() + 2)));
    m_hint->show();
    m_hintTimer->start(kHintMs);
}

void DigitsEdit::hideHint()
{
    if (!m_hint)
        return;
    m_hintTimer->stop();
    m_hint->hide();
}

void DigitsEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_bFitting) {
        m_nGivenStretch = font().stretch();
        fitText();
    }
}

void DigitsEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitText();
}

QFont DigitsEdit::givenFont() const
{
    QFont f = font();
    f.setStretch(m_nGivenStretch);
    return f;
}

void DigitsEdit::fitText()
{
    if (m_bFitting)
        return;
    const QScopedValueRollback<bool> fitting(m_bFitting, true);
    // The text's room: the contents less the edit's own margin of two
    // pixels each side and the cursor's pixel.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int room =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins()).width() - 5;
    QFont f = givenFont();
    int stretch = m_nGivenStretch > 0 ? m_nGivenStretch : int(QFont::Unstretched);
    for (int advance = QFontMetrics(f).horizontalAdvance(text()); stretch > 1 && advance > room;
         advance = QFontMetrics(f).horizontalAdvance(text())) {
        // Narrowed in proportion, then a step at a time where the face
        // does not scale evenly.
        stretch = qMax(1, qMin(stretch - 1, int(qint64(stretch) * qMax(room, 1) / advance)));
        f.setStretch(stretch);
    }
    if (f != font())
        setFont(f);
}
