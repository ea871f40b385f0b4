#pragma once
// The database steps live now, kept in this one place (the user-interface
// thread only): the innermost hold of errors, the outermost save and whether
// its transaction began, the outermost read step and its hold. Each step
// writes its own entries as it begins and ends; db::tell finds there who
// keeps an error, and the entry points' checks (shell/db/SavePath.h) whether
// a read or a write may go on.

namespace db {

class HeldErrors;
class ReadStep;
class Save;

struct LiveSteps {
    HeldErrors *held = nullptr;     // the innermost live hold
    Save *save = nullptr;           // the outermost live save
    bool saveBegun = false;         // its transaction began: its writes may go on
    ReadStep *read = nullptr;       // the outermost live read step
    HeldErrors *readHeld = nullptr; // its hold
};

LiveSteps &liveSteps();

} // namespace db
