#include "shell/PageDialog.h"

#include "shell/ToolTipDelay.h"
#include "shell/core/CellFont.h"
#include "shell/core/Globals.h"
#include "shell/db/ReadStep.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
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

void PageDialog::addButtonTip(QWidget *button, const QString &text)
{
    m_tips->add(button, text);
}

QRect PageDialog::pageGeometry(const QRect &client)
{
    return QRect(client.left() + client.width() / 2 - kWidth / 2, client.top() + 2, kWidth, kHeight);
}

QRect PageDialog::runListGeometry(const QRect &client)
{
    return QRect(client.left() + client.width() / 2 - 315, client.top() + 30, kRunListWidth, kRunListHeight);
}

QRect PageDialog::mainClient()
{
    if (!g_rcMainClient.isEmpty())
        return g_rcMainClient;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

QRect PageDialog::pageGeometry()
{
    return pageGeometry(mainClient());
}
QRect PageDialog::runListGeometry()
{
    return runListGeometry(mainClient());
}
QRect PageDialog::viewerGeometry()
{
    return viewerGeometry(mainClient());
}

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
    // Gulim is rarely installed here: fall back to a CJK sans face, and fit
    // it to the cell Gulim would have (a font height and width mean the cell
    // height and the average character width).
    static const QFont fitted = [] {
        QFont f(QStringLiteral("Gulim"));
        f.setFamilies({QStringLiteral("Gulim"), QStringLiteral("WenQuanYi Micro Hei"),
                       QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
        f.setWeight(QFont::Bold);
        return fonts::fitToCell(f, 15, 7);
    }();
    return fitted;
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

namespace {

// Whether `w` is an edit, and then whether it is read-only.
bool editState(QWidget *w, bool *readOnly)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        *readOnly = e->isReadOnly();
    else if (auto *e = qobject_cast<QTextEdit *>(w))
        *readOnly = e->isReadOnly();
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        *readOnly = e->isReadOnly();
    else if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
        *readOnly = e->isReadOnly();
    else
        return false;
    return true;
}

// An edit's background: the page's while disabled (the disabled colour
// group) and while read-only, the framework's while it can be typed in.
void applyEditColours(QWidget *w, bool readOnly)
{
    const QColor bg = PageDialog::backgroundColour();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, bg);
    const QColor active = readOnly ? bg : QApplication::palette(w).color(QPalette::Active, QPalette::Base);
    pal.setColor(QPalette::Active, QPalette::Base, active);
    pal.setColor(QPalette::Inactive, QPalette::Base, active);
    w->setPalette(pal);
}

// Keeps the edits' colours with their state: pages switch edits between
// read-only and editable after they are shown.
class EditColourFollower : public QObject {
public:
    explicit EditColourFollower(QObject *parent) : QObject(parent) { setObjectName(name()); }
    static QString name() { return QStringLiteral("pyro_edit_colours"); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool readOnly = false;
        if (event->type() == QEvent::ReadOnlyChange && watched->isWidgetType()
            && editState(static_cast<QWidget *>(watched), &readOnly))
            applyEditColours(static_cast<QWidget *>(watched), readOnly);
        return false;
    }
};

} // namespace

void PageDialog::applyStaticColours(QWidget *root)
{
    const QColor bg = backgroundColour();
    QObject *follower = root->findChild<QObject *>(EditColourFollower::name(), Qt::FindDirectChildrenOnly);
    if (!follower)
        follower = new EditColourFollower(root);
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
        if (!editState(w, &readOnly))
            continue;
        applyEditColours(w, readOnly);
        w->installEventFilter(follower); // once: installing again only moves it first
    }
}

void PageDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPageLook(p, m_title);
}

namespace {

// Runs `read` at the operator's press, key or wheel on a list of a page that
// holds no data, before the list opens or moves, so it lists what was read.
class ListPressReader : public QObject {
public:
    ListPressReader(QObject *parent, std::function<void()> read) : QObject(parent), m_read(std::move(read)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Wheel)
            m_read();
        return false;
    }

private:
    std::function<void()> m_read;
};

} // namespace

void PageDialog::onDataClick(QAbstractButton *button, const std::function<void()> &handler)
{
    m_dataActions.append(DataAction{button, true});
    connect(button, &QAbstractButton::clicked, this, [this, handler] {
        if (m_holdsData)
            handler();
    });
}

void PageDialog::openingDone(bool read)
{
    if (read)
        return;
    setHoldsData(false);
    auto *reader = new ListPressReader(this, [this] { readDataAgain(); });
    for (QComboBox *list : findChildren<QComboBox *>())
        list->installEventFilter(reader);
}

void PageDialog::setHoldsData(bool held)
{
    if (held == m_holdsData)
        return;
    m_holdsData = held;
    for (DataAction &a : m_dataActions) {
        if (!a.button)
            continue;
        if (!held)
            a.offered = a.button->isEnabled();
        a.button->setEnabled(held && a.offered);
    }
}

void PageDialog::readDataAgain()
{
    if (m_holdsData)
        return;
    const db::ReadStep reads(this, readFailureTold());
    if (!reads.readable())
        return;
    // The actions are offered as they were before the loads, which set them
    // by what they show.
    setHoldsData(true);
    loadData();
    // What the page paints itself from its data (a chart) is drawn again too.
    update();
    if (reads.failed())
        setHoldsData(false);
}

void PageDialog::showEvent(QShowEvent *event)
{
    applyStaticColours(this);
    BaseDialog::showEvent(event);
}
