/*
 * Runs a Python script as the file manager extension's side of the socket and lets a test drive it
 * step by step. Commands go to the script as one JSON object per line on its standard input, and
 * what it reports comes back the same way and is collected in m_events. Waiting functions look
 * through that list, and the readers at the end filter it by kind. start() has to succeed before
 * any step is sent, and the list is not emptied between steps, so answers add up over the peer's
 * life.
 */
#include "extensionpeer.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>

ExtensionPeer::ExtensionPeer() {
  QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
}

ExtensionPeer::~ExtensionPeer() { stop(); }

QString ExtensionPeer::interpreter() { return QStringLiteral(MOLVO_PEER_PYTHON); }

// Returns true only once the script reports that it listens, so the socket can be used straight
// away. The timeout applies to the process start and to the listening separately, so the call can
// take up to twice as long.
bool ExtensionPeer::start(const QString& socketPath, int timeoutMs) {
  if (interpreter().isEmpty()) {
    m_error = QStringLiteral("no python3 that imports google.protobuf was found when the build was configured "
                             "(scripts/install-deps.sh installs python3-protobuf)");
    return false;
  }
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.setReadChannel(QProcess::StandardOutput);
  m_process.start(interpreter(), {QStringLiteral(MOLVO_PEER_SCRIPT), QStringLiteral("--socket"), socketPath,
                                  QStringLiteral("--classes"), QStringLiteral(MOLVO_PEER_CLASSES)});
  if (!m_process.waitForStarted(timeoutMs)) {
    m_error = QStringLiteral("the peer did not start: %1").arg(m_process.errorString());
    return false;
  }
  if (!waitForEvent(QStringLiteral("listening"), timeoutMs)) {
    m_error = QStringLiteral("the peer did not listen: %1").arg(QString::fromUtf8(m_process.readAllStandardError()));
    return false;
  }
  return true;
}

void ExtensionPeer::stop() {
  if (m_process.state() == QProcess::NotRunning) return;
  const qint64 pid = m_process.processId();
  // A polite signal first, so the script can end by itself; the hard kill follows after 5 seconds.
  // The pid is checked because kill() with 0 would signal the whole process group of the test.
  if (pid > 0) ::kill(pid_t(pid), SIGTERM);
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

// Output arrives in arbitrary pieces, so an unfinished line waits in m_pending. From two reads
// '{"event":' and '"done"}' plus a newline, one event results, at the second. Lines that are not a
// JSON object are dropped.
void ExtensionPeer::readLines() {
  m_pending += m_process.readAllStandardOutput();
  int nl;
  while ((nl = m_pending.indexOf('\n')) >= 0) {
    const QByteArray line = m_pending.left(nl);
    m_pending.remove(0, nl + 1);
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (doc.isObject()) m_events.append(doc.object());
  }
}

// Starts with the events already collected, so one that came before the call matches at once.
// looked keeps its place, which means each event is tested once per call.
bool ExtensionPeer::waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  int looked = 0;
  for (;;) {
    for (; looked < m_events.size(); ++looked)
      if (match(m_events.at(looked))) return true;
    // Checked after the list has been gone through, so even a timeout of 0 finds an event that is
    // already there.
    if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
    // The client under test may live in this same process, so its events have to run while the
    // test waits for the peer.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_process.waitForReadyRead(5);
    readLines();
  }
}

bool ExtensionPeer::waitForEvent(const QString& event, int timeoutMs) {
  return waitFor([&](const QJsonObject& o) { return o.value(QStringLiteral("event")).toString() == event; }, timeoutMs);
}

bool ExtensionPeer::step(QJsonObject s, int timeoutMs) {
  // A fresh number for each step. The script repeats it in its report, which keeps the "done" of
  // an earlier step, still in m_events, from being taken for this one.
  const int seq = ++m_seq;
  s.insert(QStringLiteral("seq"), seq);
  m_process.write(QJsonDocument(s).toJson(QJsonDocument::Compact) + '\n');
  const bool done = waitFor(
      [seq](const QJsonObject& o) {
        return o.value(QStringLiteral("event")).toString() == QLatin1String("done") &&
               o.value(QStringLiteral("seq")).toInt() == seq;
      },
      timeoutMs);
  // A step the peer could not carry out (not connected, a write that failed) did not happen.
  for (const QJsonObject& o : m_events)
    if (o.value(QStringLiteral("event")).toString() == QLatin1String("error") && o.value(QStringLiteral("seq")).toInt() == seq) {
      m_error = o.value(QStringLiteral("what")).toString();
      return false;
    }
  return done;
}

// True means that the peer has sent the query, not that the client has answered; the answer is
// found with answersFor().
bool ExtensionPeer::query(const QString& path, bool sync, int split) {
  QJsonObject pathq{{QStringLiteral("query_type"), sync ? QStringLiteral("Sync") : QStringLiteral("Backup")},
                    {QStringLiteral("query_path"), path}};
  QJsonObject message{{QStringLiteral("protocolversion"), 1},
                      {QStringLiteral("type"), QStringLiteral("PathQueryType")},
                      {QStringLiteral("pathq"), pathq}};
  return step({{QStringLiteral("op"), QStringLiteral("send")}, {QStringLiteral("message"), message},
               {QStringLiteral("split"), split}});
}

bool ExtensionPeer::command(const QString& cmd, const QString& path) {
  QJsonObject command{{QStringLiteral("command_path"), path}, {QStringLiteral("command"), cmd}};
  QJsonObject message{{QStringLiteral("protocolversion"), 1},
                      {QStringLiteral("type"), QStringLiteral("CommandType")},
                      {QStringLiteral("command"), command}};
  return step({{QStringLiteral("op"), QStringLiteral("send")}, {QStringLiteral("message"), message}});
}

// Unwraps the protocol messages the peer received, in order of arrival, and leaves out its own
// reports such as "done" or "listening".
QList<QJsonObject> ExtensionPeer::messages() const {
  QList<QJsonObject> out;
  for (const QJsonObject& e : m_events)
    if (e.value(QStringLiteral("event")).toString() == QLatin1String("frame"))
      out.append(e.value(QStringLiteral("message")).toObject());
  return out;
}

// Gives every state reported for exactly this path, oldest first, so a change of state shows as a
// further entry.
QStringList ExtensionPeer::answersFor(const QString& path) const {
  QStringList out;
  for (const QJsonObject& m : messages()) {
    if (m.value(QStringLiteral("type")).toString() != QLatin1String("PathQueryResponseType")) continue;
    const QJsonObject r = m.value(QStringLiteral("pathqr")).toObject();
    if (r.value(QStringLiteral("queried_path")).toString() == path)
      out.append(r.value(QStringLiteral("path_state")).toString());
  }
  return out;
}

// One entry for each list received, so the last is the newest.
QList<QJsonObject> ExtensionPeer::rootLists() const {
  QList<QJsonObject> out;
  for (const QJsonObject& m : messages())
    if (m.value(QStringLiteral("type")).toString() == QLatin1String("RootListType"))
      out.append(m.value(QStringLiteral("roots")).toObject());
  return out;
}

int ExtensionPeer::count(const QString& event) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const QJsonObject& e : m_events) n += e.value(QStringLiteral("event")).toString() == event;
  return n;
}
