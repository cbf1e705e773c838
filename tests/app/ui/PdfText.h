// The text a PDF file written by the toolkit's PDF writer shows, read back for the tests: every
// text object's characters that stand on the page and inside the clip in force (each glyph mapped
// to its characters through its font's ToUnicode map), in the order they are drawn, page after
// page, one space between text objects.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kvtest {

namespace pdftext {

// Dict is the object's raw text, never parsed: callers search it with regular expressions. Stream
// stays empty for an object that has none.
struct TObject {
  QByteArray Dict;
  QByteArray Stream; // inflated when the file deflated it
};

// Finds each "N 0 obj" head and takes what lies between it and the next "endobj". Only generation
// 0 is matched, as in the references PdfText looks up, so the number alone serves as the key. An
// object without "endobj" is left out, and when a number occurs twice the later object replaces
// the earlier.
inline std::map<int, TObject> Objects(const QByteArray& Pdf) {
  std::map<int, TObject> out;
  static const QRegularExpression head(QStringLiteral("(\\d+) 0 obj"));
  // Latin-1 turns each byte into exactly one character, so the offsets of a match in text are also
  // byte offsets in Pdf.
  const QString text = QString::fromLatin1(Pdf);
  for (auto it = head.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype from = m.capturedEnd();
    const qsizetype end = Pdf.indexOf("endobj", from);
    if (end < 0)
      continue;
    TObject o;
    const qsizetype stream = Pdf.indexOf("stream", from);
    // A "stream" found beyond "endobj" belongs to a later object, so this one is a dictionary
    // only.
    if (stream >= 0 && stream < end) {
      o.Dict = Pdf.mid(from, stream - from);
      // Skips the six letters of "stream" and the line end after it; left in, the line end would
      // be taken for the first byte of the deflated data and inflating would fail.
      qsizetype data = stream + 6;
      if (Pdf.mid(data, 2) == "\r\n")
        data += 2;
      else if (Pdf.at(data) == '\n')
        data += 1;
      const qsizetype stop = Pdf.indexOf("endstream", data);
      QByteArray bytes = Pdf.mid(data, (stop < 0 ? end : stop) - data);
      if (o.Dict.contains("/FlateDecode")) {
        // qUncompress wants a four-byte big-endian size ahead of the zlib data, which a PDF stream
        // does not carry. The size given is an estimate of the inflated length: 100 bytes of data
        // give 5024.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(bytes.size() * 40 + 1024), sized.data());
        bytes = qUncompress(sized + bytes);
      }
      o.Stream = bytes;
    } else {
      o.Dict = Pdf.mid(from, end - from);
    }
    out[m.captured(1).toInt()] = o;
  }
  return out;
}

// Returns what stands between each "<" and the next ">", without the brackets: "<0003> <0041>"
// gives "0003" and "0041". An unclosed string ends the search.
inline std::vector<QByteArray> HexStrings(const QByteArray& Text) {
  std::vector<QByteArray> out;
  for (qsizetype at = Text.indexOf('<'); at >= 0; at = Text.indexOf('<', at + 1)) {
    const qsizetype end = Text.indexOf('>', at);
    if (end < 0)
      break;
    out.push_back(Text.mid(at + 1, end - at - 1));
    at = end;
  }
  return out;
}

// Reads the digits as big-endian UTF-16 units, so "00410042" gives "AB" and a surrogate pair comes
// through as its two units. An odd byte at the end is dropped.
inline QString Utf16Hex(const QByteArray& Hex) {
  const QByteArray bytes = QByteArray::fromHex(Hex);
  QString s;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    s += QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                     static_cast<unsigned char>(bytes[i + 1])));
  return s;
}

