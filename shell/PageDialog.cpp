#include "shell/PageDialog.h"

#include "shell/core/Globals.h"
#include "shell/ToolTipDelay.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

PageDialog::PageDialog(const QString &title, QWidget *parent)
    : BaseDialog(ownerFor(parent), Qt::Dialog | Qt::FramelessWindowHint), m_title(title),
      m_tips(new ToolTipDelay(this, kTipDelayMs))
{
    setModal(true);
    setWindowTitle(title);
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, backgroundColour());
    setPalette(pal);
    placeAsPage(this);
}

PageDialog::~PageDialog() = default;

void PageDialog::setPageTitle(const QString &title)
{
    m_title = title;
    setWindowTitle(title);
    update(0, 0, kWidth, 25);
}

void PageDialog::addButtonTip(QWidget *button, const QString &text) { m_tips->add(button, text); }

QRect PageDialog::pageGeometry(const QRect &client)
{
    return QRect(client.left() + client.width() / 2 - kWidth / 2, client.top() + 2, kWidth, kHeight);
}

QRect PageDialog::runListGeometry(const QRect &client)
{
    return QRect(client.left() + client.width() / 2 - 315, client.top() + 30, kRunListWidth,
                 kRunListHeight);
}

QRect PageDialog::pageGeometry() { return pageGeometry(g_rcMainClient); }
QRect PageDialog::runListGeometry() { return runListGeometry(g_rcMainClient); }

void PageDialog::placeAsPage(QWidget *w)
{
    const QRect r = pageGeometry();
    w->move(r.topLeft());
    w->resize(r.size());
}

void PageDialog::placeAsRunList(QWidget *w)
{
    const QRect r = runListGeometry();
    w->move(r.topLeft());
    w->resize(r.size());
}

QWidget *PageDialog::ownerFor(QWidget *parent)
{
    return parent ? parent : QApplication::activeModalWidget();
}

QFont PageDialog::titleFont()
{
    QFont f(QStringLiteral("Gulim"));
    // Gulim is rarely installed here: fall back to a CJK sans face.
    f.setFamilies({QStringLiteral("Gulim"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
    f.setWeight(QFont::Bold);
    // A 15-pixel cell: about 14 pixels to the em, so Latin letters come out
    // about 7 wide and Chinese ones about 14.
    f.setPixelSize(14);
    return f;
}

void PageDialog::paintPageLook(QPainter &p, const QString &title)
{
    p.save();
    p.fillRect(0, 0, kWidth, kHeight, backgroundColour());
    p.fillRect(0, 0, kWidth, 25, bandColour());

    p.setFont(titleFont());
    p.setPen(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(bandColour());
    const QFontMetrics fm(p.font());
    p.drawText(QPoint(0, 4 + fm.ascent()), title);

    // Four one-pixel lines; each runs the given length from its start point.
    const QColor red = frameColour();
    p.fillRect(0, 26, 801, 1, red);
    p.fillRect(801, 26, 1, 550, red);
    p.fillRect(0, 548, 801, 1, red);
    p.fillRect(0, 26, 1, 550, red);
    p.restore();
}

void PageDialog::applyStaticColours(QWidget *root)
{
    const QColor bg = backgroundColour();
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children) {
        const bool staticLike = qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w)
                             || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
                             || (w->metaObject() == &QFrame::staticMetaObject);
        if (staticLike) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, bg);
            w->setPalette(pal);
            w->setAutoFillBackground(false);
            continue;
        }
        bool readOnly = false;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            readOnly = e->isReadOnly();
        else if (auto *e = qobject_cast<QTextEdit *>(w))
            readOnly = e->isReadOnly();
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            readOnly = e->isReadOnly();
        else if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
            readOnly = e->isReadOnly();
        else
            continue;
        QPalette pal = w->palette();
        // Disabled edits always, read-only ones while they are read-only.
        pal.setColor(QPalette::Disabled, QPalette::Base, bg);
        const QColor active = readOnly ? bg : QApplication::palette(w).color(QPalette::Active, QPalette::Base);
        pal.setColor(QPalette::Active, QPalette::Base, active);
        pal.setColor(QPalette::Inactive, QPalette::Base, active);
        w->setPalette(pal);
    }
}

void PageDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPageLook(p, m_title);
}

void PageDialog::showEvent(QShowEvent *event)
{
    applyStaticColours(this);
    BaseDialog::showEvent(event);
}
