#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include "shell/PageDialog.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/CellFont.h"
#include "shell/core/Globals.h"
#include "shell/core/MessageBox.h"

class TestPageDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { g_rcMainClient = QRect(); }

    void placement_data()
    {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<QRect>("runList");
        // A 1280 x 1024 screen with the menu bar 49 pixels high.
        QTest::newRow("first monitor") << QRect(QPoint(0, 49), QPoint(1279, 1023)) << QRect(236, 51, 808, 555)
                                       << QRect(325, 79, 630, 620);
        // The main window on a second monitor that starts at x = 1920: pages
        // open on that monitor, measured from its left edge.
        QTest::newRow("second monitor") << QRect(QPoint(1920, 0), QPoint(3199, 999)) << QRect(2156, 2, 808, 555)
                                        << QRect(2245, 30, 630, 620);
        // Odd width: the half is truncated.
        QTest::newRow("odd width") << QRect(10, 20, 1025, 700) << QRect(10 + 512 - 404, 22, 808, 555)
                                   << QRect(10 + 512 - 315, 50, 630, 620);
    }

    void placement()
    {
        QFETCH(QRect, client);
        QFETCH(QRect, page);
        QFETCH(QRect, runList);
        QCOMPARE(PageDialog::pageGeometry(client), page);
        QCOMPARE(PageDialog::runListGeometry(client), runList);
        QCOMPARE(PageDialog::viewerGeometry(client), client);

        // A page places itself from the main window's client area as
        // start-up recorded it.
        g_rcMainClient = client;
        PageDialog dlg(QStringLiteral("标题"));
        QCOMPARE(dlg.pos(), page.topLeft());
        QCOMPARE(dlg.size(), QSize(808, 555));
        QVERIFY(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
        QWidget list;
        PageDialog::placeAsRunList(&list);
        QCOMPARE(QRect(list.pos(), list.size()), runList);
    }

    void pageLookPixels()
    {
        PageDialog dlg(QStringLiteral("设备数据库"));
        const QImage img = dlg.grab().toImage();
        QCOMPARE(img.size(), QSize(808, 555));
        const QColor teal(0, 192, 192), red(255, 0, 0), bg(236, 228, 217);
        QCOMPARE(img.pixelColor(5, 24), teal);   // band, left of and below the title
        QCOMPARE(img.pixelColor(800, 10), teal); // band, right end
        QCOMPARE(img.pixelColor(400, 25), bg);   // just below the band
        QCOMPARE(img.pixelColor(400, 26), red);  // top line
        QCOMPARE(img.pixelColor(801, 300), red); // right line
        QCOMPARE(img.pixelColor(400, 548), red); // bottom line
        QCOMPARE(img.pixelColor(0, 300), red);   // left line
        QCOMPARE(img.pixelColor(802, 300), bg);  // outside the frame
        QCOMPARE(img.pixelColor(400, 300), bg);  // page background
        // The title is drawn in white inside the band, starting at the left.
        int white = 0;
        for (int y = 4; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                white += img.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY2(white > 20, qPrintable(QString::number(white)));
    }

    void staticLikeControlsGetThePageBackground()
    {
        PageDialog dlg(QStringLiteral("页"));
        auto *label = new QLabel(QStringLiteral("标签"), &dlg);
        auto *check = new QCheckBox(QStringLiteral("选项"), &dlg);
        auto *readOnly = new QLineEdit(&dlg);
        readOnly->setReadOnly(true);
        auto *disabled = new QLineEdit(&dlg);
        disabled->setEnabled(false);
        auto *editable = new QLineEdit(&dlg);
        auto *button = new QPushButton(QStringLiteral("按钮"), &dlg);
        PageDialog::applyStaticColours(&dlg);
        const QColor bg = PageDialog::backgroundColour();
        QCOMPARE(label->palette().color(QPalette::Window), bg);
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(check->palette().color(QPalette::Window), bg);
        QCOMPARE(readOnly->palette().color(QPalette::Active, QPalette::Base), bg);
        QCOMPARE(disabled->palette().color(QPalette::Disabled, QPalette::Base), bg);
        QVERIFY(editable->palette().color(QPalette::Active, QPalette::Base) != bg);
        QVERIFY(button->palette().color(QPalette::Button) != bg);

        // A label's pixels show the page background around its text.
        label->setGeometry(100, 100, 200, 30);
        const QImage img = dlg.grab().toImage();
        QCOMPARE(img.pixelColor(295, 127), bg);
    }

    void editColoursFollowTheirState_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line edit") << "QLineEdit";
        QTest::newRow("text edit") << "QTextEdit";
        QTest::newRow("plain text edit") << "QPlainTextEdit";
        QTest::newRow("spin box") << "QSpinBox";
    }

    void editColoursFollowTheirState()
    {
        // Pages switch modes after they are shown: an edit read-only at
        // opening becomes editable, an editable one read-only.
        QFETCH(QString, kind);
        PageDialog dlg(QStringLiteral("页"));
        const auto make = [&]() -> QWidget * {
            if (kind == "QLineEdit")
                return new QLineEdit(&dlg);
            if (kind == "QTextEdit")
                return new QTextEdit(&dlg);
            if (kind == "QPlainTextEdit")
                return new QPlainTextEdit(&dlg);
            return new QSpinBox(&dlg);
        };
        const auto setReadOnly = [&](QWidget *w, bool on) {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setReadOnly(on);
            else if (auto *e = qobject_cast<QTextEdit *>(w))
                e->setReadOnly(on);
            else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
                e->setReadOnly(on);
            else
                qobject_cast<QAbstractSpinBox *>(w)->setReadOnly(on);
        };
        const auto base = [](QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); };
        QWidget *wasReadOnly = make();
        setReadOnly(wasReadOnly, true);
        QWidget *wasEditable = make();
        dlg.show();
        const QColor bg = PageDialog::backgroundColour();
        const QColor white = QApplication::palette(wasEditable).color(QPalette::Active, QPalette::Base);
        QVERIFY(white != bg);
        QCOMPARE(base(wasReadOnly), bg);
        QCOMPARE(base(wasEditable), white);

        setReadOnly(wasReadOnly, false);
        setReadOnly(wasEditable, true);
        QCOMPARE(base(wasReadOnly), white);
        QCOMPARE(base(wasEditable), bg);
        // Disabled, whatever its read-only state.
        wasReadOnly->setEnabled(false);
        QCOMPARE(wasReadOnly->palette().color(QPalette::Disabled, QPalette::Base), bg);
    }

    void titleFontFitsItsCell()
    {
        // 15 pixels high, 7 wide on average, whichever face stands in.
        const QFont f = PageDialog::titleFont();
        const QFontMetrics fm(f);
        QVERIFY2(fm.height() <= 15 && fm.height() >= 14, qPrintable(QString::number(fm.height())));
        QCOMPARE(fm.averageCharWidth(), 7);
        QCOMPARE(f.weight(), QFont::Bold);
    }

    // Any face fitted to a cell: the line fits the height, the average
    // width is the cell's (none asked: the face's own).
    void fitToCell_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::newRow("serif 14x7") << "Liberation Serif" << 14 << 7;
        QTest::newRow("serif 20x4, narrow") << "Liberation Serif" << 20 << 4;
        QTest::newRow("sans 12x9, wide") << "DejaVu Sans" << 12 << 9;
        QTest::newRow("mono 16, no width") << "DejaVu Sans Mono" << 16 << 0;
    }

    void fitToCell()
    {
        QFETCH(QString, family);
        QFETCH(int, height);
        QFETCH(int, width);
        const QFont f = fonts::fitToCell(QFont(family), height, width);
        const QFontMetrics fm(f);
        QVERIFY2(fm.height() <= height && fm.height() >= height - 2, qPrintable(QString::number(fm.height())));
        if (width > 0)
            QCOMPARE(fm.averageCharWidth(), width);
        else
            QCOMPARE(f.stretch(), int(QFont::AnyStretch));
    }

    void pictureButtonTipsAreBlueAfter250ms()
    {
        PageDialog dlg(QStringLiteral("页"));
        auto *b = new QPushButton(&dlg);
        dlg.addButtonTip(b, QStringLiteral("删除<数据>"));
        QCOMPARE(dlg.tips()->textFor(b), QStringLiteral("删除<数据>"));
        QCOMPARE(dlg.tips()->delay(), 250);
        QCOMPARE(b->toolTip(), QStringLiteral("删除<数据>"));
        const QString rich = dlg.tips()->richText(b->toolTip());
        QVERIFY(rich.contains(QStringLiteral("#0000ff")));
        QVERIFY(rich.contains(QStringLiteral("删除&lt;数据&gt;")));
        // Entering the button arms the tip; leaving disarms it; Qt's own
        // tip event is taken over.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(b, &enter);
        QCOMPARE(dlg.tips()->pending(), b);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QCOMPARE(dlg.tips()->pending(), nullptr);
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QVERIFY(QApplication::sendEvent(b, &help));
    }

    void parentlessDialogInsideARunningPageIsOwnedByIt()
    {
        PageDialog page(QStringLiteral("页"));
        QWidget *owner = reinterpret_cast<QWidget *>(1);
        QTimer::singleShot(0, &page, [&] {
            PageDialog inner(QStringLiteral("内"));
            owner = inner.parentWidget();
            page.reject();
        });
        page.exec();
        QCOMPARE(owner, &page);
        QCOMPARE(PageDialog::ownerFor(nullptr), nullptr);
    }

    void pageOutlivesTheModalWindowItOpenedOver_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("shown after the window went") << false;
        QTest::newRow("shown while the window went") << true;
    }

    // A page made while another modal page runs is owned by its maker, not
    // by that page: the page going first neither deletes nor hides it.
    void pageOutlivesTheModalWindowItOpenedOver()
    {
        QFETCH(bool, shownFirst);
        auto first = std::make_unique<PageDialog>(QStringLiteral("一"));
        first->show();
        QTRY_COMPARE(QApplication::activeModalWidget(), first.get());
        auto second = std::make_unique<PageDialog>(QStringLiteral("二"));
        QCOMPARE(second->parentWidget(), first.get());
        if (shownFirst)
            second->show();
        QPointer<PageDialog> alive(second.get());
        first.reset();
        QVERIFY(alive);
        second->show();
        QTRY_COMPARE(QApplication::activeModalWidget(), second.get());
        QVERIFY(second->isVisible());
    }
};

QTEST_MAIN(TestPageDialog)
#include "tst_pagedialog.moc"
