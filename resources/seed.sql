-- Starter rows: every table but Annotations holds at least one coherent row
-- (the adding pages copy nothing, but the viewer needs a run with samples).

INSERT INTO "LoggerTypes" ("Name") VALUES
  ('Quelmar K4'), ('Quelmar K6'), ('Quelmar K8'),
  ('Quelmar K10'), ('Quelmar K12'), ('Quelmar K14');

INSERT INTO "SystemSettings" ("Company Name", "Last RecipeID", "Last ProductID")
VALUES ('', 1, 1);

INSERT INTO "OvenManufacturers" ("ManufacturerName") VALUES ('Maker');

INSERT INTO "OvenModels" ("ManufacturerID", "Model", "Number Zones",
                          "Units", "Type", "Length Units", "Setpoint Units")
VALUES (1, 'Model', 4, 0, 0, 0, 0);

INSERT INTO "OvenZones" ("OvenID", "Number", "Length") VALUES
  (1, 1, 50), (1, 2, 50), (1, 3, 50), (1, 4, 50);

INSERT INTO "SolderSuppliers" ("SupplierName") VALUES ('Supplier');

-- The default process window a new supplier's paste gets.
INSERT INTO "SolderPastes" ("SolderSupplierID", "PasteName", "PasteTypeID",
  "Liquidous Temp", "Soak StartT", "Soak EndT",
  "Min Reflow Rate", "Max Reflow Rate", "Target Reflow Rate",
  "Min Soak Rate", "Max Soak  Rate", "Target Soak Rate",
  "Min Ramp Rate", "Max Ramp Rate", "Target Ramp Rate",
  "Min Soak Time", "Max Soak Time", "Target Soak Time",
  "Min TAL", "Max TAL", "Target TAL",
  "Min Peak Temp", "Max Peak Temp", "Target Peak Temp",
  "Min Cool Rate", "Max Cool Rate", "Target Cool Rate")
VALUES (1, 'Supplier-New', 4,
  225.0, 40.0, 120.0,
  90.0, 120.0, 110.0,
  10.0, 234.0, 200.0,
  0.3, 3.0, 0.8,
  1.0, 3.0, 2.0,
  2.0, 6.0, 5.0,
  245.0, 255.0, 250.0,
  -3.0, 3.0, 0.5);

INSERT INTO "Recipe" ("Recipe Name", "OvenID", "PasteID", "Beltspeed",
  "AIR Or N2", "TopAndBottomSame",
  "DeltaTMax", "MaxPosSlope", "MaxNegSlope", "Soak Entry Temp", "Soak Exit Temp",
  "Soak Min Time", "Soak Max Time", "Dwell Time Min", "Dwell Time Max",
  "Topside Peak Max", "Topside Peak Min", "Topside At Wave Max", "Topside At Wave Min",
  "Parallelism Max", "Parallelism Min", "Beltspeed Min", "Beltspeed Max", "Beltspeed Datum",
  "Preheat Data", "Wave Checker Type")
VALUES ('RECIPE', 1, 1, 120.0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  '', 0);

INSERT INTO "RecipeSettings" ("RecipeID", "Zone", "Top Heater", "Bottom Heater") VALUES
  (1, 1, 100, 100), (1, 2, 110, 110), (1, 3, 120, 120), (1, 4, 130, 130);

-- A six-channel logger product without a picture.
INSERT INTO "Products" ("ProductName", "Sample Period", "LoggerTypeID",
                        "X Size", "Y Size", "ShowPic", "Picture")
VALUES ('Product', 1000, 2, 200, 150, 0, '');

INSERT INTO "ProductLoggerSettings" ("ProductID", "Name", "Enabled",
  "ColourR", "ColourG", "ColourB", "Show", "ChannelLabel", "XPos", "YPos") VALUES
  (1, 'Channel 1', -1, 255,   0,   0, -1, '', 10.0, 10.0),
  (1, 'Channel 2', -1,   0, 160,   0, -1, '', 20.0, 10.0),
  (1, 'Channel 3', -1,   0,   0, 255, -1, '', 30.0, 10.0),
  (1, 'Channel 4', -1, 255, 128,   0, -1, '', 40.0, 10.0),
  (1, 'Channel 5', -1, 128,   0, 255, -1, '', 50.0, 10.0),
  (1, 'Channel 6', -1,   0, 128, 128, -1, '', 60.0, 10.0);

-- One run of one recorded input: 200 samples of 25.0 degrees ("00250" each)
-- and the terminating zero, 1001 bytes. The zero goes inside the cast:
-- a text concatenated to a blob is a text again, which STRICT refuses.
INSERT INTO "RunData" ("Date", "LoggerSN", "Comment", "Location", "User Name",
  "ProductID", "RecipeID", "Sample Period", "TotalCounter", "ValidChannel",
  "TCLocation", "ChannelNum", "Run Data")
VALUES ('2012-07-23 09:05:30', '0', '0', '0', '0', 1, 1, 1000, '200', '1',
  'a1000000000000000a', '6',
  CAST(replace(hex(zeroblob(200)), '00', '00250') || char(0) AS BLOB));
