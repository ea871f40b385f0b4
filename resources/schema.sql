-- Pyrotrace database: thirteen tables and three saved queries (views).
-- Names are exact, blanks and letter case included. Column order matters
-- only in RunData, where "Run Data" must stay the fifth column (index 4).
--
-- STRICT tables: a text that is not a number is refused in a number column
-- (number texts are converted). Keys never repeat (AUTOINCREMENT), so key
-- order is insertion order. Yes/no columns hold -1 or 0 and are never NULL.
-- No foreign keys: nothing cascades and nothing is blocked.
--
-- The program's own indexes (for speed only) are not written here: the
-- program adds them to every file that lacks them (shell/db/Schema.cpp).

PRAGMA foreign_keys = OFF;

CREATE TABLE "RunData" (
  "RunID"         INTEGER PRIMARY KEY AUTOINCREMENT,
  "Date"          TEXT,
  "LoggerSN"      TEXT,
  "Comment"       TEXT,
  "Run Data"      BLOB,            -- the fifth column; NULL until an import stores its samples
  "Location"      TEXT,
  "User Name"     TEXT,
  "ProductID"     INTEGER,
  "RecipeID"      INTEGER,
  "Sample Period" INTEGER,
  "TotalCounter"  TEXT,
  "ValidChannel"  TEXT,
  "TCLocation"    TEXT,
  "ChannelNum"    TEXT
) STRICT;

CREATE TABLE "Annotations" (
  "RunID"      INTEGER,
  "Type"       INTEGER,
  "Text"       TEXT,
  "Start_XPos" REAL,
  "Start_YPos" REAL,
  "End_XPos"   REAL,
  "End_YPos"   REAL
) STRICT;

CREATE TABLE "Products" (
  "ProductID"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "ProductName"   TEXT,
  "Sample Period" INTEGER,
  "LoggerTypeID"  INTEGER,
  "X Size"        INTEGER,
  "Y Size"        INTEGER,
  "ShowPic"       INTEGER NOT NULL DEFAULT 0,   -- yes/no
  "Picture"       ANY                           -- file bytes, or '' once removed
) STRICT;

CREATE TABLE "ProductLoggerSettings" (
  "ProductID"    INTEGER,
  "Name"         TEXT,
  "Enabled"      INTEGER NOT NULL DEFAULT 0,    -- yes/no
  "ColourR"      INTEGER,
  "ColourG"      INTEGER,
  "ColourB"      INTEGER,
  "Show"         INTEGER NOT NULL DEFAULT 0,    -- yes/no
  "ChannelLabel" TEXT,
  "XPos"         REAL,
  "YPos"         REAL
) STRICT;

CREATE TABLE "Recipe" (
  "RecipeID"            INTEGER PRIMARY KEY AUTOINCREMENT,
  "Recipe Name"         TEXT,
  "OvenID"              INTEGER,
  "PasteID"             INTEGER,
  "Beltspeed"           REAL,
  "AIR Or N2"           INTEGER,
  "TopAndBottomSame"    INTEGER NOT NULL DEFAULT 0,   -- yes/no
  "DeltaTMax"           REAL,
  "MaxPosSlope"         REAL,
  "MaxNegSlope"         REAL,
  "Soak Entry Temp"     REAL,
  "Soak Exit Temp"      REAL,
  "Soak Min Time"       REAL,
  "Soak Max Time"       REAL,
  "Dwell Time Min"      REAL,
  "Dwell Time Max"      REAL,
  "Topside Peak Max"    REAL,
  "Topside Peak Min"    REAL,
  "Topside At Wave Max" REAL,
  "Topside At Wave Min" REAL,
  "Parallelism Max"     REAL,
  "Parallelism Min"     REAL,
  "Beltspeed Min"       REAL,
  "Beltspeed Max"       REAL,
  "Beltspeed Datum"     REAL,
  "Preheat Data"        TEXT,
  "Wave Checker Type"   INTEGER
) STRICT;

CREATE TABLE "RecipeSettings" (
  "RecipeID"      INTEGER,
  "Zone"          INTEGER,
  "Top Heater"    INTEGER,
  "Bottom Heater" INTEGER
) STRICT;

CREATE TABLE "OvenManufacturers" (
  "ManufacturerID"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "ManufacturerName" TEXT
) STRICT;

