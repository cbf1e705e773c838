// The process-wide table of user settings, addressed by numeric id. The id range fixes the kind of
// a setting: flags, colours, fonts (held as font text), integers and texts. The store knows nothing
// of files; the configuration fills it from the INI files and writes it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A colour: red in the lowest byte, green in the next, blue in the third; negative values are
// system colours.
using TColor = std::int32_t;

struct TFont;

// Id ranges of the five kinds.
inline constexpr int cvFirstFlag = 4000;
inline constexpr int cvLastFlag = 4023;
inline constexpr int cvFirstColour = 4024;
inline constexpr int cvLastColour = 4078;
inline constexpr int cvFirstFont = 4079;
inline constexpr int cvLastFont = 4094;
inline constexpr int cvFirstInteger = 4095;
inline constexpr int cvLastInteger = 4184;
inline constexpr int cvFirstText = 4185;
inline constexpr int cvLastText = 4293;

// Flags.
inline constexpr int cvStartupCustomised = 4004;
inline constexpr int cvExitPrompt = 4006;
inline constexpr int cvInvertBMDiagram = 4007;
inline constexpr int cvPrjMgrExpand = 4008;
inline constexpr int cvReloadLast = 4009;
inline constexpr int cvAltEuronormDesc = 4010;
inline constexpr int cvFullPath = 4011;
inline constexpr int cvShowNewPrjDlg = 4012;
inline constexpr int cvShowPrjMgrButtons = 4013;
inline constexpr int cvShowS235 = 4014;
inline constexpr int cvShowStartupDlg = 4015;
inline constexpr int cvToolbarCaptions = 4016;
inline constexpr int cvShowUpdateOption = 4017;
inline constexpr int cvMainMaximized = 4018;
inline constexpr int cvSummaryNotes = 4019;
inline constexpr int cvTabsUseTheme = 4020;
inline constexpr int cvAdvanceSections = 4022;
inline constexpr int cvWebSiteAccess = 4023;

// Colours. Output-window colours 21 to 39 are ids 4036 to 4054.
inline constexpr int cvColourBeamLoads = 4036;
inline constexpr int cvColourStlBeam = 4037;
inline constexpr int cvColourStlAnalysis = 4038;
inline constexpr int cvColourTimBeam = 4039;
inline constexpr int cvColourTimAnalysis = 4040;
inline constexpr int cvColourColumn = 4043;
inline constexpr int cvColourPost = 4044;
inline constexpr int cvColourText = 4046;
inline constexpr int cvColourOther = 4047;
inline constexpr int cvColourHint1 = 4052;
inline constexpr int cvColourHint2 = 4053;
inline constexpr int cvConnColour1 = 4055; // and the next 13
inline constexpr int cvFlashColour = 4069;
inline constexpr int cvFlashColourTo = 4070;
inline constexpr int cvTabColour0 = 4071;
inline constexpr int cvTabColour1 = 4072;
inline constexpr int cvTabColour2 = 4073;
inline constexpr int cvTabColour3 = 4074;

// Fonts.
inline constexpr int cvFontConnDwg = 4084;
inline constexpr int cvFontDialog = 4085;
inline constexpr int cvFontEditor = 4086;
inline constexpr int cvFontEmphasis = 4087;
inline constexpr int cvFontNormal = 4088;
inline constexpr int cvFontNote = 4089;
inline constexpr int cvFontPrjMgr = 4090;
inline constexpr int cvFontECRef = 4091;
inline constexpr int cvFontSection = 4092;
inline constexpr int cvFontSubhead = 4093;
inline constexpr int cvFontToolbar = 4094;

// Integers.
inline constexpr int cvAutoSave = 4095;
inline constexpr int cvBMSFDiagHeight = 4096;
inline constexpr int cvBMSFDiagLeft = 4097;
inline constexpr int cvBMSFDiagTop = 4098;
inline constexpr int cvBMSFDiagWidth = 4099;
inline constexpr int cvBeamEditHeight = 4100;
inline constexpr int cvBeamEditLeft = 4101;
inline constexpr int cvBeamEditTop = 4102;
inline constexpr int cvBeamEditSplit = 4103;
inline constexpr int cvColourPicker = 4114;
inline constexpr int cvConnDwgBorder = 4115;
inline constexpr int cvEditorHeight = 4120;
inline constexpr int cvEditorLeft = 4121;
inline constexpr int cvEditorTop = 4122;
inline constexpr int cvEditorWidth = 4123;
inline constexpr int cvHistoryLength = 4131;
inline constexpr int cvLibraryHeight = 4132;
inline constexpr int cvLibraryLeft = 4133;
inline constexpr int cvLibraryTop = 4134;
inline constexpr int cvLoadDiagHeight = 4135;
inline constexpr int cvLoadDiagLeft = 4136;
inline constexpr int cvLoadDiagTop = 4137;
inline constexpr int cvLoadDiagWidth = 4138;
inline constexpr int cvMainHeight = 4139;
inline constexpr int cvMainLeft = 4140;
inline constexpr int cvMainTop = 4141;
inline constexpr int cvMainWidth = 4142;
inline constexpr int cvPDFBlankLine = 4143;
inline constexpr int cvPDFLineSpacing = 4144;
inline constexpr int cvPostEditHeight = 4145;
inline constexpr int cvPostEditLeft = 4146;
inline constexpr int cvPostEditTop = 4147;
inline constexpr int cvPrjMgrDockWidth = 4150;
inline constexpr int cvPrjInfLeft = 4151;
inline constexpr int cvPrjInfTop = 4152;
inline constexpr int cvPrinterBlankLine = 4153;
inline constexpr int cvPrinterLineSpacing = 4154;
inline constexpr int cvBlankLine = 4155;
inline constexpr int cvLineSpacing = 4157;
inline constexpr int cvScriptEditorHeight = 4158;
inline constexpr int cvScriptEditorLeft = 4159;
inline constexpr int cvScriptEditorOutputHeight = 4160;
inline constexpr int cvScriptEditorLeftPanelWidth = 4161;
inline constexpr int cvScriptEditorTop = 4162;
inline constexpr int cvScriptEditorWidth = 4163;
inline constexpr int cvStanchionEditHeight = 4173;
inline constexpr int cvStanchionEditLeft = 4174;
inline constexpr int cvStanchionEditTop = 4175;
inline constexpr int cvStlChkHeight = 4176;
inline constexpr int cvStlChkLeft = 4177;
inline constexpr int cvStlChkTop = 4178;
inline constexpr int cvStlDataViewerHeight = 4179;
inline constexpr int cvStlDataViewerLeft = 4180;
inline constexpr int cvStlDataViewerTop = 4181;
inline constexpr int cvStlDataViewerWidth = 4182;
inline constexpr int cvTileCount = 4183;
inline constexpr int cvUserStatus = 4184;

