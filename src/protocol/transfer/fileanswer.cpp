#include "protocol/transfer/fileanswer.h"

#include <QXmlStreamReader>
#include <cstring>

#include "protocol/types/xmlread.h"

namespace Mftp {

namespace {

// A cursor over the answer's bytes that accepts only the plain forms of the common answer.
// Every refusal sends the whole answer to the full reader, so a refusal is never an error here:
// it only means "not sure".
class Plain {
 public:
  explicit Plain(const QByteArray& bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

  bool atEnd() const { return m_p == m_end; }

  void skipSpace() {
    // \r is left out on purpose: the XML reader folds line ends, which this reading does not.
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\t')) ++m_p;
  }

  bool take(const char* literal) {
    const size_t n = strlen(literal);
    if (size_t(m_end - m_p) < n || memcmp(m_p, literal, n) != 0) return false;
    m_p += n;
    return true;
  }

  bool peek(char c) const { return m_p != m_end && *m_p == c; }

  // An element or attribute name of letters and digits only: no prefix, so no namespace.
  bool name(QLatin1String* out) {
    const char* start = m_p;
    while (m_p != m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z') ||
                            (m_p != start && *m_p >= '0' && *m_p <= '9')))
      ++m_p;
    if (m_p == start) return false;
    *out = QLatin1String(start, int(m_p - start));
    return true;
  }

  // Character data up to the next '<': no reference, no CDATA end, no carriage return and no
  // control character, all of which the XML reader rewrites or refuses.
  bool text(QString* out) {
    const char* start = m_p;
    bool ascii = true;
    while (m_p != m_end && *m_p != '<') {
      const unsigned char c = static_cast<unsigned char>(*m_p);
      if (c == '&' || (c < 0x20 && c != '\n' && c != '\t')) return false;
      if (c == '>' && m_p - start >= 2 && m_p[-1] == ']' && m_p[-2] == ']') return false;
      if (c >= 0x80) ascii = false;
      ++m_p;
    }
    return decode(start, m_p, ascii, out);
  }

  // A quoted attribute value. Whitespace other than the space is normalised by the XML reader,
  // so it is refused here with references and '<'.
  bool value(QString* out) {
    if (m_p == m_end || (*m_p != '"' && *m_p != '\'')) return false;
    const char quote = *m_p++;
    const char* start = m_p;
    bool ascii = true;
    while (m_p != m_end && *m_p != quote) {
      const unsigned char c = static_cast<unsigned char>(*m_p);
      if (c == '&' || c == '<' || c < 0x20) return false;
      if (c >= 0x80) ascii = false;
      ++m_p;
    }
    if (m_p == m_end) return false;
    const char* stop = m_p++;
    return decode(start, stop, ascii, out);
  }

 private:
  static bool decode(const char* from, const char* to, bool ascii, QString* out) {
    const int n = int(to - from);
    if (ascii) {
      *out = QString::fromLatin1(from, n);
      return true;
    }
    // Only well-formed UTF-8 comes back unchanged from a round trip; what the decoder had to
    // replace (and characters XML does not allow) is left to the XML reader to refuse.
    *out = QString::fromUtf8(from, n);
    if (out->contains(QChar(0xFFFE)) || out->contains(QChar(0xFFFF))) return false;
    const QByteArray again = out->toUtf8();
    return again.size() == n && memcmp(again.constData(), from, size_t(n)) == 0;
  }

