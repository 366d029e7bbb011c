/*
 * Turns received bytes into the value types the rest of the channel uses, and maps root types and
 * path states between the program's numbers and the wire's. A payload is first offered to
 * readCanonicalPathQuery, which matches one exact byte layout and builds the Message without the
 * protocol library. When it returns 0, the reader parses the bytes with the library, runs
 * textsAreClean and only then constructs a Message from the result. That order matters, because
 * the conversion does no checking of its own. Both routes rest on cleanText, so they refuse the
 * same texts.
 */
#include "lib/shell-ext/shell-ext-net/values.h"

#include <cstring>

#include "shell-ext-net/message.pb.h"

namespace shellext {

void notify(QString) {}

namespace net {

QString toString(PathState state) {
  switch (state) {
    case NoState: return QStringLiteral("NoState");
    case Updated: return QStringLiteral("Updated");
    case Working: return QStringLiteral("Working");
    case Excluded: return QStringLiteral("Excluded");
    case Error: return QStringLiteral("Error");
  }
  return QStringLiteral("Invalid");
}

RootList::RootList(QList<Root> r, QString l) : language(std::move(l)), roots(std::move(r)) {}

// Maps by name, because the two enums number Excluded and Sync differently: a plain cast would
// announce an excluded folder as a synced one. A value outside the enum goes out as Mountpoint.
int wireRootType(Root::RootType kind) {
  switch (kind) {
    case Root::Mountpoint: return semessage::Root::Mountpoint;
    case Root::Excluded: return semessage::Root::Excluded;
    case Root::Sync: return semessage::Root::Sync;
    case Root::Shared: return semessage::Root::Shared;
  }
  return semessage::Root::Mountpoint;
}

Root::RootType rootTypeFromWire(int wireType) {
  switch (wireType) {
    case semessage::Root::Excluded: return Root::Excluded;
    case semessage::Root::Sync: return Root::Sync;
    case semessage::Root::Shared: return Root::Shared;
    default: return Root::Mountpoint;
  }
}

int wireState(PathState state) {
  switch (state) {
    case Updated:
    case Working:
    case Excluded:
    case Error:
      // The cast relies on these four states having the same numbers here and on the wire;
      // renumbering PathState means mapping them one by one.
      return int(state);
    default:
      return semessage::PathQueryResponse::Working;
  }
}

// The accessors return references to these when the type does not match, so a caller asking for
// the wrong payload reads empty texts, and Error as the state, instead of following a null
// pointer.
const PathQuery Message::static_path_query{};
const PathQueryResponse Message::static_path_query_response{};
const RootList Message::static_rootlist{};
const Command Message::static_command{};

namespace {
// Texts have been checked as clean UTF-8 before a message is converted. Paths are mostly ASCII,
// which reads the same as Latin-1 and is widened without the decoder's work.
QString text(const char* data, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  size_t i = 0;
  // Stops at the first block holding a byte above 0x7F; the byte loop below then finds where it
  // is, or finishes a tail shorter than eight. Only if i reaches n is the text all ASCII, which
  // includes the empty text.
  for (; i + 8 <= n; i += 8) {
    quint64 w;
    memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ULL) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  if (i == n) return QString::fromLatin1(data, int(n));
  return QString::fromUtf8(data, int(n));
}
QString text(const std::string& s) { return text(s.data(), s.size()); }

// Declared ahead because readCanonicalPathQuery needs it before its definition further down.
bool cleanText(const char* bytes, size_t size, bool* ascii);

// A varint in its shortest form, at most three bytes (the payload is at most 1 MiB); false for
// any other.
bool shortVarint(const unsigned char*& p, const unsigned char* end, size_t* value) {
  size_t v = 0;
  // Seven bits a byte, lowest first: AC 02 gives 0x2C + (2 << 7) = 300. Three bytes reach 2097151,
  // enough for lengths within 1 MiB. On failure p may already have moved, so callers must give up
  // instead of reading on.
  for (int shift = 0; shift < 21; shift += 7) {
    if (p == end) return false;
    const unsigned char b = *p++;
    v |= size_t(b & 0x7F) << shift;
    if (!(b & 0x80)) {
      // A last byte of zero after others would be a longer form of a smaller value.
      if (shift > 0 && b == 0) return false;
      *value = v;
      return true;
    }
  }
  return false;
}
}  // namespace

Message::Message(PathQuery query) : m_type(semessage::Message::PathQueryType), m_pathQuery(std::move(query)) {}

// A query for "/a" is 12 bytes: the five-byte prefix, length 6, then 08 and the query type, 12 02
// and the two path bytes. *message is written only when the result is 1.
int readCanonicalPathQuery(const char* bytes, size_t size, Message* message) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  const unsigned char* end = p + size;
  // protocolversion 1, type 3, then the query as field 4.
  if (size < 5 || p[0] != 0x08 || p[1] != 0x01 || p[2] != 0x10 || p[3] != semessage::Message::PathQueryType ||
      p[4] != 0x22)
    return 0;
  p += 5;
  size_t inner = 0;
  // The length must cover exactly what is left, so a further field or trailing bytes send the
  // payload to the library.
  if (!shortVarint(p, end, &inner) || inner != size_t(end - p)) return 0;
  // query_type, one of the schema's two values, then query_path.
  if (inner < 3 || p[0] != 0x08 || (p[1] != semessage::PathQuery::Backup && p[1] != semessage::PathQuery::Sync) ||
      p[2] != 0x12)
    return 0;
  // Taken before p moves past the type byte.
  const bool sync = p[1] == semessage::PathQuery::Sync;
  p += 3;
  size_t n = 0;
  if (!shortVarint(p, end, &n) || n != size_t(end - p)) return 0;
  const char* path = reinterpret_cast<const char*>(p);
  bool ascii;
  // Refused here with -1, not 0, since the library route would only parse the same bytes to refuse
  // the same path.
  if (!cleanText(path, n, &ascii)) return -1;
  *message = Message(PathQuery{ascii ? QString::fromLatin1(path, int(n)) : QString::fromUtf8(path, int(n)),
                               sync ? PathQuery::Sync : PathQuery::Backup});
  return 1;
}

// Fills only the payload that type() names. A null pointer leaves type 0, and a type without a
// case, such as a ping, keeps its number and no payload.
Message::Message(const semessage::Message* m) {
  if (!m) return;
  m_type = int(m->type());
  switch (m->type()) {
    case semessage::Message::PathQueryType:
      m_pathQuery.path = text(m->pathq().query_path());
      m_pathQuery.type = m->pathq().query_type() == semessage::PathQuery::Sync ? PathQuery::Sync : PathQuery::Backup;
      break;
    case semessage::Message::PathQueryResponseType: {
      auto r = QSharedPointer<PathQueryResponse>::create();
      r->path = text(m->pathqr().queried_path());
      r->state = PathState(int(m->pathqr().path_state()));
      m_pathQueryResponse = r;
      break;
    }
    case semessage::Message::RootListType: {
      QList<Root> roots;
      for (const semessage::Root& wire : m->roots().roots()) {
        Root root;
        root.kind = rootTypeFromWire(wire.root_type());
        root.path = text(wire.root_path());
        for (const semessage::Member& member : wire.members())
          root.members.append(Member{text(member.name()), text(member.member_type())});
        roots.append(root);
      }
      // The wire's user name is dropped here, although textsAreClean has checked it.
      m_rootList = QSharedPointer<RootList>::create(roots, text(m->roots().language()));
      break;
    }
    case semessage::Message::CommandType: {
      auto c = QSharedPointer<Command>::create();
      c->path = text(m->command().command_path());
      c->command = text(m->command().command());
      m_command = c;
      break;
    }
    case semessage::Message::ErrorType: {
      auto e = QSharedPointer<ShellextError>::create();
      e->text = text(m->error().error());
      m_error = e;
      break;
    }
    default:
      break;
  }
}

// The reference points into this Message, so it must not outlive it.
const PathQuery& Message::pathQuery() const {
  return m_type == semessage::Message::PathQueryType ? m_pathQuery : static_path_query;
}
const PathQueryResponse& Message::pathQueryResponse() const {
  return m_type == semessage::Message::PathQueryResponseType && m_pathQueryResponse ? *m_pathQueryResponse
                                                                                     : static_path_query_response;
}
const RootList& Message::rootList() const {
  return m_type == semessage::Message::RootListType && m_rootList ? *m_rootList : static_rootlist;
}
const Command& Message::command() const {
  return m_type == semessage::Message::CommandType && m_command ? *m_command : static_command;
}

bool isCleanText(const char* bytes, size_t size) {
  bool ascii;
  return cleanText(bytes, size, &ascii);
}

namespace {
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no NUL. *ascii tells
// whether a clean text is all ASCII.
bool cleanText(const char* bytes, size_t size, bool* ascii) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  const size_t n = size;
  *ascii = true;
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, the usual path, eight bytes at a time: none with its high bit set, none zero.
    while (i + 8 <= n) {
      quint64 w;
      memcpy(&w, p + i, 8);
      // The second test finds a zero byte: 00 - 01 borrows and sets the high bit, while 41 - 01 =
      // 40 does not. A borrow can also flag a 01 above a real zero, which does no harm, as the
      // bytes are then judged singly.
      if ((w & 0x8080808080808080ULL) || ((w - 0x0101010101010101ULL) & ~w & 0x8080808080808080ULL)) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char c = p[i];
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned int cp;
    // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 upwards
    // would pass U+10FFFF; these all end in the refusal below.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    *ascii = false;
    for (int k = 1; k <= extra; ++k) {
      // A sequence cut off by the end of the text is refused before reading past it.
      if (i + k >= n) return false;
      const unsigned char cc = p[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, a slash in overlong form, and F4 90 80 80 to 0x110000; both are
    // refused. Two-byte forms need no test, as C2 already starts at 0x80.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += size_t(extra) + 1;
  }
  return true;
}
}  // namespace

namespace {

bool clean(const semessage::Member& m) { return isCleanText(m.name()) && isCleanText(m.member_type()); }

// Descends into submenus at every depth and stops at the first bad text.
bool clean(const semessage::ContextMenuItem& item) {
  if (!isCleanText(item.name()) || !isCleanText(item.key())) return false;
  for (const semessage::ContextMenuItem& sub : item.items())
    if (!clean(sub)) return false;
  return true;
}

}  // namespace

// Every text field of the schema, also those the client does not read: a message is taken
// whole or not at all. Nesting is bounded by the protocol library's parser.
bool textsAreClean(const semessage::Message& m) {
  // The checks go by which payloads are present, not by type(), so a stray payload beside the
  // named one can still refuse the message.
  if (m.has_pathq() && !isCleanText(m.pathq().query_path())) return false;
  if (m.has_pathqr() && !isCleanText(m.pathqr().queried_path())) return false;
  if (m.has_roots()) {
    if (!isCleanText(m.roots().language()) || !isCleanText(m.roots().username())) return false;
    for (const semessage::Root& r : m.roots().roots()) {
      if (!isCleanText(r.root_path())) return false;
      for (const semessage::Member& member : r.members())
        if (!clean(member)) return false;
      if (r.has_context_menu() && !clean(r.context_menu())) return false;
    }
  }
  if (m.has_command()) {
    if (!isCleanText(m.command().command_path()) || !isCleanText(m.command().command())) return false;
    for (const semessage::Member& member : m.command().members())
      if (!clean(member)) return false;
  }
  if (m.has_error() && !isCleanText(m.error().error())) return false;
  return true;
}


}  // namespace net
}  // namespace shellext
