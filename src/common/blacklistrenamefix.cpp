/*
 * Keeps one rename until a single-shot timer, started on construction, runs out. Matches()
 * compares a new rename crosswise with it, and the timer's end is passed on as killmenow().
 */
#include "common/blacklistrenamefix.h"

#include "common/mlogger.h"

namespace MFSEvents {

namespace {
const MLogger::Logger& blacklistrenamefixLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MSFTBLRFix"));
  return logger;
}
}  // namespace

BlacklistRenameFix::BlacklistRenameFix(QString renamedFrom, QString renamedTo, int msecs, QObject* parent)
    : QObject(parent), m_renamedFrom(renamedFrom), m_renamedTo(renamedTo) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &BlacklistRenameFix::timeout);
  m_timer.start(msecs);
}

// After a.txt >> b.txt, the call Matches("b.txt", "A.TXT") hits.
bool BlacklistRenameFix::Matches(const QString& from, const QString& to) {
  if (to.compare(m_renamedFrom, Qt::CaseInsensitive) == 0 &&
      from.compare(m_renamedTo, Qt::CaseInsensitive) == 0) {
    blacklistrenamefixLog().trace(QStringLiteral("Rename to modify hit %1 >> %2 and back").arg(m_renamedFrom, m_renamedTo));
    // After a hit killmenow() no longer comes, so the owner has to drop the object on the true
    // result.
    m_timer.stop();
    return true;
  }
  blacklistrenamefixLog().trace(
      QStringLiteral("No hit \n%1 != \n%2 \n|| \n%3 != \n%4").arg(m_renamedFrom, to, m_renamedTo, from));
  return false;
}

void BlacklistRenameFix::timeout() { emit killmenow(); }

}  // namespace MFSEvents
