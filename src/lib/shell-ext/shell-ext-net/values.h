#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <cstddef>
#include <string>

#include "sync/core/pathstate.h"

namespace semessage {
class Message;
}

// The values the channel to the file manager's extension works with. PathState itself is the
// sync engine's (sync/core/pathstate.h): sync, scan and backup answer in it.
namespace shellext {
namespace net {

// "NoState", "Updated", "Working", "Excluded", "Error"; "Invalid" for any other value.
QString toString(PathState state);

struct PathQuery {
  enum PathQueryType { Backup = 0, Sync = 1 };
  QString path;
  PathQueryType type = Backup;
};

struct PathQueryResponse {
  QString path;
  PathState state = Error;
};

struct Member {
  QString name;
  QString memberType;
};

struct Root {
  // Numbered unlike the wire's Root.Type (Excluded and Sync trade places).
  enum RootType { Mountpoint = 1, Excluded = 2, Sync = 3, Shared = 4 };
  RootType kind = Mountpoint;
  QString path;
  QList<Member> members;
};

struct RootList {
  RootList() = default;
  // The user name stays empty: the shell manager sets its own.
  RootList(QList<Root> roots, QString language);
  QString language;
  QString username;
  QList<Root> roots;
};

struct Command {
  QString path;
  QString command;
};

struct ShellextError {
  QString text;
};

// The result of a send and the argument of the reader's error signals. (Named apart from
// PathState's Error, which shares the namespace.)
struct NetError {
  enum Code { NoError = 0, ChannelError = 6, EmptyMessage = 7, WriterClosed = 8 };
  NetError() = default;
  NetError(qint32 c, QString m) : code(c), message(std::move(m)) {}
  qint32 code = NoError;
  QString message;
};

// The wire's numbers for the values above, both ways.
int wireRootType(Root::RootType kind);
Root::RootType rootTypeFromWire(int wireType);
// Sending: 1 to 4 as they are, NoState and anything else as Working (2).
int wireState(PathState state);

// A received message as the rest of the channel sees it. The payloads are made once, when the
// wire message is read, and shared by every copy; a path query, the message the extension sends
// most, is held in place (its path is shared like any QString), which spares an allocation.
class Message {
 public:
  Message() = default;
  // Reads the wire message; the caller keeps it.
  explicit Message(const semessage::Message* message);
  // A path query read from its bytes (readCanonicalPathQuery).
  explicit Message(PathQuery query);

  int type() const { return m_type; }
  // The payload when type() names its kind, otherwise a shared default.
  const PathQuery& pathQuery() const;
  const PathQueryResponse& pathQueryResponse() const;
  const RootList& rootList() const;
  const Command& command() const;
  // Null unless type() is 7.
  QSharedPointer<const ShellextError> error() const { return m_error; }

  static const PathQuery static_path_query;
  static const PathQueryResponse static_path_query_response;
  static const RootList static_rootlist;
  static const Command static_command;

 private:
  int m_type = 0;
  PathQuery m_pathQuery;
  QSharedPointer<const PathQueryResponse> m_pathQueryResponse;
  QSharedPointer<const RootList> m_rootList;
  QSharedPointer<const Command> m_command;
  QSharedPointer<const ShellextError> m_error;
};

// Texts on the wire are UTF-8. A received one that is not valid UTF-8 or holds a NUL is not
// a path the user has: the whole message is refused rather than read as some other path.
bool isCleanText(const char* bytes, size_t size);
inline bool isCleanText(const std::string& bytes) { return isCleanText(bytes.data(), bytes.size()); }

// The extension asks for path states far more often than for anything else. A path query in
// the form the schema's writers give it (version 1, type 3 and the query, each field once and in
// number order, lengths in their shortest form, nothing after) is read here without the protocol
// library, which reads the same bytes to the same message. 1: read into *message; 0: not in
// that form, for the library to read; -1: in that form, but its path is not clean text.
int readCanonicalPathQuery(const char* bytes, size_t size, Message* message);

// True when every text of the message, nested ones included, is clean.
bool textsAreClean(const semessage::Message& message);

}  // namespace net

// Answers handed to the shell together, in order: each a path and its state.
using PathAnswers = QVector<QPair<QString, net::PathState>>;

// Announces that a path's state may have changed. The extension asks again by itself, so
// nothing is sent; callers rely on no effect.
void notify(QString path);

}  // namespace shellext

Q_DECLARE_METATYPE(shellext::net::Message)
Q_DECLARE_METATYPE(shellext::net::RootList)
Q_DECLARE_METATYPE(shellext::net::NetError)
