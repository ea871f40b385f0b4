// The report's texts from Data_Runs_Query and the company name of
// SystemSettings, on a test database.

#include "report/core/ReportTexts.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"

#include <QtTest>

using namespace report;

namespace {

// Runs 12 and 120 with their own texts; 121 with a NULL comment.
bool addRuns(const testsupport::DatabaseFixture &db)
{
    // RunIDs 12 and 120 share a prefix, so a lookup that matched part of the key would mix them
    // up; run 121 has NULL Comment and Location.
    return db.exec(QStringLiteral(
        "INSERT INTO RunData (RunID, Date, Comment, Location, \"User Name\", ProductID, RecipeID) VALUES "
        "(120, 'D120', 'C120', 'L120', 'U120', 1, 1), (12, 'D12', '波峰A', 'L12', 'U12', 1, 1), "
        "(121, 'D121', NULL, NULL, 'U121', 1, 1)"));
}

} // namespace

class TestReportTexts : public QObject {
    Q_OBJECT

private slots:
    void runTextsByWholeIdentifier()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addRuns(db));
        msg::Recorder rec;
        ReportTexts t;
        // Product, recipe, oven maker and supplier come from the fixture's starter rows that
        // ProductID 1 and RecipeID 1 point at.
        QVERIFY(LoadRunInfo(t, QStringLiteral("12")));
        QCOMPARE(t.m_strDate, QStringLiteral("D12"));
        QCOMPARE(t.m_strComment, QStringLiteral("波峰A"));
        QCOMPARE(t.m_strLocation, QStringLiteral("L12"));
        QCOMPARE(t.m_strUserName, QStringLiteral("U12"));
        QCOMPARE(t.m_strProduct, QStringLiteral("Product"));
        QCOMPARE(t.m_strRecipeName, QStringLiteral("RECIPE"));
        QCOMPARE(t.m_strOvenMaker, QStringLiteral("Maker"));
        QCOMPARE(t.m_strSupplier, QStringLiteral("Supplier"));
        // Key "120" gets its own row, not the row of 12.
        QVERIFY(LoadRunInfo(t, QStringLiteral("120")));
        QCOMPARE(t.m_strDate, QStringLiteral("D120"));
        QVERIFY(rec.boxes.isEmpty());
    }

    // A quality record never carries the texts of the run reported before.
    void textsClearedBeforeEachLookup()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addRuns(db));
        msg::Recorder rec;
        ReportTexts t;
        QVERIFY(LoadRunInfo(t, QStringLiteral("12")));
        // NULL columns print empty.
        QVERIFY(LoadRunInfo(t, QStringLiteral("121")));
        QCOMPARE(t.m_strComment, QString());
        QCOMPARE(t.m_strLocation, QString());
        QCOMPARE(t.m_strUserName, QStringLiteral("U121"));
        // No row (no run open, or a run deleted since): every text empty.
        QVERIFY(LoadRunInfo(t, QStringLiteral("12")));
        // An empty key finds no row, so the call returns false and clears the date loaded for run
        // 12.
        QVERIFY(!LoadRunInfo(t, QString()));
        QCOMPARE(t.m_strDate, QString());
        // Only the key's own text names the run.
        QVERIFY(LoadRunInfo(t, QStringLiteral("12")));
        // Each of these keys would equal 12 after trimming, a leading zero, a sign or a float
        // conversion; each must fail and leave the texts empty.
        for (const char *other : {"012", "12 ", "+12", "12.0", "abc"})
            QVERIFY2(!LoadRunInfo(t, QString::fromLatin1(other)) && t.m_strDate.isEmpty(), other);
        // Clearing covers every text, the joined product name too.
        QCOMPARE(t.m_strProduct, QString());
        QVERIFY(rec.boxes.isEmpty());
    }

    void emptyQueryShowsOneMessage()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && db.exec(QStringLiteral("DELETE FROM RunData")));
        msg::Recorder rec;
        ReportTexts t;
        // A stale value is set first to show that an empty table still clears the texts.
        t.m_strDate = QStringLiteral("old");
        QVERIFY(!LoadRunInfo(t, QStringLiteral("1")));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("表内数据为空")});
        QCOMPARE(t.m_strDate, QString());
    }

    void companyNameOfTheFirstRow()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        // The fixture's settings row gets the name, then a second row is added after it, by rowid
        // order.
        QVERIFY(db.exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = 'ACME'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SystemSettings (\"Company Name\") VALUES ('Second')")));
        msg::Recorder rec;
        ReportTexts t;
        LoadCompanyName(t);
        QCOMPARE(t.m_strCompany, QStringLiteral("ACME"));
        bool found = false;
        // The null first argument is passed as it stands; found reports that a settings row was
        // read.
        QCOMPARE(readCompanyName(nullptr, &found), QStringLiteral("ACME"));
        QVERIFY(found);

        // Saved as typed, an empty text too, into the first row only.
        QCOMPARE(saveCompanyName(QString(), nullptr), db::Outcome::Done);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Company Name\" FROM SystemSettings ORDER BY rowid LIMIT 1")),
                 QVariant(QString()));
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Company Name\" FROM SystemSettings ORDER BY rowid DESC LIMIT 1")),
                 QVariant(QStringLiteral("Second")));
        LoadCompanyName(t);
        QCOMPARE(t.m_strCompany, QString());

        // A NULL name reads empty, not the name read before.
        QCOMPARE(saveCompanyName(QStringLiteral("X"), nullptr), db::Outcome::Done);
        LoadCompanyName(t);
        QVERIFY(db.exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = NULL")));
        LoadCompanyName(t);
        QCOMPARE(t.m_strCompany, QString());
        QVERIFY(rec.boxes.isEmpty());
    }

    void emptySettingsTable()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && db.exec(QStringLiteral("DELETE FROM SystemSettings")));
        msg::Recorder rec;
        ReportTexts t;
        LoadCompanyName(t);
        bool found = true;
        QCOMPARE(readCompanyName(nullptr, &found), QString());
        QVERIFY(!found);
        QCOMPARE(saveCompanyName(QStringLiteral("ACME"), nullptr), db::Outcome::Stopped);
        // Each of the three calls on the empty table shows the empty-table message once, and the
        // save stops without inserting a row.
        QCOMPARE(rec.texts(), QStringList(3, QStringLiteral("表内数据为空")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReportTexts)
#include "tst_reporttexts.moc"
