#pragma once
// The save path: every save the database may refuse runs as one
// transaction (Transaction, Save), and so do the blocks of rows that belong
// together and of deletes (atomicBlock, deleteBlock).

#include "shell/db/Block.h"

#include <QString>

#include <memory>
#include <optional>

class Connection;
class QObject;

namespace msg {
class HeldBoxes;
}

namespace db {

// A block whose writes are kept only all together, run as a db::Save (or
// as a part of the live one): committed when it ends without error, rolled
// back on an error or on the empty test. A refusal is told once, as the
// save's (refusedSaveText by its cause). When the write lock cannot be had
// (another process keeps the file locked past the busy time-out) no step
// runs.
Outcome atomicBlock(QObject *parent, const std::function<void()> &steps, Connection *connection = nullptr);
// The same for a delete: its refusal says that nothing was deleted
// (notDeletedText() in the place of "没有保存。").
Outcome deleteBlock(QObject *parent, const std::function<void()> &steps, Connection *connection = nullptr);

// A transaction scope on a connection (the default connection when none is given).
// Scopes nest: an inner scope commits into the outer one. Whatever is not
// committed when the scope ends is rolled back. The outermost scope holds
// the write lock from its start (it waits for another writer up to the busy
// time-out), and however it ends the connection is back in autocommit.
class Transaction;

// True when `tx` began; otherwise shows why (to `parent`) and returns
// false, and the caller writes nothing: its steps would not be undone.
bool began(const Transaction &tx, QObject *parent = nullptr);

class Transaction {
public:
    explicit Transaction(Connection *connection = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Keeps the writes; throws DbError when they cannot be kept (they are
    // rolled back then) or when the scope could not begin.
    void Commit();
    // Undoes the writes made since the scope began; harmless when done.
    void Rollback();
    bool IsActive() const { return m_active; }
    // That failure as the error the database gave.
    DbError beginFailure() const;

private:
    Connection *m_connection = nullptr;
    bool m_outermost = false;
    QString m_savepoint; // inner scopes only
    QString m_beginError;
    int m_beginCode = 0;
    bool m_active = false;
};

// The one path of a save the database may refuse: its key lookups and its
// writes, of one row or of many, run as one transaction.
//   - Its start takes the write lock (BEGIN IMMEDIATE): while another
//     program holds the file it waits for it once, up to the busy time-out,
//     with the wait cursor shown. When the lock cannot be had, ok() is false
//     and the caller runs none of its steps. Holding the lock, no step
//     after waits for another program.
//   - The database errors of its steps are held while it lives (as by
//     HeldErrors): an error still ends its block, and is not shown then.
//   - finish() keeps the writes when no error was held (the commit waits
//     once more, for a reader, up to the busy time-out). Otherwise, and when
//     the commit fails, it undoes every write, shows one box,
//     refusedSaveText of the first error (the sentence of its cause, then
//     the database's text), and returns false: the dialog stays open with
//     what was typed, and a later save writes it all.
//   - A save that ends without finish() (a rule refused what was typed) is
//     undone; a held error is told then, else nothing is.
//   - The boxes its steps show (a rule's refusal, the empty test) are held
//     while it lives and shown, in their order, once it has ended and let
//     the lock go, before its own refusal: no other program waits on the
//     file while the operator reads one. A question (a box with a choice)
//     cannot wait for its answer: it is asked before the save begins. One
//     asked inside a live save is a fault of the program, which stops the
//     program as a write outside a save does (PYRO_WRITE_OUTSIDE_SAVE), and
//     else is logged and asked at once.
// A save begun while another lives is part of that one: it neither begins
// nor ends the transaction, and its errors are the outer save's to tell.
//
//   db::Save save(this);
//   if (!save.ok())
//       return save.finish(); // false: the refusal told
//   ... lookups, rule checks (return false to refuse), writes ...
//   return save.finish();
class Save {
public:
    explicit Save(QObject *parent, Connection *connection = nullptr);
    ~Save();
    Save(const Save &) = delete;
    Save &operator=(const Save &) = delete;

    // The lock is held and no step has failed yet.
    bool ok() const;
    // True when the writes landed; false when they were undone (told).
    bool finish();
    // What the refusal says was not saved, after the cause's sentence
    // ("没有保存。" unless set); a save within another tells the outer one's.
    void setNotSavedText(const QString &text);

private:
    // Commits (when `keep` and nothing failed) or undoes, then tells a refusal.
    void end(bool keep);
    QObject *m_parent = nullptr;
    Save *m_outer = nullptr;
    std::unique_ptr<msg::HeldBoxes> m_boxes;  // outermost only
    std::optional<HeldErrors> m_errors;       // outermost only
    std::optional<Transaction> m_transaction; // outermost only
    bool m_finished = false;
    bool m_landed = false;
    QString m_notSaved;
};

} // namespace db
