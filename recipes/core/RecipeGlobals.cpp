/*
 * Holds storage for the recipe page's shared names, each starting empty.
 */
#include "recipes/core/RecipeGlobals.h"

QString g_strRecipeToSelect;
QString g_strOldRecipeName;
QString g_strNewRecipeName;
