/*
 * Supplies the sink that shows each message as a QMessageBox. installWidgetSink makes it the
 * default. show maps the box's buttons and icon to Qt's, runs the box modally, and maps the
 * pressed button back to an Answer. A box closed any other way gets the safe answer for its
 * buttons.
 */
#include "shell/MessageBoxSink.h"

#include <QMessageBox>
#include <QWidget>

namespace msg {

namespace {

// The final return covers values outside the enum, which get a single Ok button.
QMessageBox::StandardButtons toQt(Buttons b)
{
    switch (b) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Icon i)
{
    switch (i) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class WidgetSink : public Sink {
public:
    Answer show(QObject *parent, const Box &box) override
    {
        // qobject_cast yields null for a parent that is not a widget, so the box then opens
        // without a parent.
        QMessageBox mb(toQt(box.icon), box.caption, box.text, toQt(box.buttons), qobject_cast<QWidget *>(parent));
        switch (mb.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            break;
        }
        // Closed with the window button: the safe answer.
        return safeAnswer(box.buttons);
    }
};

WidgetSink g_widgetSink;

} // namespace

void installWidgetSink()
{
    // The sink is a namespace-level static object, so the pointer handed over stays valid for the
    // rest of the program.
    setDefaultSink(&g_widgetSink);
}

} // namespace msg
