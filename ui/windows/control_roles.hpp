// The working controls of the two windows by role. Each constant holds the
// object name the design gives the control (Text7, Command1, ...), which the
// tables, the tests, the session scripts and screen readers' tools find it
// by; the name says what the control is for. The main window's constants
// are checked against its control table, kind and all, when it is built.
#pragma once

namespace ui::roles {

// The main window (Form1), in tab order. The scratch boxes for the usual
// profile entries:
inline constexpr const char *NameBox = "Text1";
inline constexpr const char *LocationBox = "Text2";
inline constexpr const char *HobbiesBox = "Text3";
inline constexpr const char *ComputersBox = "Text4";
inline constexpr const char *OccupationBox = "Text5";
inline constexpr const char *QuoteBox = "Text6";
// Select Code, Select Variable and Generate Code!:
inline constexpr const char *SelectCodeList = "Combo1";
inline constexpr const char *SelectVariableList = "Combo2";
inline constexpr const char *CodeBox = "Text7";
inline constexpr const char *GenerateCodeButton = "Command1";
inline constexpr const char *ClearCodeButton = "Command2";
// The web link:
inline constexpr const char *WebAddressBox = "Text8";
inline constexpr const char *WebCaptionBox = "Text9";
inline constexpr const char *MakeWebLinkButton = "Command3";
inline constexpr const char *WebLinkCodeBox = "Text10";
inline constexpr const char *ClearWebLinkCodeButton = "Command4";
// The IM link:
inline constexpr const char *ImScreenNameBox = "Text11";
inline constexpr const char *ImLinkCodeBox = "Text12";
inline constexpr const char *MakeImLinkButton = "Command5";
// The e-mail link:
inline constexpr const char *EmailScreenNameBox = "Text13";
inline constexpr const char *MakeEmailLinkButton = "Command6";
inline constexpr const char *EmailLinkCodeBox = "Text14";
// The bar:
inline constexpr const char *BarHeightBox = "Text15";
inline constexpr const char *BarWidthBox = "Text16";
inline constexpr const char *MakeBarButton = "Command7";
inline constexpr const char *BarCodeBox = "Text17";
// New Line, About and the ready-made symbols:
inline constexpr const char *NewLineBox = "Text18";
inline constexpr const char *AboutButton = "Command8";
inline constexpr const char *HeartBox = "Text19";
inline constexpr const char *SkullAndBonesBox = "Text20";
inline constexpr const char *LitBombBox = "Text21";
inline constexpr const char *SmileyFaceBox = "Text22";

// The About window (Form2).
inline constexpr const char *AboutCloseButton = "Command1";

} // namespace ui::roles
