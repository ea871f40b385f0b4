#pragma once
// The base of every page dialog: a modal, caption-less 808 x 555 window
// placed from the main window's client rectangle as start-up recorded it
// (g_rcMainClient), painted with the page look
// (background, teal title band with the white title, red frame), static-like
// controls on the page background, and picture-button tips in blue after
// 250 ms.

#include "shell/BaseDialog.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractButton;
class QPainter;
class ToolTipDelay;

class PageDialog : public BaseDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 808;
    static constexpr int kHeight = 555;
    static constexpr int kRunListWidth = 630;
    static constexpr int kRunListHeight = 620;
    static constexpr int kTipDelayMs = 250;

    static QColor backgroundColour() { return QColor(236, 228, 217); }
    static QColor bandColour() { return QColor(0, 192, 192); }
    static QColor frameColour() { return QColor(255, 0, 0); }

    // A page with no parent gets the modal dialog running at that moment (if
    // any) as its owner, as the framework's dialogs do.
    explicit PageDialog(const QString &title = QString(), QWidget *parent = nullptr);
    ~PageDialog() override;

    QString pageTitle() const { return m_title; }

    // Registers a tip for a picture button of the page.
    void addButtonTip(QWidget *button, const QString &text);
    ToolTipDelay *tips() const { return m_tips; }

    // Where windows go inside `client` (the main window's client rectangle):
    // pages 808 x 555 at left + width/2 - 404, top + 2; the run list 630 x 620
    // at left + width/2 - 315, top + 30; the run viewer covers all of it.
    // Measured from the rectangle's own left edge so that a main window on a
    // second monitor gets its pages on that monitor.
    static QRect pageGeometry(const QRect &client);
    static QRect runListGeometry(const QRect &client);
    static QRect viewerGeometry(const QRect &client) { return client; }
    // The same from the main window's client rectangle as start-up recorded
    // it (g_rcMainClient); before it is recorded, from the primary screen's
    // available area: never from an empty rectangle.
    static QRect mainClient();
    static QRect pageGeometry();
    static QRect runListGeometry();
    static QRect viewerGeometry();

    // Moves and sizes a window by those rules (the run list and the viewer
    // are not page dialogs, so they call these).
    static void placeAsPage(QWidget *w);
    static void placeAsRunList(QWidget *w);

    // The owner a parentless dialog gets: `parent` when given, else the
    // active modal window.
    static QWidget *ownerFor(QWidget *parent);

    // Paints the page look with `title` into a page-sized area.
    static void paintPageLook(QPainter &p, const QString &title);
    // The title font: "Gulim" (or the fallback face), bold, its character
    // cell fitted to 15 pixels high and its average character to 7 wide.
    static QFont titleFont();

    // Gives `root`'s static-like children (labels, group boxes, frames,
    // check boxes, radio buttons, disabled and read-only edits) the page
    // background; runs before the page is first shown, and again for
    // controls a page adds later. An edit's colour then follows its state:
    // made read-only it takes the page background, made editable it gives
    // it back.
    static void applyStaticColours(QWidget *root);

    // Whether the page holds the data it shows: false after an opening
    // whose reads the database refused (told once), until loadData() has
    // read them again. Nothing on the page acts on data it does not hold.
    bool holdsData() const { return m_holdsData; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void openingDone(bool read) override;

    // The page's loads: what its opening reads and shows (its lists filled,
    // their first entries shown). The opening runs it; after an opening that
    // could not read, the operator's next press, key or wheel on one of the
    // page's lists runs it again, as one read step, once the file can be
    // read (a refusal told at the opening is not told again).
    virtual void loadData() {}
    // `button` acts on the page's data (an edit, a save, a new, a rename, a
    // delete, an upload): its click runs `handler` only while the page holds
    // its data, and while it holds none the button is not offered (disabled).
    void onDataClick(QAbstractButton *button, const std::function<void()> &handler);

private:
    void setHoldsData(bool held);
    void readDataAgain();

    QString m_title;
    ToolTipDelay *m_tips;
    // The data actions, each with whether the page offered it when it came
    // to hold no data (given back when it holds them again).
    struct DataAction {
        QPointer<QAbstractButton> button;
        bool offered = true;
    };
    QList<DataAction> m_dataActions;
    bool m_holdsData = true;
};
