// Identifiers of the program's resources and of the controls in its dialog
// templates; shared by the resource script and the code.
#pragma once

// Dialog templates.
#define IDD_MAIN 102
#define IDD_ABOUT 130
#define IDD_DEDICATION 131

// Icon and bitmaps.
#define IDI_TORVASEL 128
#define IDB_LOGO 156
#define IDB_PHOTO 158

// Main window.
#define IDC_SEARCH_BOX 1000
#define IDC_HEADWORDS 1001
#define IDC_ROOT_FIELD 1002
#define IDC_ENGLISH_FIELD 1003
#define IDC_KOREAN_FIELD 1004
#define IDC_ABOUT 1005
#define IDC_ROMANIZE 1006
#define IDC_SEARCH 1008
#define IDC_MODE_BOX 1011

// About box.
#define IDC_ABOUT_LOGO 1003
#define IDC_ABOUT_CONTRIBUTORS 1009
#define IDC_ABOUT_PROGRAM 1010

// Dedication box.
#define IDC_DEDICATION_PHOTO 1005
// The dedication text, given a font with Hangul.
#define IDC_DEDICATION_TEXT 1012
