#include "app/win/main_window.h"

#include <cstdlib>

#include "app/core/dictionary_store.h"
#include "app/core/romanize.h"
#include "app/core/text.h"
#include "app/core/word_family.h"
#include "app/win/about_box.h"
#include "app/win/app_state.h"
#include "app/win/dialog_guard.h"
#include "app/win/korean_font.h"
#include "app/win/resource.h"

namespace {

enum SearchMode { kModeIndonesian, kModeKorean, kModeEnglish, kModeRoot };

const char* const kModeLabels[] = {"Indonesian", "Korean", "English", "Kata Dasar"};

// Search text and selected headword: 99 bytes and the terminator.
constexpr int kWordSize = 100;
// A Korean gloss in the ANSI code page: 1998 bytes and two terminators.
constexpr int kGlossSize = 2000;

const COLORREF kFieldWhite = RGB(255, 255, 255);

// Hangul in the dialog's 8-point font blurs: the gloss field's font is larger.
constexpr int kGlossFontPoints = 11;

const char kNothingFoundText[] =
    "Masukan hasilnya adalah tidak ada atau tidak benar!\nSetelah memeriksa lagi, silakan masukan";
const char kNothingFoundCaption[] = "Tidak benar!";
const char kKoreanModeHelp[] =
    " \r\n\r\nJika Anda mencari menggunakan Hangul, menggunakan kata-kata yang tepat untuk mencari hasil yang tepat "
    "dapat diperoleh. \r\n\r\nFungsi pencarian Hangul adalah, Bahasa Indonesia diambil dari database yang berisi "
    "kata-kata Anda untuk menemukan fitur terkait bahasa Indonesia.\r\nKadang-kadang hasilnya mungkin tidak "
    "cocok.\r\n\r\nSetelah mencari daftar kata, dengan mengklik langsung pada bahasa Indonesia Pastikan apa kata "
    "yang tepat dan harus digunakan.";
const char kWordModeHelp[] =
    "\r\n\r\nSilakan masukkan kata yang benar.\r\n\r\nSetelah menggunakan pencarian ini,\r\nFungsi pencarian bahasa "
    "Indonesia dan bila mungkin ada sedikit keterlambatan.";
const char kRomanizedCaption[] = "Romanized";
const char kOutOfMemoryText[] = "Memori tidak cukup untuk menampilkan teks ini.";

// Shared by every call of MainDlgProc, nested ones included; everything
// else a call needs lives in that call's own storage.
struct MainWindow {
    HWND pWindow;
    HWND pSearchBox;
    HWND pList;
    HWND pRootField;
    HWND pEnglishField;
    HWND pKoreanField;
    HWND pModeBox;
    char* szKorean;  // the Korean gloss on display, CR LF line breaks; null while empty
    HBRUSH pWhiteBrush;
    HFONT pGlossFont;   // the gloss field's font, made once per window
    HFONT pSearchFont;  // the search box's, which holds Hangul in the Korean mode
};
MainWindow window;

const char* koreanGloss() { return window.szKorean != nullptr ? window.szKorean : ""; }

void replaceKoreanGloss(char* szGloss) {
    std::free(window.szKorean);
    window.szKorean = szGloss;
}

void releaseWhiteBrush() {
    if (window.pWhiteBrush == nullptr) return;
    DeleteObject(window.pWhiteBrush);
    window.pWhiteBrush = nullptr;
}

void useKoreanFonts() {
    window.pGlossFont = createKoreanFontOfPoints(window.pKoreanField, kGlossFontPoints);
    setControlFont(window.pKoreanField, window.pGlossFont);
    window.pSearchFont = createKoreanFontLike(window.pSearchBox);
    setControlFont(window.pSearchBox, window.pSearchFont);
}

void releaseKoreanFonts() {
    deleteFont(window.pGlossFont);
    deleteFont(window.pSearchFont);
}

int currentMode() {
    if (window.pModeBox == nullptr) return kModeIndonesian;
    const LRESULT nSelected = SendMessageA(window.pModeBox, CB_GETCURSEL, 0, 0);
    return nSelected == CB_ERR ? kModeIndonesian : static_cast<int>(nSelected);
}

void showMessage(const char* szText, const char* szCaption, UINT nStyle = MB_OK) {
    showMessageBox(window.pWindow, szText, szCaption, nStyle);
}

void reportNothingFound() { showMessage(kNothingFoundText, kNothingFoundCaption); }

void addToHistory(const char* str) { SendMessageA(window.pSearchBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str)); }

void emptyList() { SendMessageA(window.pList, LB_RESETCONTENT, 0, 0); }

// Redraw stays off while the list fills (the full list has many thousand
// rows) and comes back however the fill ends: a row that fails to read
// must not leave the list blank.
class ListRedrawOff {
public:
    ListRedrawOff() { SendMessageA(window.pList, WM_SETREDRAW, FALSE, 0); }
    ~ListRedrawOff() {
        SendMessageA(window.pList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window.pList, nullptr, TRUE);
    }
    ListRedrawOff(const ListRedrawOff&) = delete;
    ListRedrawOff& operator=(const ListRedrawOff&) = delete;
};

