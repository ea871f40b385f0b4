#pragma once
// Every write the program makes to the file (a recordset's add, update or
// delete, a writing statement) runs inside a live db::Save
// (shell/db/Save.h) whose transaction began, where a refusal is undone
// whole and told once. A save that could not begin is no place to write.
// The write entry points call requireSave first. A write outside a save is a
// fault of the program, as is a question asked inside one (its answer would
// keep the write lock held while the operator reads it).
//
// Every read of the file the program makes (a recordset opened or moved, a
// row read, a reading statement run) runs inside a live db::ReadStep or a
// live save, where a refusal is told once and the step's later reads do not
// wait for the file again. The read entry points call requireRead first; a
// read outside both is a fault of the program too. The reads that are no
// operator's step make none: the connection's opening and its schema steps
// at start-up (Connection::Open, db::addIndexes, db::addOwnQueries) and the
// steps' own checks of the file (ReadStep::readable) go straight to the
// driver, and a fixture's rows are arranged with its own SQL.
//
// A fault stops the program with a message naming it when the environment's
// PYRO_WRITE_OUTSIDE_SAVE is "abort" (every test runs so), a read outside a
// step when PYRO_READ_OUTSIDE_STEP is "abort" (every test that runs the
// program's pages; the tests of a core library, which call its functions on
// their own, outside any operator's step, run with "off": neither stopped
// nor logged). Otherwise it is logged and the program
// goes on as asked: the write is made (what the operator asked for is
// stored, in autocommit), the question is asked, the read is made (its
// refusal told at once).

#include <QString>

namespace db {

// Reports a write outside a live save: `write` ("Update"), on `table`. (A
// writing db::Statement reports its SQL.)
void requireSave(const char *write, const QString &table);

// Reports a read outside a live read step or save, as above: `read`
// ("Open"), of `source` (a table or a saved query).
void requireRead(const char *read, const QString &source);
// The same for a reading statement's step ("Step"), checked at every row:
// its `sql` becomes text only when the read is reported.
void requireRead(const char *read, const char *sql);

// Reports a fault of the save path, as above.
void savePathFault(const QString &what);

// The same guard for the database's own error texts: every box that shows
// one says first, in the program's words, what could not be done and why
// (the wording functions of shell/db/Wording.h). Every error text the
// database layer makes is noted (db::DbError notes its own), and so is every
// text those functions compose; in the abort mode a box whose text holds a
// noted error text and is not one of the composed texts stops the program,
// naming it. The last few hundred of each are kept.
void noteDatabaseText(const QString &text);
// Returns `text`, noted as composed by a wording function.
QString noteWordedText(const QString &text);

} // namespace db
