#pragma once
// The values the oven page and its maker and model dialogs hand each other.

#include "catalogue/core/OvenRules.h"

#include <QString>

// The maker name the maker dialog last saved (a new maker or a new name).
extern QString g_strMakerName;
// The model the page shows; the model dialog sets it to the name entered
// once the zone count has passed its check.
extern QString g_strModelName;
// The zone lengths of the oven shown, zone 1 first, as stored; empty past
// the oven's zone rows. New zone rows take their lengths from here.
extern catalogue::ZoneTexts g_strZoneLength;
// Set when the maker dialog was cancelled, cleared when it saved.
extern bool g_bMakerDlgCancelled;