// Appends column 0 of every row, so that row i of the list is row i of the
// result.
void fillList(CppSQLite3Query& rows) {
    const ListRedrawOff redrawOff;
    emptyList();
    for (; !rows.atEnd(); rows.advance()) {
        const char* szHeadword = rows.columnText(0);
        SendMessageA(window.pList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szHeadword ? szHeadword : ""));
    }
}

void listEveryHeadword() {
    DictionaryStore store(dictionaryDb);
    CppSQLite3Query rows = store.listHeadwords();
    fillList(rows);
}

// The text of a list row into sz; the empty text when no row is given or
// its text would not fit.
void readHeadword(LRESULT nRow, char (&sz)[kWordSize]) {
    sz[0] = '\0';
    if (nRow == LB_ERR) return;
    const LRESULT nLength = SendMessageA(window.pList, LB_GETTEXTLEN, nRow, 0);
    if (nLength == LB_ERR || nLength >= kWordSize) return;
    SendMessageA(window.pList, LB_GETTEXT, nRow, reinterpret_cast<LPARAM>(sz));
}

CppSQLite3Query lookUpEntry(int nMode, LRESULT nRow) {
    DictionaryStore store(dictionaryDb);
    // In the Indonesian mode the list holds every headword in "ID" order.
    if (nMode == kModeIndonesian) return store.entryById(nRow == LB_ERR ? 0 : static_cast<int>(nRow) + 1);
    char sz[kWordSize];
    readHeadword(nRow, sz);
    return store.entryByHeadword(sz);
}

void showEntryColumns(const char* szRoot, const char* szEnglish, const char* szKoreanUtf8) {
    SetWindowTextA(window.pRootField, szRoot ? szRoot : "");
    SetWindowTextA(window.pEnglishField, szEnglish ? szEnglish : "");
    char szTrace[kGlossSize];
    utf8ToAnsi(szKoreanUtf8, szTrace, kGlossSize);
    replaceKoreanGloss(expandLineBreaks(szTrace));
    SetWindowTextA(window.pKoreanField, koreanGloss());
}

void showSelectedEntry(int nMode) {
    const LRESULT nRow = SendMessageA(window.pList, LB_GETCURSEL, 0, 0);
    CppSQLite3Query entry = lookUpEntry(nMode, nRow);
    if (entry.atEnd())
        showEntryColumns(nullptr, nullptr, nullptr);
    else
        showEntryColumns(entry.columnText(0), entry.columnText(1), entry.columnText(2));
}

// The list row of the entry an affixed word stands for (membunuhnya:
// membunuh, else bunuh); LB_ERR when none. In the Indonesian mode row i
// holds the entry with "ID" i + 1.
LRESULT findWordFamily(const char* str) {
    DictionaryStore store(dictionaryDb);
    const int nId = wordFamilyId(store, str);
    return nId > 0 ? static_cast<LRESULT>(nId) - 1 : LB_ERR;
}

// A headword that begins with the text wins; only when there is none is the
// text read as an affixed form.
void findInList(const char* str) {
    LRESULT nRow = SendMessageA(window.pList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(str));
    if (nRow == LB_ERR) nRow = findWordFamily(str);
    if (nRow == LB_ERR) {
        reportNothingFound();
        return;
    }
    addToHistory(str);
    SendMessageA(window.pList, LB_SETCURSEL, nRow, 0);
    SetFocus(window.pSearchBox);
    showSelectedEntry(kModeIndonesian);
}

CppSQLite3Query runSearch(int nMode, const char* szWord) {
    DictionaryStore store(dictionaryDb);
    if (nMode == kModeKorean) return store.searchKorean(szWord);
    if (nMode == kModeEnglish) return store.searchEnglish(szWord);
    return store.searchRoot(szWord);
}

// The search box holds more than the 99 bytes read from it (34 syllables
// in UTF-8 take 102), so what was read is cut short.
bool searchTextCutShort() { return GetWindowTextLengthA(window.pSearchBox) >= kWordSize; }

void searchDictionary(int nMode, char (&str)[kWordSize]) {
    emptyList();
    if (nMode == kModeKorean) {
        addToHistory(str);
        // Hangul beyond 33 syllables does not fit as UTF-8: no entry can
        // hold such a word, and an emptied or cut word would match others.
        if (searchTextCutShort() || !ansiToUtf8(str, str, kWordSize)) {
            reportNothingFound();
            return;
        }
    }
    CppSQLite3Query rows = runSearch(nMode, str);
    fillList(rows);
    if (SendMessageA(window.pList, LB_GETCOUNT, 0, 0) == 0) reportNothingFound();
}