// A ToUnicode map: character code to the characters it shows.
inline std::map<unsigned, QString> ToUnicode(const QByteArray& CMap) {
  std::map<unsigned, QString> map;
  for (qsizetype at = CMap.indexOf("beginbfchar"); at >= 0;
       at = CMap.indexOf("beginbfchar", at + 1)) {
    const qsizetype end = CMap.indexOf("endbfchar", at);
    const std::vector<QByteArray> hex = HexStrings(CMap.mid(at, end - at));
    // The strings come in pairs, code then characters: "<0003> <0041>" maps 3 to "A". A last code
    // without its partner is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      map[hex[i].toUInt(nullptr, 16)] = Utf16Hex(hex[i + 1]);
  }
  for (qsizetype at = CMap.indexOf("beginbfrange"); at >= 0;
       at = CMap.indexOf("beginbfrange", at + 1)) {
    const qsizetype end = CMap.indexOf("endbfrange", at);
    // 12 is the length of "beginbfrange", so body holds the entries alone.
    const QByteArray body = CMap.mid(at + 12, end - at - 12);
    // Each entry: <lo> <hi> <first> or <lo> <hi> [<a> <b> ...].
    qsizetype p = 0;
    while (true) {
      const qsizetype lo = body.indexOf('<', p);
      if (lo < 0)
        break;
      const qsizetype loEnd = body.indexOf('>', lo);
      const qsizetype hi = body.indexOf('<', loEnd);
      const qsizetype hiEnd = body.indexOf('>', hi);
      if (loEnd < 0 || hi < 0 || hiEnd < 0)
        break;
      const unsigned from = body.mid(lo + 1, loEnd - lo - 1).toUInt(nullptr, 16);
      const unsigned to = body.mid(hi + 1, hiEnd - hi - 1).toUInt(nullptr, 16);
      // The first character after the blanks tells which form the entry has.
      qsizetype next = hiEnd + 1;
      while (next < body.size() && (body[next] == ' ' || body[next] == '\n' || body[next] == '\r'))
        ++next;
      if (next < body.size() && body[next] == '[') {
        const qsizetype close = body.indexOf(']', next);
        const std::vector<QByteArray> list = HexStrings(body.mid(next, close - next));
        // Code c takes the string at c - from; a list shorter than the range leaves the remaining
        // codes unmapped.
        for (unsigned c = from; c <= to && c - from < list.size(); ++c)
          map[c] = Utf16Hex(list[c - from]);
        p = close + 1;
      } else {
        const qsizetype end2 = body.indexOf('>', next);
        QString first = Utf16Hex(body.mid(next + 1, end2 - next - 1));
        // Only the last unit counts up: <0010> <0012> <0041> maps 16 to "A", 17 to "B" and 18 to
        // "C". The test for empty text guards first.back(), which needs at least one character.
        for (unsigned c = from; c <= to && !first.isEmpty(); ++c) {
          map[c] = first;
          first.back() = QChar(static_cast<char16_t>(first.back().unicode() + 1));
        }
        p = end2 + 1;
      }
    }
  }
  return map;
}

// Where a point goes: [a b c d e f] takes (x, y) to (a x + c y + e, b x + d y + f).
struct TMatrix {
  // The defaults are the identity, which leaves a point where it is.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  QPointF Map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This matrix applied after M.
  TMatrix After(const TMatrix& M) const {
    // The order matters. With this matrix doubling and M moving by (10, 0), e becomes 20: the
    // point (1, 0) goes to 11 and then to 22, whereas doubling first would give 12.
    return {M.a * a + M.b * c, M.a * b + M.b * d,     M.c * a + M.d * c,
            M.c * b + M.d * d, M.e * a + M.f * c + e, M.e * b + M.f * d + f};
  }
};

} // namespace pdftext

