// Shared text and number routines: "."-decimal file texts and the screen's decimal separator,
// number formatting for pages and dialogs, tolerant number reading, character and word scans, comma
// lists, markup queries, clamping and interpolation, and the reversible scrambler.
//
// Texts are UTF-8. A "character" argument is a code point, so "Þ" or "½" may be passed as well as
// ASCII. Positions are 1-based byte positions in the UTF-8 text (0 means "not found"), so that they
// serve std::string::substr directly; lengths for padding count characters.
#pragma once

#include "platform/AsciiCase.h"

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

// ---- Screen number format -------------------------------------------------------------------
// The decimal and thousands separators of numbers on screen. The GUI sets them at start from the
// user's locale; the core never asks the C locale. Texts in files always use "." and no grouping.
// A thousands separator of 0 means none.
void SetDecimalSeparator(char32_t sep);
char32_t DecimalSeparator();
void SetThousandSeparator(char32_t sep);
char32_t ThousandSeparator();

// ---- Decimal separator and number texts -----------------------------------------------------
// Every number or expression text an item holds is in file form: "." is its decimal point and
// it is saved byte for byte as held. These two turn such a text into what a field shows and what
// was typed into a field back into file form.
//
// The stored text as a field shows it: each "." becomes the screen decimal separator, but only
// when typing the result back gives the stored text again; otherwise the text is shown as held.
std::string StoredTextOnScreen(std::string_view Stored);
// A typed or pasted text in file form: the screen decimal separator becomes "."; a "." stays the
// decimal point; no other character is changed or deleted.
std::string TypedTextToStored(std::string_view Typed);
// What is wrong with a typed or pasted number text that could be read as two numbers: a number
// holding both "." and the screen separator ("1.000,5"), or, where the screen groups thousands
// with ".", a whole number grouped so ("1.000", 1000 to the user and 1.0 as a decimal point).
// "" when there is none. A field says so and keeps the text as typed.
std::string TypedTextFault(std::string_view Typed);
// The number in Typed that TypedTextFault names (the first that could be read as two numbers),
// as it stands in Typed; "" when there is none.
std::string TwoNumbersRun(std::string_view Typed);
// The leading number of a "."-decimal text, whatever the screen uses; 0 when there is none.
double DotStrToFloat(std::string_view S);
// A number as project files store one, read whole: surrounding blanks, an optional sign, digits
// with at most one "."; nothing else (no exponent, no "," and no word after it). False, with
// Value untouched, for any other text: "1e9" is not 1 and "4,8" not 48.
bool TryDotStrToFloat(std::string_view S, double& Value);
// A whole number as project files store one, read whole: surrounding blanks, an optional sign and
// digits, within the range of int; nothing else ("12.0", "1,000", "12x" and "1e3" are none).
// False, with Value untouched, for any other text.
bool TryStrToWholeInt(std::string_view S, int& Value);

// x with Decimals decimals, rounded from its 15 significant digits (half away from zero), in the
// screen format; thousands-grouped when Grouped. A value that rounds to zero carries no sign.
std::string FloatStrFixed(double x, int Decimals, bool Grouped);
// The same in file form: "." as the decimal point and never a thousands separator (Grouped is
// not used: a file never groups).
std::string FloatStrFixedDot(double x, int Decimals, bool Grouped);
// FloatStrFixed; when Decimals > 0, trailing "0"s and then a trailing separator are removed.
std::string FloatStrTrim(double x, int Decimals, bool Grouped);
// At most 3 decimals, trailing zeros removed, at least one decimal kept (2 -> "2.0").
std::string FloatStrMin1Dec(double x);
// 3 decimals, the third dropped when it is "0" (2.5 -> "2.50", 2.125 -> "2.125").
std::string FloatStr2or3Dec(double x);
// FloatStrFixed ungrouped with spaces in front up to Width characters (never cut).
std::string FloatStrPadded(double x, int Decimals, int Width);
// FloatStrPadded with "." as the decimal separator.
std::string FloatStrPaddedDot(double x, int Decimals, int Width);
// Decimals to show for x: 0 when |x| > 100, 1 when > 25, 2 when > 0.1, else 3.
int DecimalsForMagnitude(float x);

// Guards against the argument order (count, flag, value) that reads naturally elsewhere: with
// implicit conversions it would compile and print the wrong number.
template <class A, class B, class C>
requires std::floating_point<C> &&(!std::floating_point<A>)std::string
    FloatStrFixed(A, B, C) = delete;
