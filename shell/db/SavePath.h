#pragma once
// Every write the program makes to the file (a recordset's add, update or
// delete, a writing statement) runs inside a live db::Save
// (shell/db/DbOperation.h) whose transaction began, where a refusal is undone
// whole and told once. A save that could not begin is no place to write.
// The write entry points call requireSave first. A write outside a save is a
// fault of the program, as is a question asked inside one (its answer would
// keep the write lock held while the operator reads it).
//
// A fault stops the program with a message naming it when the environment's
// PYRO_WRITE_OUTSIDE_SAVE is "abort" (every test runs so). Otherwise it is
// logged and the program goes on as asked: the write is made (what the
// operator asked for is stored, in autocommit), the question is asked.

#include <QString>

namespace db {

// Reports a write outside a live save: `write` ("Update"), on `table`. (A
// writing db::Statement reports its SQL.)
void requireSave(const char *write, const QString &table);

// Reports a fault of the save path, as above.
void savePathFault(const QString &what);

// The same guard for the database's own error texts: every box that shows
// one says first, in the program's words, what could not be done and why
// (the wording functions of shell/db/DbOperation.h). Every error text the
// database layer makes is noted (db::DbError notes its own), and so is every
// text those functions compose; in the abort mode a box whose text holds a
// noted error text and is not one of the composed texts stops the program,
// naming it. The last few hundred of each are kept.
void noteDatabaseText(const QString &text);
// Returns `text`, noted as composed by a wording function.
QString noteWordedText(const QString &text);

// Whether a save is live with its transaction begun; set by the outermost
// db::Save only.
bool saveIsLive();
void setSaveLive(bool live);

} // namespace db
