/*
 * Fetches one page of search results and turns the XML answer into MWFile records on the heap,
 * which the receiver of completedSearch gets as plain pointers. startParsing sends the request,
 * its callback parses the body, and finish reports the outcome. cancel queues itself to the
 * parser's thread and sets a flag that both the start and the callback test first. The flags have
 * no lock, so startParsing has to run in that thread too.
 */
#include "gui/models/searchresultparser.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "gui/models/mwfile.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"

namespace {
MLogger::Logger searchresultparserLog() { return MLogger::logger(QStringLiteral("SEARCH")); }
// More than a page of the service's largest is not a search answer.
constexpr int kMaxResults = 10000;
}  // namespace

// The parent is ignored because Qt refuses to move an object with a parent to another thread.
searchResultParser::searchResultParser(QObject*) : QObject(nullptr) {
  // Without the registration the list could not travel in a queued signal between threads.
  qRegisterMetaType<QList<MWFile*>>("QList<MWFile*>");
}

searchResultParser::~searchResultParser() {
  // The thread it ran on has nothing left to do.
  QThread* t = thread();
  // A parser that was never moved may still live in the application's thread, whose loop must not
  // be ended here.
  if (t && t != QCoreApplication::instance()->thread()) t->quit();
}

// On failure the records read so far stay in `files`, and the caller frees them, as the callback
// in startParsing does.
bool searchResultParser::parse(const QByteArray& xml, QList<MWFile*>* files, QString* error) {
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement() || reader.name() != QLatin1String("file")) continue;
    MWFile f(&reader);
    if (reader.hasError()) break;
    if (!f.valid) continue;
    // Invalid records are skipped before this count. Starting from an empty list, the 10001st
    // valid one makes the whole answer a failure.
    if (files->size() >= kMaxResults) {
      reader.raiseError(QStringLiteral("Too many search results"));
      break;
    }
    files->append(new MWFile(f));
  }
  if (reader.hasError()) {
    *error = reader.errorString();
    return false;
  }
  return true;
}

void searchResultParser::startParsing() {
  if (m_started || m_cancelled) return;
  m_started = true;
  if (m_user.isEmpty()) m_user = MWSettings::instance()->uname();
  if (!m_stub) m_stub = Mftp::stub::create();
  Mftp::QStringHash params;
  params.insert(QStringLiteral("search"), searchText);
  params.insert(QStringLiteral("first"), QString::number(first));
  params.insert(QStringLiteral("max"), QString::number(max));
  params.insert(QStringLiteral("asc"), QStringLiteral("true"));
  // The answer may arrive after the parser is deleted; the guarded pointer is null then and the
  // callback returns.
  QPointer<searchResultParser> self(this);
  m_request = m_stub->get_data(
      QLatin1Char('/') + m_user,
      [self](QByteArray body, Error err) {
        if (!self || self->m_cancelled) return;
        self->m_request.reset();
        QList<MWFile*> files;
        if (err.type() != Error::NoError) {
          self->finish(files, false, err.errorString());
          return;
        }
        QString error;
        if (!parse(body, &files, &error)) {
          qDeleteAll(files);
          self->finish({}, false, error);
          return;
        }
        self->finish(files, true, self->searchText);
      },
      params);
}

void searchResultParser::finish(QList<MWFile*> files, bool ok, const QString& text) {
  searchresultparserLog().info(QStringLiteral("Search done: %1 files").arg(files.size()));
  emit completedSearch(files, ok, text);
  if (!item) deleteLater();
}

void searchResultParser::cancel() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (m_cancelled) return;
        m_cancelled = true;
        if (m_request) {
          m_request->cancel();
          m_request.reset();
        }
        deleteLater();
      },
      Qt::QueuedConnection);
}