void search(int nMode) {
    char str[kWordSize];
    GetWindowTextA(window.pSearchBox, str, kWordSize);
    if (nMode == kModeIndonesian)
        findInList(str);
    else
        searchDictionary(nMode, str);
}

void changeMode(int nMode) {
    if (nMode == kModeIndonesian) {
        listEveryHeadword();
    } else {
        emptyList();
        SetWindowTextA(window.pKoreanField, nMode == kModeKorean ? kKoreanModeHelp : kWordModeHelp);
    }
    SetFocus(window.pSearchBox);
}

// A new block the caller frees; null when memory ran out.
char* romanizedGloss() {
    DictionaryStore store(dictionaryDb);
    CppSQLite3Query pairs = store.romanizationPairs();
    return romanize(koreanGloss(), pairs);
}

void showRomanized() {
    char* szRomanized = romanizedGloss();
    if (szRomanized == nullptr) {
        showMessage(kOutOfMemoryText, kRomanizedCaption, MB_OK | MB_ICONERROR);
        return;
    }
    showMessage(szRomanized, kRomanizedCaption);
    std::free(szRomanized);
}

void openAboutBox() { DialogBoxParamA(pModuleInstance, MAKEINTRESOURCEA(IDD_ABOUT), window.pWindow, AboutDlgProc, 0); }

// After EndDialog the list still reports losing the focus, which looks an
// entry up once more: the window's state is released only when it is gone.
void releaseWindowState() {
    releaseWhiteBrush();
    releaseKoreanFonts();
    replaceKoreanGloss(nullptr);
    window = MainWindow{};
}

// The small icon at the size the system draws it (larger at higher DPI);
// shared, so the system releases it with the module.
void setWindowIcons(HWND pWindow) {
    HICON pIcon = LoadIconA(pModuleInstance, MAKEINTRESOURCEA(IDI_TORVASEL));
    SendMessageA(pWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pIcon));
    HANDLE pSmallIcon = LoadImageA(pModuleInstance, MAKEINTRESOURCEA(IDI_TORVASEL), IMAGE_ICON,
                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    SendMessageA(pWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pSmallIcon));
}

void initialise(HWND pWindow) {
    window.pWindow = pWindow;
    window.pSearchBox = GetDlgItem(pWindow, IDC_SEARCH_BOX);
    window.pList = GetDlgItem(pWindow, IDC_HEADWORDS);
    window.pRootField = GetDlgItem(pWindow, IDC_ROOT_FIELD);
    window.pEnglishField = GetDlgItem(pWindow, IDC_ENGLISH_FIELD);
    window.pKoreanField = GetDlgItem(pWindow, IDC_KOREAN_FIELD);
    useKoreanFonts();
    setWindowIcons(pWindow);
    window.pModeBox = GetDlgItem(pWindow, IDC_MODE_BOX);
    for (const char* szLabel : kModeLabels)
        SendMessageA(window.pModeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szLabel));
    SendMessageA(window.pModeBox, CB_SETCURSEL, kModeIndonesian, 0);
    // Last, so that a failing file still leaves a complete window.
    listEveryHeadword();
}

bool isEntryField(HWND pControl) {
    return pControl != nullptr &&
           (pControl == window.pRootField || pControl == window.pEnglishField || pControl == window.pKoreanField);
}

// A fresh brush each time; the one handed out before is no longer in use.
INT_PTR colourControl(HDC pContext, HWND pControl) {
    releaseWhiteBrush();
    if (!isEntryField(pControl)) return FALSE;
    SetBkColor(pContext, kFieldWhite);
    window.pWhiteBrush = CreateSolidBrush(kFieldWhite);
    return reinterpret_cast<INT_PTR>(window.pWhiteBrush);
}

INT_PTR handleCommand(int nControl, int nNotification) {
    switch (nControl) {
        case IDC_SEARCH: search(currentMode()); return TRUE;
        case IDC_HEADWORDS: showSelectedEntry(currentMode()); return TRUE;
        case IDC_MODE_BOX:
            if (nNotification == CBN_SELCHANGE) changeMode(currentMode());
            return TRUE;
        case IDC_ROMANIZE: showRomanized(); return TRUE;
        case IDC_ABOUT: openAboutBox(); return TRUE;
        case IDOK: return TRUE;
        case IDCANCEL: EndDialog(window.pWindow, 0); return FALSE;
        default: return FALSE;
    }
}

INT_PTR handleMessage(HWND pWindow, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    switch (nMessage) {
        case WM_INITDIALOG: initialise(pWindow); return TRUE;
        case WM_COMMAND: return handleCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_CTLCOLORSTATIC: return colourControl(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DESTROY: releaseWindowState(); return FALSE;
        default: return FALSE;
    }
}

}  // namespace

// A failure is reported and the window goes on.
INT_PTR CALLBACK MainDlgProc(HWND pWindow, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    return dispatchGuarded(handleMessage, pWindow, nMessage, wParam, lParam);
}