CREATE TABLE "OvenModels" (
  "OvenID"         INTEGER PRIMARY KEY AUTOINCREMENT,
  "ManufacturerID" INTEGER,
  "Model"          TEXT,
  "Number Zones"   INTEGER,
  "Units"          INTEGER,
  "Type"           INTEGER,
  "Length Units"   INTEGER,
  "Setpoint Units" INTEGER
) STRICT;

CREATE TABLE "OvenZones" (
  "OvenID" INTEGER,
  "Number" INTEGER,
  "Length" INTEGER
) STRICT;

CREATE TABLE "SolderSuppliers" (
  "SolderSupplierID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "SupplierName"     TEXT
) STRICT;

CREATE TABLE "SolderPastes" (
  "PasteID"            INTEGER PRIMARY KEY AUTOINCREMENT,
  "SolderSupplierID"   INTEGER,
  "PasteName"          TEXT,
  "PasteTypeID"        INTEGER,
  "Liquidous Temp"     REAL,
  "Soak StartT"        REAL,
  "Soak EndT"          REAL,
  "Min Reflow Rate"    REAL,
  "Max Reflow Rate"    REAL,
  "Target Reflow Rate" REAL,
  "Min Soak Rate"      REAL,
  "Max Soak  Rate"     REAL,   -- two blanks
  "Target Soak Rate"   REAL,
  "Min Ramp Rate"      REAL,
  "Max Ramp Rate"      REAL,
  "Target Ramp Rate"   REAL,
  "Min Soak Time"      REAL,
  "Max Soak Time"      REAL,
  "Target Soak Time"   REAL,
  "Min TAL"            REAL,
  "Max TAL"            REAL,
  "Target TAL"         REAL,
  "Min Peak Temp"      REAL,
  "Max Peak Temp"      REAL,
  "Target Peak Temp"   REAL,
  "Min Cool Rate"      REAL,
  "Max Cool Rate"      REAL,
  "Target Cool Rate"   REAL
) STRICT;

CREATE TABLE "SystemSettings" (
  "Company Name"   TEXT,
  "Last RecipeID"  INTEGER,
  "Last ProductID" INTEGER
) STRICT;

CREATE TABLE "LoggerTypes" (
  "Name" TEXT
) STRICT;

-- One row per run, also when its product, recipe, oven or paste is gone
-- (outer joins; a missing name reads as the empty text).
CREATE VIEW "Data_Runs_Query" AS
SELECT r."RunID"                         AS "RunID",
       r."Date"                          AS "Date",
       COALESCE(p."ProductName", '')     AS "ProductName",
       COALESCE(c."Recipe Name", '')     AS "Recipe Name",
       r."RecipeID"                      AS "RecipeID",
       COALESCE(m."ManufacturerName", '') AS "ManufacturerName",
       COALESCE(o."Model", '')           AS "Model",
       COALESCE(s."SupplierName", '')    AS "SupplierName",
       COALESCE(sp."PasteName", '')      AS "PasteName",
       r."Comment"                       AS "Comment",
       r."Location"                      AS "Location",
       r."User Name"                     AS "User Name",
       r."LoggerSN"                      AS "LoggerSN"
FROM "RunData" r
LEFT JOIN "Products"          p  ON p."ProductID"        = r."ProductID"
LEFT JOIN "Recipe"            c  ON c."RecipeID"         = r."RecipeID"
LEFT JOIN "OvenModels"        o  ON o."OvenID"           = c."OvenID"
LEFT JOIN "OvenManufacturers" m  ON m."ManufacturerID"   = o."ManufacturerID"
LEFT JOIN "SolderPastes"      sp ON sp."PasteID"         = c."PasteID"
LEFT JOIN "SolderSuppliers"   s  ON s."SolderSupplierID" = sp."SolderSupplierID"
ORDER BY r."RunID";

CREATE VIEW "Available_Ovens_Query" AS
SELECT o."OvenID"         AS "OvenID",
       o."ManufacturerID" AS "ManufacturerID",
       o."Model"          AS "Model",
       o."Number Zones"   AS "Number Zones"
FROM "OvenModels" o
ORDER BY o."OvenID";

CREATE VIEW "Solder_Pastes_Query" AS
SELECT sp."PasteID"                   AS "PasteID",
       sp."SolderSupplierID"          AS "SolderSupplierID",
       COALESCE(s."SupplierName", '') AS "SupplierName",
       sp."PasteName"                 AS "PasteName"
FROM "SolderPastes" sp
LEFT JOIN "SolderSuppliers" s ON s."SolderSupplierID" = sp."SolderSupplierID"
ORDER BY sp."PasteID";
