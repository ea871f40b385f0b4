#pragma once
// The values the solder page and its supplier dialog hand each other.

#include <QString>

// The name saved by the last supplier dialog run that ended with "保存".
extern QString g_strSupplierName;
// Cleared when an add run of the supplier dialog opens and when a save
// succeeds; set on cancel.
extern bool g_bSupplierDlgCancelled;
