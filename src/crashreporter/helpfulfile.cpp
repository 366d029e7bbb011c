/*
 * Finds the files a crash report may carry, describes each as a plain record and gathers the data
 * about the running program that goes with them. The finders turn a folder into paths, HelpfulFile
 * turns a path or a database row into a record, and FullReport holds the records beside one
 * SessionData. The digest of a listed file and that of the program both go through digestFile, so
 * a failed read becomes an error rather than a hash of part of the bytes.
 */
#include "crashreporter/helpfulfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QVariant>
#include <QXmlStreamWriter>

#include "common/filesystem.h"
#include "common/util.h"

namespace {

// The plain files directly inside a folder, hidden ones left out, in the listing's own order.
QFileInfoList plainFiles(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
}

}  // namespace

// The marker may stand anywhere in the name, but the suffix must end it, and both tests are
// case-sensitive.
QStringList get_crash_dump_file_names(QString folder) {
  QStringList found;
  if (!FileSystem::exists(folder)) return found;
  for (const QFileInfo& info : plainFiles(folder)) {
    const QString name = info.fileName();
    if (name.contains(QLatin1String("MolvoWorld_")) && name.endsWith(QLatin1String(".crash")))
      found.append(info.absoluteFilePath());
  }
  return found;
}

// The flag has no effect. A plain "client.log" is taken by its suffix and a rotated "client.log.3"
// by the pattern, so both tests are needed.
QStringList get_log_file_names(QString folder, bool) {
  QStringList found;
  if (!QDir(folder).exists()) return found;
  // QRegExp keeps its match state inside, so a shared constant must not be matched from two
  // threads at once; a copy per search is cheap and private.
  const QRegExp rotated(logfile_regexp);
  for (const QFileInfo& info : plainFiles(folder)) {
    const QString name = info.fileName();
    if (rotated.exactMatch(name) || name.endsWith(QLatin1String(".log")))
      found.append(info.absoluteFilePath());
  }
  return found;
}

// Only names that end in ".db" count, so a side file such as "x.db-journal" stays out.
QStringList get_database_file_names(QString folder) {
  QStringList found;
  if (!QDir(folder).exists()) {
    qDebug() << "database file location does not exist" << folder;
    return found;
  }
  for (const QFileInfo& info : plainFiles(folder)) {
    if (info.fileName().endsWith(QLatin1String(".db"))) found.append(info.absoluteFilePath());
  }
  return found;
}

namespace Crashreporter {

namespace {

// Feeds an open file to an MD5 digest in blocks; false when a read fails before the end.
bool digestFile(QFile& file, qint64 block, QCryptographicHash& hash) {
  // The buffer may start uninitialized because only the n bytes just read are hashed. The block
  // size is cast to int and so must fit in one.
  QByteArray buffer(int(block), Qt::Uninitialized);
  while (!file.atEnd()) {
    const qint64 n = file.read(buffer.data(), block);
    if (n < 0) return false;
    // Ends the loop if a read brings nothing although the file does not report its end; without it
    // the loop could spin forever. With blocks of 65536, a file of 150000 bytes is hashed as
    // 65536, 65536 and 18928.
    if (n == 0) break;
    hash.addData(buffer.constData(), int(n));
  }
  return true;
}

}  // namespace

HelpfulFile::HelpfulFile() = default;

// The time comes from the caller and is not the file's own. valid says that the record was filled
// in, not that the file exists: a missing file gives a valid record of size 0.
HelpfulFile::HelpfulFile(QString path_, Type type_, unsigned int time_)
    : type(type_), path(std::move(path_)), time(time_), valid(true) {
  // Reads the member, since path_ has been moved from by now.
  const QFileInfo info(path);
  size = info.exists() ? info.size() : 0;
}

// A column the query did not select leaves its field at the default, so rows of different shapes
// can be read. The type number is cast without a range check.
HelpfulFile::HelpfulFile(const QSqlRecord& record) : valid(true) {
  if (record.contains(QStringLiteral("time"))) time = record.value(QStringLiteral("time")).toUInt();
  if (record.contains(QStringLiteral("attempts")))
    attempts = record.value(QStringLiteral("attempts")).toInt();
  if (record.contains(QStringLiteral("path"))) path = record.value(QStringLiteral("path")).toString();
  if (record.contains(QStringLiteral("known"))) known = record.value(QStringLiteral("known")).toBool();
  if (record.contains(QStringLiteral("size"))) size = record.value(QStringLiteral("size")).toLongLong();
  if (record.contains(QStringLiteral("type"))) type = Type(record.value(QStringLiteral("type")).toInt());
}

QString HelpfulFile::toString() const {
  QString format;
  switch (type) {
    case Crash:
      format = QStringLiteral("Crash : %1 - %2 - %3");
      break;
    case Logfile:
      format = QStringLiteral("Logfile : %1 - %2 - %3");
      break;
    default:
      format = QStringLiteral("Database : %1 - %2 - %3");
      break;
  }
  // The three values are filled in by one arg() call, so a path that itself contains "%2" is not
  // mistaken for a placeholder.
  return format.arg(path, QString::number(size), QString::number(time));
}

// Gives the kind segment of the upload address. The switch is on int because 8 and 15 are not
// enumerators of Type; a value not listed, such as 3, gives an empty string.
QString HelpfulFile::toString(Type type) {
  switch (int(type)) {
    case Crash:
      return QStringLiteral("crash");
    case Logfile:
    case 8:
    case 15:
      return QStringLiteral("logfile");
    case Database:
      return QStringLiteral("database");
    default:
      return QString();
  }
}

// An empty first string means success. A file of no bytes still succeeds and gives the MD5 of
// empty input.
std::pair<QString, QString> HelpfulFile::checksum_of_file() const {
  QFile file(path);
  if (!file.exists()) return {QStringLiteral("no such file"), QString()};
  // A file that exists but cannot be read has no digest; the digest of nothing would pass for
  // the file's own.
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("unable to open file"), QString()};
  QCryptographicHash hash(QCryptographicHash::Md5);
  const bool read = digestFile(file, 65536, hash);
  file.close();
  if (!read) return {QStringLiteral("unable to read file"), QString()};
  return {QString(), QString::fromLatin1(hash.result().toHex())};
}

