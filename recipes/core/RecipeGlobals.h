#pragma once
// The values the recipe page and its new and rename dialogs hand each other.

#include <QString>

// The recipe the page selects when its list is filled again after the new
// and rename dialogs.
extern QString g_strRecipeToSelect;
// The names the rename dialog had and saved.
extern QString g_strOldRecipeName;
extern QString g_strNewRecipeName;
