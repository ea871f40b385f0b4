#pragma once
// The application object: owns the program's one database connection for
// the whole run, and runs start-up and shut-down.

#include <QString>

class Connection;

class CPyrotraceApp {
public:
    CPyrotraceApp();
    ~CPyrotraceApp();

    // Start-up; false when the program must end (the reason has been shown).
    bool InitInstance();
    // Shut-down; returns the exit code.
    int ExitInstance();

    // The shared connection; null before start-up and after shut-down.
    Connection *m_pConnection = nullptr;

    // The database file, relative to the working directory.
    static QString databaseFileName() { return QStringLiteral("datapro.mdb"); }
};

extern CPyrotraceApp theApp;