// Only the characters that show: those whose glyph's middle stands inside the page and inside the
// clip in force where it is drawn.
inline std::string PdfText(const QByteArray& Pdf) {
  using namespace pdftext;
  const std::map<int, TObject> objects = Objects(Pdf);
  // Fonts by the names pages give them.
  std::map<int, std::map<unsigned, QString>> maps; // font object -> its map
  static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
  for (const auto& [id, o] : objects) {
    const QRegularExpressionMatch m = toUnicode.match(QString::fromLatin1(o.Dict));
    if (m.hasMatch() && objects.count(m.captured(1).toInt()))
      maps[id] = ToUnicode(objects.at(m.captured(1).toInt()).Stream);
  }
  // One table serves the whole file, so a name has to mean the same font on every page. Only
  // references to objects already in maps are taken, which keeps out entries such as /Contents;
  // maps must therefore be filled first.
  std::map<QString, int> fontNames;
  static const QRegularExpression named(QStringLiteral("/(\\w+) (\\d+) 0 R"));
  for (const auto& [id, o] : objects)
    for (auto it = named.globalMatch(QString::fromLatin1(o.Dict)); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (maps.count(m.captured(2).toInt()))
        fontNames[m.captured(1)] = m.captured(2).toInt();
    }
  // Pages in their order: their content and their media box.
  std::vector<std::pair<int, QRectF>> pages;
  static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
  static const QRegularExpression content(QStringLiteral("/Contents (\\d+) 0 R"));
  static const QRegularExpression media(
      QStringLiteral("/MediaBox \\[\\s*([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)\\s*\\]"));
  // The order of the pages is that of the references inside a /Kids array, not that of the object
  // numbers. A kid without its own /Contents and /MediaBox, such as an inner node of the page
  // tree, adds no page.
  for (const auto& [id, o] : objects) {
    const QRegularExpressionMatch k = kids.match(QString::fromLatin1(o.Dict));
    if (!k.hasMatch())
      continue;
    for (auto it = ref.globalMatch(k.captured(1)); it.hasNext();) {
      const int page = it.next().captured(1).toInt();
      if (!objects.count(page))
        continue;
      const QString dict = QString::fromLatin1(objects.at(page).Dict);
      const QRegularExpressionMatch c = content.match(dict);
      const QRegularExpressionMatch b = media.match(dict);
      if (c.hasMatch() && b.hasMatch())
        pages.push_back({c.captured(1).toInt(),
                         QRectF(QPointF(b.captured(1).toDouble(), b.captured(2).toDouble()),
                                QPointF(b.captured(3).toDouble(), b.captured(4).toDouble()))});
    }
  }
  QString text;
  for (const auto& [id, box] : pages) {
    if (!objects.count(id))
      continue;
    const QByteArray& s = objects.at(id).Stream;
    // What q saves and Q brings back. The font and the text matrix are kept outside it.
    struct TState {
      TMatrix Ctm;
      QRectF Clip;
    };
    // The clip starts as the media box, so one test later covers both the page's edge and the
    // clip. PDF's y grows upwards, so top() of these rectangles is the smaller y, the lower edge
    // on the page.
    TState state{TMatrix{}, box};
    std::vector<TState> saved;
    TMatrix tm;
    double fontSize = 0;
    QRectF path;
    bool clipNext = false;
    std::vector<double> numbers;
    const std::map<unsigned, QString>* font = nullptr;
    QByteArray lastName;
    QByteArray lastHex;
    bool inPath = false;
    // Keeps only the bounding box of the path, in page coordinates, using the matrix in force when
    // the point is given. The first point restarts the box, so nothing of the previous path
    // remains in it.
    const auto addPoint = [&](double x, double y) {
      const QPointF p = state.Ctm.Map(x, y);
      if (!inPath)
        path = QRectF(p, p);
      path.setLeft(std::min(path.left(), p.x()));
      path.setRight(std::max(path.right(), p.x()));
      path.setTop(std::min(path.top(), p.y()));
      path.setBottom(std::max(path.bottom(), p.y()));
      inPath = true;
    };
    qsizetype i = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++i;
      } else if (c == '/') {
        qsizetype e = i + 1;
        while (e < s.size() && QChar::fromLatin1(s[e]).isLetterOrNumber())
          ++e;
        lastName = s.mid(i + 1, e - i - 1);
        i = e;
      } else if (c == '<' && i + 1 < s.size() && s[i + 1] != '<') {
        const qsizetype e = s.indexOf('>', i);
        lastHex = s.mid(i + 1, e - i - 1);
        i = e + 1;
      } else if (c == '(') {
        // Strings in round brackets are passed over; only hex strings supply text.
        const qsizetype e = s.indexOf(')', i);
        i = e < 0 ? s.size() : e + 1;
      } else {
        qsizetype e = i;
        while (e < s.size() && s[e] != ' ' && s[e] != '\n' && s[e] != '\r' && s[e] != '/' &&
               s[e] != '<' && s[e] != '[' && s[e] != ']' && s[e] != '(')
          ++e;
        // A lone delimiter such as "[" is taken as a token of one character; otherwise i would not
        // advance and the loop would not end.
        if (e == i)
          e = i + 1;
        const QByteArray op = s.mid(i, e - i);
        i = e;
        bool number = false;
        const double v = op.toDouble(&number);
        if (number) {
          numbers.push_back(v);
          continue;
        }
        // Operands precede their operator, so they are counted from the end: after 5 1 2, arg(0,
        // 2) is 1 and arg(1, 2) is 2. With too few operands the result is 0.
        const auto arg = [&](std::size_t k, std::size_t of) {
          return numbers.size() >= of ? numbers[numbers.size() - of + k] : 0.0;
        };
        if (op == "q") {
          saved.push_back(state);
        } else if (op == "Q" && !saved.empty()) {
          state = saved.back();
          saved.pop_back();
        } else if (op == "cm") {
          // The new matrix acts on a point first and the one already in force after it, so nested
          // cm operators build up.
          state.Ctm =
              state.Ctm.After({arg(0, 6), arg(1, 6), arg(2, 6), arg(3, 6), arg(4, 6), arg(5, 6)});
        } else if (op == "m" || op == "l") {
          addPoint(arg(0, 2), arg(1, 2));
        } else if (op == "c") {
          // A curve lies within the hull of its end and control points, so a box round these
          // points contains it.
          for (std::size_t k = 0; k < 3; ++k)
            addPoint(arg(2 * k, 6), arg(2 * k + 1, 6));
        } else if (op == "re") {
          const double x = arg(0, 4), y = arg(1, 4), w = arg(2, 4), h = arg(3, 4);
          addPoint(x, y);
          addPoint(x + w, y + h);
        } else if (op == "W" || op == "W*") {
          // W only marks the path; the clip changes at the operator that ends the path.
          clipNext = true;
        } else if (op == "n" || op == "S" || op == "s" || op == "f" || op == "f*" || op == "F" ||
                   op == "B" || op == "B*" || op == "b" || op == "b*") {
          if (clipNext) {
            const QRectF& c = state.Clip;
            // The clip can only shrink here, and Q alone widens it again. If the two boxes do not
            // meet, say left 50 and right 40, no point passes the later test and nothing shows.
            state.Clip = QRectF(
                QPointF(std::max(c.left(), path.left()), std::max(c.top(), path.top())),
                QPointF(std::min(c.right(), path.right()), std::min(c.bottom(), path.bottom())));
          }
          clipNext = false;
          inPath = false;
        } else if (op == "BT") {
          tm = TMatrix{};
        } else if (op == "Tm") {
          tm = {arg(0, 6), arg(1, 6), arg(2, 6), arg(3, 6), arg(4, 6), arg(5, 6)};
        } else if (op == "Td") {
          const double tx = arg(0, 2), ty = arg(1, 2);
          // The step is in the text's own units, so it goes through tm: with a = 2 and b = 0, "5 0
          // Td" adds 10 to e.
          tm.e += tx * tm.a + ty * tm.c;
          tm.f += tx * tm.b + ty * tm.d;
        } else if (op == "Tf") {
          fontSize = arg(0, 1);
          const auto f = fontNames.find(QString::fromLatin1(lastName));
          // A font without a map leaves the pointer null, and its text is skipped.
          font = f != fontNames.end() ? &maps.at(f->second) : nullptr;
        } else if (op == "Tj" && font != nullptr) {
          // The glyph's middle, a third of the font's size above its baseline.
          const QPointF mid = tm.Map(0, fontSize / 3);
          const QPointF at = state.Ctm.Map(mid.x(), mid.y());
          // One point decides for the whole string, so a string is taken entirely or not at all.
          const bool shows = at.x() >= state.Clip.left() && at.x() <= state.Clip.right() &&
                             at.y() >= state.Clip.top() && at.y() <= state.Clip.bottom();
          // Each glyph code is four hex digits: "00030004" is the codes 3 and 4. Codes missing
          // from the map add nothing.
          for (qsizetype k = 0; shows && k + 4 <= lastHex.size(); k += 4) {
            const auto g = font->find(lastHex.mid(k, 4).toUInt(nullptr, 16));
            if (g != font->end())
              text += g->second;
          }
        } else if (op == "ET") {
          text += ' ';
        }
        // Operands serve one operator only; left over, they would be taken for those of a later
        // operator that has too few.
        numbers.clear();
      }
    }
  }
  return text.toStdString();
}

} // namespace kvtest