template <class A, class B, class C>
requires std::floating_point<C> &&(!std::floating_point<A>)std::string
    FloatStrFixedDot(A, B, C) = delete;
template <class A, class B, class C>
requires std::floating_point<C> &&(!std::floating_point<A>)std::string
    FloatStrTrim(A, B, C) = delete;
template <class A, class B, class C>
requires std::floating_point<C> &&(!std::floating_point<A>)std::string
    FloatStrPadded(A, B, C) = delete;
template <class A, class B, class C>
requires std::floating_point<C> &&(!std::floating_point<A>)std::string
    FloatStrPaddedDot(A, B, C) = delete;

// ---- Number reading -------------------------------------------------------------------------
// The leading number of S in the screen format, or 0; never fails. S is trimmed; a leading
// separator reads as "0" + separator; "-" alone, or a first character outside "0123456789-",
// gives 0; thousands separators are skipped wherever they stand; a second decimal separator or
// any other character ends the reading.
double StrToFloatLoose(std::string_view S);
// The leading integer of S by the same rules (the decimal separator ends the reading); saturates
// at the int range.
int StrToIntLoose(std::string_view S);
// S without spaces as an integer (optional sign, digits only); 0 when empty or not an integer.
int StrToIntOrZero(std::string_view S);
// Strict conversion of a whole screen-format number text: surrounding blanks, an optional sign,
// digits with at most one screen decimal separator, an optional exponent; no thousands
// separators. False (and Value untouched) for anything else or a value out of double range.
bool TryStrToFloat(std::string_view S, long double& Value);
// The same for a file-form text: "." is the decimal point whatever the screen uses.
bool TryDotStrToExtended(std::string_view S, long double& Value);
// The leading number of a file-form text by the loose rules ("." the decimal point, no
// thousands separator skipped), in extended precision.
long double DotStrToExtendedLoose(std::string_view S);
// True when S is not empty and every character is "0" to "9".
bool IsAllDigits(std::string_view S);
// For numeric fields that take a plain number: S trimmed and completed ("" -> "0", ".5" -> "0.5",
// "-.5" -> "-0.5", "5." -> "5.0"), converted strictly, clamped to Low..High and rewritten (with
// Decimals decimals when Decimals > 0, FloatStrMin1Dec when Decimals is -1, else left as
// completed). True when the number lay within Low..High. A text that is no number returns false
// and is left as typed.
bool CheckNumText(std::string& S, int Decimals, double Low, double High);

// ---- Character and substring queries --------------------------------------------------------
bool HasChar(char32_t C, std::string_view S);
std::size_t CharPos(char32_t C, std::string_view S);
// First position of C at or after Start (Start below 1 counts as 1).
std::size_t CharPosFrom(char32_t C, std::string_view S, std::size_t Start);
std::size_t LastCharPos(char32_t C, std::string_view S);
std::size_t CharCount(char32_t C, std::string_view S);
// Position of the N-th occurrence; 0 when N is 0 or there are fewer.
std::size_t NthCharPos(char32_t C, std::size_t N, std::string_view S);
// First or last character; 0 for an empty text.
char32_t FirstCharOf(std::string_view S);
char32_t LastCharOf(std::string_view S);
// The last N characters; the whole of S when shorter.
std::string LastChars(std::string_view S, std::size_t N);
// The first N characters; the whole of S when shorter. Every cut of a text to a fixed width goes
// through here, so that a character is never cut in two.
std::string FirstChars(std::string_view S, std::size_t N);

// ---- Editing ---------------------------------------------------------------------------------
// Every occurrence of Sub replaced by Rep, scanning from the end: for each position from the last
// possible one down to the first, a match there is replaced. Positions are re-tested after a
// replacement, so "---" with "--" -> "+" gives "-+". Nothing changes when Sub is empty or equal
// to Rep.
std::string ReplaceAllStr(std::string_view Sub, std::string_view Rep, std::string_view S);
std::u32string ReplaceAllStr(std::u32string_view Sub, std::u32string_view Rep,
                             std::u32string_view S);
