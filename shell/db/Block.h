#pragma once
// How a page runs its database steps: in blocks (the opening, then the
// work), each of which ends at its first database error, told to the page
// (db::tell) as a message box that says what was not done and why, then the
// error's text, after which the operation goes on with its next block. The
// empty test ends the whole operation. A live read step (shell/db/ReadStep.h)
// or save (shell/db/Save.h) holds the errors of its blocks and tells the
// first once. Pages run their reads through the scan helpers
// (shell/db/Scan.h), which run the opening and the working block so:
//
//   const db::ScanResult r = db::firstMatch(
//       "Products", "ProductName", name, [&](db::Recordset &row) { ... }, this);
//   if (r.stopped() || r.failed())
//       return; // told: an empty table, or the read refused

#include <QString>

#include <functional>

class QObject;

namespace db {

class DbError;
class Recordset;

enum class Outcome {
    Done,    // every step of the block ran
    Failed,  // a database error ended the block (shown unless silent)
    Stopped, // the empty test ended the operation: the caller returns
};

enum class Report { Shown, Silent };

// Thrown by stopIfEmpty; block() turns it into Outcome::Stopped.
struct EmptyStop {};

// The empty test, right after Open: when the table or query holds no row
// (Recordset::IsSourceEmpty), shows emptyTableText() and ends the operation
// (use it inside a block).
void stopIfEmpty(Recordset &rs, QObject *parent = nullptr);

// Runs one block of database steps. A database error ends the block and
// is shown in a message box (not when `report` is Silent, as for the
// product-picture reads).
Outcome block(QObject *parent, const std::function<void()> &steps, Report report = Report::Shown);

// A save made of several operations (key lookups, then the write) holds
// their database errors while one of these is alive: an error still ends
// its block (and a transaction that cannot begin still runs no step), but
// it is not shown; the first one's text is kept, so that the save stops and
// tells the refusal once, in its own words. Empty-table messages are shown
// as usual. The innermost of nested holds takes the errors.
class HeldErrors {
public:
    HeldErrors();
    ~HeldErrors();
    HeldErrors(const HeldErrors &) = delete;
    HeldErrors &operator=(const HeldErrors &) = delete;

    bool any() const { return m_any; }
    // When an error was held: shows refusedSaveText of the first one to
    // `parent` (with `notSaved` in the place of "没有保存。" when given) and
    // returns true (the save stops); false otherwise.
    bool tellRefusal(QObject *parent, const QString &notSaved = QString()) const;

private:
    friend void tell(QObject *parent, const DbError &error);
    friend class Save;
    friend class ReadStep;
    HeldErrors *m_outer = nullptr;
    bool m_any = false;
    QString m_first;
    int m_code = 0;
};

// A database error: kept by the live HeldErrors, else shown at once as a
// refused read (refusedReadText): outside a save nothing is written.
void tell(QObject *parent, const DbError &error);

} // namespace db
