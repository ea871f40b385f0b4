/*
 * Definitions of the oven globals, with their starting values.
 */
#include "catalogue/core/OvenGlobals.h"

QString g_strMakerName;
QString g_strModelName;
catalogue::ZoneTexts g_strZoneLength;
bool g_bMakerDlgCancelled = false;
