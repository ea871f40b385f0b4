/*
 * Holds storage for the shared product-page strings, each starting empty.
 */
#include "recipes/core/ProductGlobals.h"

QString g_strNewProduct;
QString g_strColourR[16];
QString g_strColourG[16];
QString g_strColourB[16];
QString g_strProductName;
QString g_strProductID;
