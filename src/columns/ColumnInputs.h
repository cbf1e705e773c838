// Checks of the numbers a steel column or timber post is designed from: its length, effective
// lengths, length above, loads, offsets, additional moments and sizes. A text that is no number
// (a word the evaluator would silently drop) or a value no building member can have is refused by
// the editors and reported when read from a project file; the design then reports the item's data
// as incomplete and designs nothing, so that no figure is printed for what the user did not mean.
#pragma once

#include "foundation/Evaluator.h"
#include "foundation/RangeFault.h" // OutsideRange and RangeFaultText of the checks below

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TColLoadList;

// Ranges a building member can have.
inline constexpr float MaxColumnLengthm = 50;       // length and length above, m
inline constexpr float MaxPostSizemm = 1000;        // timber post width and depth, mm
inline constexpr int MaxBasePlateSizemm = 9999;     // base plate B and D, mm
inline constexpr int MaxBasePlateThicknessmm = 500; // base plate thickness, mm
inline constexpr float MaxFaceOffsetmm = 9999;      // offset of a load from the member's face, mm

// True when Expr holds a word that is neither an evaluator word (IF, SQRT, PI, ...) nor one of the
// one-letter Symbols that stand for a value in this field ("L" the member length, "W" the design
// load); a unit "m", "mm", "kN" or "kNm" after the last number is allowed. Such a text would
// otherwise evaluate as if the word were not there ("abc" as 0).
bool ExprHasUnknownWord(std::string_view Expr, std::string_view Symbols = {});

// What keeps Expr, the text of a field of quantity Unit, from being designed with, as the end of
// a message that names the field: a word ExprHasUnknownWord finds ("\"abc\" is not a number or an
// expression"), or a unit after a number that is not the field's ("\"5 kNm\": Unit kNm does not
// fit this value: enter it in kN"), which would otherwise be read as the number alone. Empty when
// there is neither. Symbols as for ExprHasUnknownWord.
std::string ExprWordFault(std::string_view Expr, TExprUnit Unit, std::string_view Symbols = {});

// What keeps Expr, the text of a field of quantity Unit, from being read at all, as the end of a
// message that names the field: ExprWordFault's fault, or the evaluator's ("\"1e9\": Numbers with
// an exponent are not read ..."), found without a dialog. Symbols stand for values the design
// writes in (the length, the design load): a fault that comes of their value (a division by W
// while W is 0) is the design's to report, so the text is refused only when it fails for two values
// of them. Empty when the text can be read.
std::string ExprReadFault(std::string_view Expr, TExprUnit Unit, std::string_view Symbols = {});
// ExprReadFault's fault as a value: the text and what is wrong with it.
TTextFault ExprReadFaultOf(std::string_view Expr, TExprUnit Unit, std::string_view Symbols = {});

// The message for a text of field Field that is not a number: "<Field> "<text>" is not a number
// or an expression".
std::string NotANumberText(const std::string& Field, const std::string& Text);

// The message for an effective length of field Field that leaves the member without one: its text
// XP is empty ("<Field> not entered"), Expr (XP made an expression in metres for the member's
// length Lengthm) cannot be worked out at that length ("1/(L-3)" at 3 m), or it comes to 0 m or
// less; empty otherwise. Expr is evaluated without a dialog.
std::string EffLenMissingFault(const std::string& Field, const std::string& XP,
                               const std::string& Expr, float Lengthm);

// The message for a member length that is missing: "<Field> not entered".
std::string LengthMissingText(const std::string& Field);

// The faults of a column's or post's load list that keep it from being designed, each a sentence
// naming the field: a length not above 0 or beyond MaxColumnLengthm, effective lengths the
// evaluator cannot read, a length above out of range, loads, offsets and additional moments the
// evaluator cannot read, a load beyond LargestColumnLoad, face offsets below 0, and a total axial
// load that is a tension (these members are designed in compression only). The evaluated effective
// lengths are checked by the designs themselves. While a project setting the loads were read under
// could not be read from the file (ProjectSettingsDesignFault), that fault alone.
std::vector<std::string> LoadListFaults(TColLoadList& L);

// The fault of a total axial load that is a tension, once every load of L is known; empty
// otherwise. A column or post is designed in compression only.
std::string TensionFault(TColLoadList& L);

// The fault of load i of L whose value is not known or not one a member carries: a value the
// project file did not give, a text the evaluator cannot read, a reaction brought forward that
// cannot be found ("Load 2 (Roof) value "#9R1D": ..."), or a value beyond LargestColumnLoad; empty
// when it is fine.
std::string LoadValueFault(TColLoadList& L, int i);
// Whether every load of L has a known value: the totals are then what the member carries. None is
// known while a project setting the loads were read under could not be read from the file.
bool LoadsKnown(TColLoadList& L);

// The fault of Value, read from Text for field Field: not a number (Value not-a-number), or outside
// Lo..Hi, the number named as the file gave it; empty when it is fine. The caller reads the text
// once, as the file holds numbers, and passes what it read.
std::string ReadValueFault(const std::string& Field, const std::string& Text, double Value,
                           double Lo, double Hi, const std::string& Unit, bool LoOpen);

// The most a single load of a column or post may be, kN, as for a beam's loads.
inline constexpr float LargestColumnLoad = 100000;

// What keeps Text, a load value typed as a number or an expression (not a reaction brought
// forward), from being a load of a column or post, as the end of a message that names the load:
// ExprReadFault's fault, or "\"200000\" is more than 100,000 kN" (forty digits included); empty
// when it is fine.
std::string LoadTextFault(std::string_view Text);
// LoadTextFault's fault as a value.
TTextFault LoadTextFaultOf(std::string_view Text);

// Checks of stored texts for the field tables of columns and posts (StoredFields): each gives the
// end of the sentence that names the field ("\"1e9\": Numbers with an exponent ..."), empty when
// the text is a value of the field.
// A load's value: a reaction brought forward ("#3R1D", "?#9R1") is the design's to find; any
// other text as LoadTextFault.
std::string LoadValueCheck(const std::string& Text);
// A text of quantity Unit that the evaluator reads (ExprReadFault) with Symbols standing for
// values.
std::function<std::string(const std::string&)> ExpressionCheck(TExprUnit Unit,
                                                               std::string Symbols = {});
// An effective length: an expression in metres in L, the member length, whose value is above 0
// (checked for a text without L; one in L is checked by the design, which knows the length).
std::string EffLenCheck(const std::string& Text);
// A timber post's width or depth: an expression in mm whose value is above 0 and at most
// MaxPostSizemm ("0x10" is 0 x 10, no size).
std::string PostSizeCheck(const std::string& Text);

// The message for a load line of a project file ("ald [dead]=40") that has no load to fill: no
// load-name line came before it, or a design line between them dropped the loads it made.
std::string OrphanLoadLineText(const std::string& Line);

// Reports Fault, found in a line of a project file, in a warning titled Title ("Column 3 error"):
// the value is kept as read, and the item is not designed until it is corrected.
void ReportReadFault(const std::string& Title, const std::string& Fault);