SessionData::SessionData() : error(Error::Invalidated, QString()), done(true) {}

// done is false here, which is what makes Reporter::push_uploads() send the document once.
SessionData::SessionData(QString version, QString checksum) : done(false) {
  values.insert(QStringLiteral("version_when_detected"), version);
  values.insert(QStringLiteral("checksum"), checksum);
}

QByteArray SessionData::data() const {
  QByteArray out;
  QXmlStreamWriter writer(&out);
  writer.setAutoFormatting(false);
  writer.writeStartDocument();
  writer.writeStartElement(QStringLiteral("data"));
  // QMap iterates in key order and capitals sort first, so get() yields PATH, checksum,
  // version_when_detected. Values are escaped by the writer, but keys become element names and
  // must be valid as such.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it)
    writer.writeTextElement(it.key(), it.value());
  writer.writeEndElement();
  writer.writeEndDocument();
  return out;
}

SessionData get(QString version) {
  QFile file(QCoreApplication::applicationFilePath());
  // Prepared before the first step that can fail. Its done flag makes the upload skip the session
  // document, while the files of the report can still be sent.
  SessionData failed;
  failed.error = Error(Error::UnkownError, QStringLiteral("Could not open file"));
  failed.done = true;
  if (!file.open(QIODevice::ReadOnly)) return failed;
  QCryptographicHash hash(QCryptographicHash::Md5);
  const bool read = digestFile(file, 4096, hash);
  file.close();
  // A digest of part of the program would be sent as the program's own.
  if (!read) {
    failed.error = Error(Error::UnkownError, QStringLiteral("Could not read file"));
    return failed;
  }
  SessionData session(version, QString::fromLatin1(hash.result().toHex()));
  session.values.insert(QStringLiteral("PATH"), Util::GetEnv(QStringLiteral("PATH")));
  return session;
}

FullReport::FullReport() = default;

// A report made from an error holds no files, so bytes() is 0 and has_new_crashes() is false.
FullReport::FullReport(Error error_) : error(std::move(error_)), remove_crashes(false) {}

// Adds the sizes stored in the records and does not look at the disk again.
qint64 FullReport::bytes() const {
  qint64 total = 0;
  for (const HelpfulFile& f : files) total += f.size;
  return total;
}

// Looks at the type alone, not at known or attempts, so the answer depends on which dumps
// Reporter::get_files() left in the list.
bool FullReport::has_new_crashes() const {
  for (const HelpfulFile& f : files) {
    if (f.type == HelpfulFile::Crash) return true;
  }
  return false;
}

}  // namespace Crashreporter
