#pragma once
// The reads of one operator step, told once (see ReadStep).

#include "shell/db/Block.h"

#include <QString>

#include <optional>

class QObject;

namespace db {

// The reads of one step the operator took on a page (the page opened, a
// list filled or scrolled, a choice made, a run opened, the reads before a
// delete): their database errors are held, and when the step ends the first
// one is told once, as refusedReadText with the step's words of what was
// not done (notReadText() unless given: a delete's first read says
// notDeletedText()), unless `told` says that the page's last failed read was
// told and no step has read without error since; `told` (the page's own
// flag) is kept up to date. A step without a flag tells its refusal every
// time. Once another program's lock has refused a read of the step, its
// later reads do not wait for the file again. A step begun within a live one
// is part of it: its words are the outer step's, its flag (unless it is the
// outer step's own) is set to whether the outer step has failed so far, and a flag that says its page told the
// last refusal keeps the outer step from telling it again. Every dialog's
// opening (BaseDialog::OnInitDialog) runs as one step, and every read of the
// file runs in one or in a save (db::requireRead, shell/db/SavePath.h).
class ReadStep {
public:
    ReadStep(QObject *parent, bool &told, const QString &notDone = QString());
    explicit ReadStep(QObject *parent, const QString &notDone = QString());
    ~ReadStep();
    ReadStep(const ReadStep &) = delete;
    ReadStep &operator=(const ReadStep &) = delete;

    // A read of the step (of the live step this one is part of) was refused.
    bool failed() const;
    // Reads the file's schema as the step's first read: false (the refusal
    // held by the step) when the database refuses to be read, so that a
    // page changes nothing for a step that could not read.
    bool readable() const;

private:
    friend void tell(QObject *parent, const DbError &error);
    void stopWaiting();
    QObject *m_parent = nullptr;
    bool m_ownFlag = false;
    bool *m_told = nullptr;
    QString m_notDone;
    ReadStep *m_outer = nullptr;
    bool m_flagTold = false;            // outermost only: a step within it had told its refusal
    std::optional<HeldErrors> m_errors; // outermost only
    int m_busyTimeout = -1;             // the connection's, while the step does not wait
};

} // namespace db
