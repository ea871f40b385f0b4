/*
 * Implements the shared page behaviour. The constructor takes the page's box table and sizes a
 * float value for each box. layOut creates a label and an edit per box and then reorders the edits
 * into table order. From then on, m_boxes, m_edits and m_values are indexed alike. The first show
 * fills the values, and each activation writes them into the edits. Back and Next read the edits
 * back with checks, and Next and Finish copy the values into g_PasteWindow.
 */
#include "catalogue/WizardStep.h"

#include "catalogue/SolderPictures.h"
#include "shell/DataExchange.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

WizardStep::WizardStep(int page, const QString &title, QWidget *parent)
    : QWizardPage(parent), m_boxes(catalogue::pasteWizardBoxes(page)), m_values(m_boxes.size(), 0.0f)
{
    setTitle(title);
    setMinimumSize(470, 235);
    auto *picture = new QLabel(this);
    picture->setPixmap(solderpictures::wizardPicture(page));
    picture->setGeometry(5, 5, 120, 220);
}

void WizardStep::layOut(std::initializer_list<Group> groups)
{
    for (const Group &g : groups) {
        auto *frame = new QGroupBox(QString::fromUtf16(g.title), this);
        frame->setGeometry(g.frame);
        // lower() keeps the frame beneath every sibling, including the picture and any controls a
        // page made earlier.
        frame->lower();
        int y = g.firstY;
        for (const catalogue::PasteBox &b : m_boxes) {
            if (QStringView(b.group) != QStringView(g.title))
                continue;
            // An empty label text means the box gets no label.
            if (*b.label) {
                auto *label = new QLabel(QString::fromUtf16(b.label), this);
                // The label fills the space up to 4 pixels before the edit: for example, 232 - 190
                // - 4 = 38 pixels.
                label->setGeometry(g.labelX, y + 2, g.editX - g.labelX - 4, 18);
            }
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QString::number(b.id));
            edit->setGeometry(g.editX, y, 60, 22);
            m_edits.push_back(edit);
            y += 24;
        }
    }
    // Exchange order is table order, whatever the groups' order on screen.
    std::vector<QLineEdit *> ordered;
    for (const catalogue::PasteBox &b : m_boxes)
        for (QLineEdit *e : m_edits)
            if (e->objectName() == QString::number(b.id))
                ordered.push_back(e);
    m_edits = ordered;
    for (std::size_t i = 1; i < m_edits.size(); ++i)
        setTabOrder(m_edits[i - 1], m_edits[i]);
}

QLineEdit *WizardStep::box(int id) const
{
    // Stops at the shorter of the two lists.
    for (std::size_t i = 0; i < m_boxes.size() && i < m_edits.size(); ++i)
        if (m_boxes[i].id == id)
            return m_edits[i];
    return nullptr;
}

void WizardStep::initializePage()
{
    // Later visits keep what was typed and only redisplay it through OnSetActive.
    if (m_initialised)
        return;
    m_initialised = true;
    // The page's opening reads are one step, told once.
    const db::ReadStep reads(this);
    OnInitDialog();
}

bool WizardStep::OnInitDialog()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_values[i] = isNewMode() ? m_boxes[i].initial : g_PasteWindow[std::size_t(m_boxes[i].value)];
    showBoxes();
    return true;
}

void WizardStep::OnSetActive()
{
    if (m_initialised)
        showBoxes();
}

bool WizardStep::OnWizardBack()
{
    return takeBoxes();
}

bool WizardStep::OnWizardNext()
{
    if (!takeBoxes())
        return false;
    copyToRecord();
    return true;
}

bool WizardStep::takeBoxes()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const catalogue::PasteBox &b = m_boxes[i];
        QLineEdit *edit = m_edits[i];
        // A box left as it was shown keeps its value as loaded: the text
        // shows it with six digits, a stored value may have more.
        if (!ddx::changed(edit))
            continue;
        const auto typed = ddx::parseReal(edit->text());
        const auto accepted = typed ? catalogue::acceptPasteValue(*typed, b) : std::nullopt;
        if (!accepted) {
            // Text that parses but is refused gets the range message with the box's min and max.
            // Text that does not parse, such as "abc", gets the parse message.
            msg::show(this, typed ? ddx::realRangeMessage(b.min, b.max) : ddx::realParseMessage(), QString(),
                      msg::Buttons::Ok, msg::Icon::Warning);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            // Boxes before the failing one have already updated m_values and keep those values.
            return false;
        }
        m_values[i] = *accepted;
    }
    return true;
}

void WizardStep::showBoxes()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        ddx::showStored(m_edits[i], catalogue::pasteBoxText(m_values[i]));
}

void WizardStep::copyToRecord() const
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        g_PasteWindow[std::size_t(m_boxes[i].value)] = m_values[i];
}

void WizardStep::paintEvent(QPaintEvent *event)
{
    QWizardPage::paintEvent(event);
    if (m_sketches.empty())
        return;
    QPainter p(this);
    QFont f;
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    f.setPixelSize(10);
    p.setFont(f);
    for (const Sketch &s : m_sketches) {
        // A pen width of 0 is a cosmetic one-pixel line.
        p.setPen(QPen(Qt::black, 0));
        p.drawLines(s.black.data(), int(s.black.size()));
        p.setPen(QPen(QColor(255, 0, 0), 0));
        p.drawLines(s.red.data(), int(s.red.size()));
        p.setPen(QPen(QColor(0, 0, 255), 0));
        p.drawLines(s.blue.data(), int(s.blue.size()));
        // The labels in the default colours: black on white.
        p.setPen(Qt::black);
        // The opaque white background hides any sketch line under a label.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        for (const Label &l : s.labels)
            p.drawText(l.at + QPoint(0, p.fontMetrics().ascent()), QString::fromLatin1(l.text));
        p.setBackgroundMode(Qt::TransparentMode);
    }
}
