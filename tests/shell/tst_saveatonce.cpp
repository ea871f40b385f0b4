// The controls that store what they are set to at once, clicked while
// another program holds the file: the refused click leaves each showing the
// stored value, and once the file is free the same click stores.

#include "controls/ControlId.h"
#include "controls/MyStatic.h"
#include "recipes/Products.h"
#include "recipes/core/ProductRules.h"
#include "shell/db/Wording.h"
#include "support/ChartPageFixture.h"
#include "support/Database.h"
#include "support/Pages.h"
#include "support/TestSupport.h"
#include "viewer/MyColour.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

using testsupport::jpeg;

const QString kRefused = db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"));

// Records what a control shows while each box is up.
struct SeenAtBoxes : msg::Recorder {
    std::function<QString()> seen;
    QStringList atBoxes;
    msg::Answer show(QObject *parent, const msg::Box &box) override
    {
        atBoxes << (seen ? seen() : QString());
        return msg::Recorder::show(parent, box);
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString ticked(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

class TestSaveAtOnce : public QObject {
    Q_OBJECT

private slots:
    void refusedClickShowsTheStoredValue_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("products page: report picture box") << "showPic";
        QTest::newRow("products page: picture changed") << "changePicture";
        QTest::newRow("products page: picture removed") << "removePicture";
        QTest::newRow("legend popup: show box") << "popupShow";
        QTest::newRow("legend popup: colour") << "popupColour";
        QTest::newRow("chart page: show-all box") << "showAll";
    }

    void refusedClickShowsTheStoredValue()
    {
        QFETCH(QString, control);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        QVERIFY(testsupport::copyStarterPictures(db.dir()));
        testsupport::ScopedWorkingDir cwd(db.dir());
        // Channel 1 is the seeded run's recorded input; the show-all box is
        // clear while it is hidden.
        if (control == QLatin1String("showAll"))
            QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0 WHERE Name = 'Channel 1'"));
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        SeenAtBoxes boxes;
        const auto stored = [&](const char *column) {
            return db
                .scalar(QStringLiteral("SELECT \"%1\" FROM ProductLoggerSettings WHERE ProductID = 1 AND "
                                       "Name = 'Channel 1'")
                            .arg(QLatin1String(column)))
                .toString();
        };
        // Each round: the file held (or not), one click, then what the
        // control shows and what is stored.
        const auto round = [&](bool held) {
            boxes.clear();
            if (held)
                QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        };
        const auto letGo = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };

        if (control == QLatin1String("showPic")) {
            CProducts page;
            page.show();
            QCheckBox *box = page.showPicBox();
            QVERIFY(!box->isChecked());
            round(true);
            boxes.seen = [box] { return ticked(box); };
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(boxes.texts().last(), kRefused);
            QCOMPARE(boxes.atBoxes.last(), "off"); // as stored, while the refusal is read
            QVERIFY(!box->isChecked());
            letGo();
            QCOMPARE(db.scalar("SELECT ShowPic FROM Products").toString(), "0");
            round(false);
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList());
            QVERIFY(box->isChecked());
            QCOMPARE(db.scalar("SELECT ShowPic FROM Products").toString(), "-1");
            return;
        }

        if (control.endsWith(QLatin1String("Picture"))) {
            // The product's picture is a blue board; the file chosen a red one.
            const QString file = db.dir() + QStringLiteral("/red.jpg");
            QVERIFY(jpeg(Qt::blue).size() > 0 && writeFile(file, jpeg(Qt::red)));
            QVERIFY(db.exec("UPDATE Products SET Picture = X'" + jpeg(Qt::blue).toHex() + "'"));
            CProducts::SetFileChooser([&](QWidget *) { return file; });
            CProducts page;
            page.show();
            // The picture the page draws (the markers over it are the probe
            // rows' read, not this save's).
            const auto drawn = [&] {
                QImage img(recipes::pictureRect().size(), QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter painter(&img);
                page.m_picture.Draw(&painter, img.rect());
                return img;
            };
            const QImage stored = drawn();
            const QString storedHex = db.scalar("SELECT hex(Picture) FROM Products").toString();
            const int button = control == QLatin1String("changePicture") ? 1001 : 1002;
            round(true);
            QTest::mouseClick(page.button(button), Qt::LeftButton);
            QCOMPARE(boxes.texts().last(), kRefused);
            QCOMPARE(drawn(), stored); // the stored picture, drawn as before
            letGo();
            QCOMPARE(db.scalar("SELECT hex(Picture) FROM Products").toString(), storedHex);
            round(false);
            QTest::mouseClick(page.button(button), Qt::LeftButton);
            CProducts::SetFileChooser({});
            QCOMPARE(boxes.texts(), QStringList());
            QVERIFY(drawn() != stored);
            QCOMPARE(db.scalar("SELECT length(Picture) > 0 FROM Products").toBool(), button == 1001);
            return;
        }

        testsupport::ChartPage p;
        p.start();
        QCOMPARE(p.state.header.runId, QStringLiteral("1"));
        if (control == QLatin1String("showAll")) {
            QCheckBox *box = p->showAllBox();
            QVERIFY(!box->isChecked());
            QVERIFY(!p.state.channels.show[0]);
            round(true);
            boxes.seen = [box] { return ticked(box); };
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(boxes.texts().last(), kRefused);
            QCOMPARE(boxes.atBoxes.last(), "off");
            QVERIFY(!box->isChecked());
            QVERIFY(!p.state.channels.show[0]); // the legend as stored
            letGo();
            QCOMPARE(stored("Show"), "0");
            round(false);
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList());
            QVERIFY(box->isChecked());
            QVERIFY(p.state.channels.show[0]);
            QCOMPARE(stored("Show"), "-1");
            return;
        }

        // The popup of swatch 1, clicked as the operator does; the file is
        // held from the moment the popup is up until the page has done.
        const QRgb blue = qRgb(0, 0, 255); // preset 9
        bool held = true;
        p->dialogs().runColourPopup = [&](CMyColour &popup) {
            popup.show();
            QCheckBox *box = popup.showBox();
            QVERIFY(box->isChecked());
            round(held);
            if (control == QLatin1String("popupShow")) {
                QTest::mouseClick(box, Qt::LeftButton);
                QCOMPARE(box->isChecked(), held); // refused: shown again as stored
                popup.okButton()->click();
            } else {
                QTest::mouseClick(controlid::find(&popup, 1129), Qt::LeftButton);
            }
            QVERIFY(!popup.isVisible());
        };
        const QRgb red = qRgb(255, 0, 0);
        QCOMPARE(p.state.channels.channelColour[0], red);
        QTest::mouseClick(p->swatch(1), Qt::LeftButton);
        letGo();
        QVERIFY(boxes.texts().contains(kRefused));
        // The legend shows the channel as stored: shown, in its colour.
        QVERIFY(p.state.channels.show[0]);
        QCOMPARE(p.state.channels.channelColour[0], red);
        QCOMPARE(p->swatch(1)->BackColour().rgb(), red);
        QCOMPARE(stored("Show") + stored("ColourB"), "-10");

        held = false;
        QTest::mouseClick(p->swatch(1), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList());
        if (control == QLatin1String("popupShow")) {
            QVERIFY(!p.state.channels.show[0]);
            QCOMPARE(stored("Show"), "0");
        } else {
            QCOMPARE(p.state.channels.channelColour[0], blue);
            QCOMPARE(p->swatch(1)->BackColour().rgb(), blue);
            QCOMPARE(stored("ColourB"), "255");
        }
    }
};

QTEST_MAIN(TestSaveAtOnce)
#include "tst_saveatonce.moc"
