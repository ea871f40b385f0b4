#pragma once
// The values the products page and its details dialog hand each other.

#include <QString>

// "Yes" while the details dialog adds a product, "No" when it edits one.
extern QString g_strNewProduct;
// Decimal red, green and blue of each probe row's colour in the details dialog.
extern QString g_strColourR[16];
extern QString g_strColourG[16];
extern QString g_strColourB[16];
// The product the products page has current: its name and its ProductID.
extern QString g_strProductName;
extern QString g_strProductID;
