// A line of a beam member's block read by its row of the member's table of fields: the value the
// line gives the row, read as the row says, kept as read when refused, and placed by the row.
#pragma once

#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The value Line gives the row keyed Key: a note line's ("b/", "t/") its free text, an older note
// line's ("b(", "t)") the text after the key, any other the text after the first "=".
inline std::string MemberLineValue(const std::string& Line, const std::string& Key) {
  if (Key.size() == 2 && Key[1] == '/')
    return FreeTextValue(Line);
  if (Key.size() == 2 && (Key[1] == '(' || Key[1] == ')'))
    return Line.substr(2);
  return FieldValueText(Line);
}

// Reads Value by the row of Rows keyed Key and places what it read in Item: a text that is no
// value of the row is kept in Kept under StoreKey (the row's key when empty), and the member is
// not designed until it is corrected; the beam tells it once its block is read (Id, the beam's
// number, names it). EmptyWhy ends the sentence of a needed field given no text, where it is not
// "is not given".
template <class TItem>
void ReadMemberRow(const TItemFieldTable<TItem>& Rows, TItem& Item, const std::string& Key,
                   const std::string& Value, TStoredNumbers& Kept, int Id,
                   const std::string& StoreKey, const std::string& EmptyWhy) {
  const auto row = std::find_if(Rows.begin(), Rows.end(),
                                [&](const TItemField<TItem>& f) { return f.Row.Key == Key; });
  if (row == Rows.end())
    throw std::logic_error("no stored field " + Key);
  const TFieldValue v = KeepStoredField(row->Row, Value, Kept, "Beam " + std::to_string(Id), true,
                                        StoreKey, EmptyWhy);
  PlaceItemField(Rows, Item, Key, v, Value);
}
