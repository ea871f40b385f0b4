#pragma once
// Command and control ids of the hub and the main menu: the page table,
// the print commands and the main menu use these names.
namespace cmd {
enum : int {
    ProfileViewer = 1000,
    Recipes = 1001,
    Ovens = 1002,
    Spc = 1003,
    DataImport = 1004,
    Products = 1005,
    LoggerCheck = 1006,
    SolderPastes = 1007,
    TopBanner = 1214,
    BottomBanner = 1215,
    Group = 1216,

    SamplingPlan = 32782,
    CompanyName = 32783,
    Language3 = 32784,
    ErrorLog = 32785,
    Language1 = 32786,
    Language2 = 32787,
    Calibration = 32793,
    RealTimeMonitor = 32794,

    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    AppAbout = 57664,
    AppExit = 57665,
};
} // namespace cmd