  const char* m_p;
  const char* m_end;
};

// After a start tag's name: "/>" (true, *empty set) or ">" (true).
bool tagEnd(Plain& in, bool* empty) {
  in.skipSpace();
  *empty = in.take("/>");
  return *empty || in.take(">");
}

bool endTag(Plain& in, QLatin1String name) {
  QLatin1String closing;
  if (!in.take("</") || !in.name(&closing) || closing != name) return false;
  in.skipSpace();
  return in.take(">");
}

// A child holding only text, after its name: an empty element leaves the member as it was, as
// the record reader does.
bool textChild(Plain& in, QLatin1String name, QString* text, bool* present) {
  bool empty = false;
  if (!tagEnd(in, &empty)) return false;
  *present = false;
  if (empty) return true;
  if (!in.text(text)) return false;
  *present = !text->isEmpty();
  return endTag(in, name);
}

bool revision(Plain& in, QLatin1String element, Revision* r) {
  bool empty = false;
  if (!tagEnd(in, &empty)) return false;
  if (empty) return true;
  QString text;
  for (;;) {
    in.skipSpace();
    if (in.peek('<') && in.take("</")) {
      QLatin1String closing;
      if (!in.name(&closing) || closing != element) return false;
      in.skipSpace();
      return in.take(">");
    }
    QLatin1String name;
    if (!in.take("<") || !in.name(&name)) return false;
    bool present = false;
    if (!textChild(in, name, &text, &present)) return false;
    if (name == QLatin1String("number")) {
      if (present) r->number = text.toInt();
    } else if (name == QLatin1String("state")) {
      if (present) r->state = text;
    } else if (name == QLatin1String("created")) {
      if (present) r->created = XmlRead::serviceTime(text);
    } else if (name == QLatin1String("modified")) {
      if (present) r->modified = XmlRead::serviceTime(text);
    } else if (name == QLatin1String("updated")) {
      if (present) r->updated = XmlRead::serviceTime(text);
    } else if (name == QLatin1String("mime")) {
      if (present) r->mime = text;
    } else if (name == QLatin1String("mstyle")) {
      if (present) r->mstyle = text;
    } else if (name == QLatin1String("size")) {
      if (present) r->size = text.toLongLong();
    } else if (name == QLatin1String("md5")) {
      if (present) r->md5 = text;
    } else {
      // Chunks and anything new: the record reader knows what to do with them.
      return false;
    }
  }
}

bool fileAttributes(Plain& in, File* f) {
  bool seenName = false, seenUuid = false;
  for (;;) {
    const bool spaced = in.peek(' ') || in.peek('\n') || in.peek('\t');
    in.skipSpace();
    if (in.peek('>') || in.peek('/')) return true;
    QLatin1String attribute;
    if (!spaced || !in.name(&attribute)) return false;
    in.skipSpace();
    if (!in.take("=")) return false;
    in.skipSpace();
    QString value;
    if (!in.value(&value)) return false;
    // A deleted mark and any other attribute are rare in an upload's answer; a repeated one is
    // an error the XML reader reports.
    if (attribute == QLatin1String("name") && !seenName) {
      f->name = value;
      seenName = true;
    } else if (attribute == QLatin1String("uuid") && !seenUuid) {
      f->uuid = value;
      seenUuid = true;
    } else {
      return false;
    }
  }
}

}  // namespace

bool readCommonFileAnswer(const QByteArray& body, File* file) {
  Plain in(body);
  if (!in.take("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) in.take("<?xml version=\"1.0\"?>");
  in.skipSpace();
  if (!in.take("<file")) return false;
  File f;
  if (!fileAttributes(in, &f)) return false;
  bool empty = false;
  if (!tagEnd(in, &empty)) return false;
  if (!empty) {
    QString text;
    for (;;) {
      in.skipSpace();
      if (in.take("</")) {
        QLatin1String closing;
        if (!in.name(&closing) || closing != QLatin1String("file")) return false;
        in.skipSpace();
        if (!in.take(">")) return false;
        break;
      }
      QLatin1String name;
      if (!in.take("<") || !in.name(&name)) return false;
      bool present = false;
      if (name == QLatin1String("abspath")) {
        if (!textChild(in, name, &text, &present)) return false;
        if (present) f.abspath = text;
      } else if (name == QLatin1String("path")) {
        if (!textChild(in, name, &text, &present)) return false;
        if (present) f.path = text;
      } else if (name == QLatin1String("currentRevision")) {
        Revision r;
        if (!revision(in, name, &r)) return false;
        r.current = true;
        f.revisions.append(r);
      } else if (name == QLatin1String("latestRevision")) {
        Revision r;
        if (!revision(in, name, &r)) return false;
        r.latest = true;
        f.revisions.append(r);
      } else if (name == QLatin1String("revision")) {
        Revision r;
        if (!revision(in, name, &r)) return false;
        f.revisions.append(r);
      } else {
        return false;
      }
    }
  }
  in.skipSpace();
  if (!in.atEnd()) return false;
  *file = std::move(f);
  return true;
}

File readFileAnswer(const QByteArray& body) {
  File file;
  if (readCommonFileAnswer(body, &file)) return file;
  QXmlStreamReader reader(body);
  return File(reader);
}

}  // namespace Mftp
