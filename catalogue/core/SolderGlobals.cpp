/*
 * Defines the shared supplier name and dialog-cancel flag, starting empty and false.
 */
#include "catalogue/core/SolderGlobals.h"

QString g_strSupplierName;
bool g_bSupplierDlgCancelled = false;