std::string ReplaceChar(char32_t C, char32_t R, std::string_view S);
std::string DeleteChars(char32_t C, std::string_view S);
std::string TrimLeadingChar(char32_t C, std::string_view S);
std::string TrimTrailingChar(char32_t C, std::string_view S);
std::string TrimChar(char32_t C, std::string_view S);
std::string TrimLeadingSpaces(std::string_view S);
// S without leading and trailing blanks and control characters.
std::string TrimStr(std::string_view S);
// C put before (after) S until it is Len characters long; a longer S is unchanged.
std::string PadLeftTo(std::string_view S, std::size_t Len, char32_t C);
std::string PadRightTo(std::string_view S, std::size_t Len, char32_t C);
void SwapStr(std::string& A, std::string& B);
// The parts before the first, second and third C and the rest after the third; missing parts are
// empty.
std::array<std::string, 4> SplitStr4(std::string_view S, char32_t C);
// The lines of a text as a string list reads them: split at CR LF, LF or CR; a final line break
// ends the last line rather than starting an empty one.
std::vector<std::string> SplitTextLines(const std::string& Text);
// Returns the text before the first C and deletes it and the C from S; without a C returns S and
// empties it.
std::string CutToken(std::string& S, char32_t C);
// CutToken at ",", then StrToIntOrZero.
int CutTokenInt(std::string& S);

// ---- Words and comma lists ------------------------------------------------------------------
std::size_t WordCount(std::string_view S);
// S up to the end of its N-th word (leading spaces kept); the whole S when it has fewer words;
// empty for N <= 0.
std::string LeftWords(int N, std::string_view S);
// LeftWords, leaving in S the rest without leading spaces; for N <= 0 returns "" and keeps S.
std::string TakeWords(int N, std::string& S);
// 0 for an empty text, else the number of commas + 1.
std::size_t CommaItemCount(std::string_view S);
// The N-th comma-separated item (from 1), trimmed; empty beyond the last or below 1.
std::string CommaItem(std::string_view S, int N);
// The text after the last comma; S when there is none.
std::string AfterLastComma(std::string_view S);

// ---- Case, keys and names -------------------------------------------------------------------
// Lower-cased, then the first letter a-z of every word (words start at the beginning and after a
// space; other characters keep the word's first letter pending) upper-cased.
std::string CapitalizeWords(std::string_view S);
char32_t LowerChar(char32_t C);
// Lower case for ASCII and the Latin-1 capitals (the letters of Windows-1252 texts that matter).
char32_t LowerLatin(char32_t C);
std::string AlphaNumOnly(std::string_view S);
// S without spaces, points and commas, lower-cased: a comparison key.
std::string CompactKey(std::string_view S);
// Empty for an empty text and the device names CON, PRN, AUX, NUL, COMn and LPTn; otherwise S
// without : \ / < > " | ? * and trimmed.
std::string CleanFileName(std::string_view S);
// "" when N is 1, else "s".
std::string PluralS(long long N);

// ---- Markup queries (output line markup) ----------------------------------------------------
// The plain text of an output line: superscript codes become characters, other digit codes "^"
// and the digit, "<!>" a space, and the codes of the output window's code set are deleted; lines
// that are only shown ("€" first, tab-stop lines) become empty.
std::string StripTextCodes(std::string_view Line);
bool HasTextCodes(std::string_view S);
bool ListHasTextCodes(const std::vector<std::string>& Lines);
std::size_t FirstCodePos(std::string_view S);
char32_t FirstCodeChar(std::string_view S);
// A tab-stop line: "!" followed only by characters of "0123456789 ,-" ("!" alone counts).
bool IsCodeRef(std::string_view S);
bool StartsWithBang(std::string_view S);

// ---- Numbers ---------------------------------------------------------------------------------
// Linear interpolation between (X1, Y1) and (X2, Y2) at X, held at the end values beyond them;
// Y1 when X1 = X2.
float InterpClampedS(float X1, float Y1, float X2, float Y2, float X);
double InterpClampedD(double X1, double Y1, double X2, double Y2, double X);
bool InRangeExt(long double X, long double Lo, long double Hi);
// V held to Lo..Hi; true when it was changed. A NaN single becomes Lo.
bool ClampInt(int& V, int Lo, int Hi);
bool ClampSingle(float& V, float Lo, float Hi);

// ---- Notes and scripts ----------------------------------------------------------------------
// True when some line, trimmed and upper-cased, begins with "//", holds ":=" after its first
// character or holds "OUTPUT.ADD": such notes are scripts.
bool ScriptHasOutput(const std::vector<std::string>& Lines);

// ---- Scrambling ------------------------------------------------------------------------------
// A reversible scramble for stored texts that should not be readable at a glance (not a secret):
// "(((" + four symbols per three characters + ")))". Characters above 255 become "?".
std::string ScrambleStr(std::string_view S);
std::string UnscrambleStr(std::string_view S);