// Texts.
inline constexpr int cvCopyAlloc1 = 4187;
inline constexpr int cvCopyAlloc2 = 4188;
inline constexpr int cvCopyAlloc3 = 4189;
inline constexpr int cvCopyAlloc4 = 4190;
inline constexpr int cvCopyAlloc5 = 4191;
inline constexpr int cvCopyAlloc6 = 4192;
inline constexpr int cvCopyAlloc7 = 4193;
inline constexpr int cvCopyAlloc8 = 4194;
inline constexpr int cvDefMasonry = 4227;
inline constexpr int cvLoadDesc0 = 4228; // and the next 39
inline constexpr int cvMultSectDesc = 4268;
inline constexpr int cvPDFDir = 4269;
inline constexpr int cvPrjDir = 4271;
inline constexpr int cvPrjExtn = 4272;
inline constexpr int cvProjectField1 = 4273;
inline constexpr int cvProjectField2 = 4274;
inline constexpr int cvProjectField3 = 4275;
inline constexpr int cvProjectField4 = 4276;
inline constexpr int cvSetupLog = 4279;
inline constexpr int cvTimDepths = 4282;
inline constexpr int cvTimWidths = 4283;
inline constexpr int cvTimPostDepths = 4284;
inline constexpr int cvTimPostWidths = 4285;
inline constexpr int cvSteelDataFile = 4286;
inline constexpr int cvSteelSecs = 4287;
inline constexpr int cvTextDir = 4288;
inline constexpr int cvTimberDataFile = 4290;
inline constexpr int cvWebSiteCaption = 4292;
inline constexpr int cvWebSite = 4293;

// Families of settings walked by index.
inline constexpr std::array<int, 4> ProjectFieldIds = {4273, 4274, 4275, 4276};
inline constexpr std::array<int, 40> LoadDescIds = {
    4228, 4229, 4230, 4231, 4232, 4233, 4234, 4235, 4236, 4237, 4238, 4239, 4240, 4241,
    4242, 4243, 4244, 4245, 4246, 4247, 4248, 4249, 4250, 4251, 4252, 4253, 4254, 4255,
    4256, 4257, 4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267};
inline constexpr std::array<int, 8> CopyAllocIds = {4187, 4188, 4189, 4190, 4191, 4192, 4193, 4194};
// Entry n - 21 is output-window colour n, for n from 21 to 39.
inline constexpr std::array<int, 19> ViewerColourIds = {4036, 4037, 4038, 4039, 4040, 4041, 4042,
                                                        4043, 4044, 4045, 4046, 4047, 4048, 4049,
                                                        4050, 4051, 4052, 4053, 4054};
inline constexpr std::array<int, 8> TabColourIds = {4071, 4072, 4073, 4074, 4075, 4076, 4077, 4078};
inline constexpr std::array<int, 14> ConnColourIds = {4055, 4056, 4057, 4058, 4059, 4060, 4061,
                                                      4062, 4063, 4064, 4065, 4066, 4067, 4068};

// Getters and setters per kind. Each raises std::out_of_range when the id lies outside its own
// kind's range; nothing is then read or stored.
bool SettingFlag(int Id);
void SetSettingFlag(int Id, bool Value);
TColor SettingColour(int Id);
void SetSettingColour(int Id, TColor Value);
std::string SettingFontText(int Id);
void SetSettingFontText(int Id, const std::string& FontText);
// Sets Font from the stored font text; a null Font is ignored, and the id is then not tested.
void ApplyFontSetting(int Id, TFont* Font);
// Stores the font text of Font.
void StoreFontSetting(int Id, const TFont& Font);
std::int32_t SettingInteger(int Id);
void SetSettingInteger(int Id, std::int32_t Value);
std::string SettingText(int Id);
// Storing into cvMultSectDesc also rebuilds the multiple-section prefixes, every time.
void SetSettingText(int Id, const std::string& Value);

// The prefix put before the name of NoOfSecs sections side by side: empty for one section,
// "2" + word + " " and "3" + word + " " for two and three, the word being cvMultSectDesc as last
// stored. std::out_of_range outside 1 to 3.
const std::string& MultSectPrefix(int NoOfSecs);

// Sets every setting back to its start value, the window positions from the screen size in
// pixels. The store starts so on first use with a screen of 1920 x 1080; the program calls this
// with the real screen before anything else touches the store, and tests call it to start clean.
void ResetSettingsToStart(int ScreenWidth, int ScreenHeight);
