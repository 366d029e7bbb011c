/*
 * Formats numbers and times for display, reads the system clock, and rewrites or inspects strings.
 * The size and speed texts get their decimals from localeNumber(), and the clock functions share
 * microsSinceEpoch(), on which elapsedms() builds in turn. The name checks are layered: a test for
 * one character, a scan that returns the first matching index or -1, and a yes/no function on top.
 * ReplaceSpecialCharacters() edits the caller's string in place; the other text functions return a
 * new value.
 */
#include "common/util.h"

#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWaitCondition>
#include <chrono>
#include <cstdlib>

#include "common/sharedconstants.h"

namespace {

QString localeNumber(double value) { return QLocale::system().toString(value, 'f', 2); }

}  // namespace

namespace Util {

// Units step by 1024 and each limit belongs to the larger unit: 1023 gives "1023 Bytes", 1536
// gives 1.50 KB with the system locale's decimal sign. Gigabytes are the last step, so larger
// sizes just grow in number.
QString SizeCalc(qint64 bytes) {
  const double b = double(bytes);
  if (b < 1024.0) return QStringLiteral("%1 %2").arg(bytes).arg(QObject::tr("Bytes"));
  if (b < 1048576.0) return QStringLiteral("%1 %2").arg(localeNumber(b / 1024.0), QObject::tr("KB"));
  if (b < 1073741824.0) return QStringLiteral("%1 %2").arg(localeNumber(b / 1048576.0), QObject::tr("MB"));
  return QStringLiteral("%1 %2").arg(localeNumber(b / 1073741824.0), QObject::tr("GB"));
}

QString tr_size(Util::Size size) {
  switch (size) {
    case Bytes:
      return QObject::tr("Bytes");
    case Kilobytes:
      return QObject::tr("KB");
    case Megabytes:
      return QObject::tr("MB");
    case Gigabytes:
      return QObject::tr("GB");
    case Terabytes:
      return QObject::tr("TB");
  }
  // Reached only by a value outside the enum, which yields a null string.
  return QString();
}

QString SpeedCalc(qint64 bytes, const QTime& start) {
  // A QTime holds no date, so a start before midnight makes the difference negative. From 23:59:59
  // to 00:00:01 it is -86398000 ms, and adding a day gives the true 2000 ms. This holds for
  // transfers shorter than 24 hours.
  int elapsed = start.msecsTo(QTime::currentTime());
  if (elapsed < 0) elapsed += 86400000;  // the clock passed midnight since start
  // Nothing measured yet: report no speed rather than an infinite one.
  const double rate = elapsed > 0 ? double(bytes) / (elapsed / 1000.0) : 0.0;
  if (rate >= 1073741824.0) return QStringLiteral("%1 GB/s").arg(localeNumber(rate / 1073741824.0));
  if (rate >= 1048576.0) return QStringLiteral("%1 MB/s").arg(localeNumber(rate / 1048576.0));
  return QStringLiteral("%1 KB/s").arg(localeNumber(rate / 1024.0));
}

QString SpeedFromBps(qint64 bytesPerSecond, bool bits) {
  if (bytesPerSecond < 1) return bits ? QStringLiteral(" 0 Kbit/") : QStringLiteral(" 0 KB/");
  // The integer division drops the part below a full KB before any scaling, so 1535 bytes count as
  // 1 KB. For 1572864 bytes k is 1536, which gives " 12.00 Mbit/" minus the leading space, or
  // "1.50 MB/"; the text ends at the slash, without a time unit.
  const double k = double(bytesPerSecond / 1024);
  if (bits) {
    if (k * 8 > 1024) return QString::number(k * 8 / 1024, 'f', 2) + QStringLiteral(" Mbit/");
    return QString::number(k * 8, 'f', 0) + QStringLiteral(" Kbit/");
  }
  if (k > 1024) return QString::number(k / 1024, 'f', 2) + QStringLiteral(" MB/");
  return QString::number(k, 'f', 0) + QStringLiteral(" KB/");
}

// The first three positions have fixed values because the line used for the others would start at
// 0. Up to 50 each step adds 20.48, reaching 1024 at 50; beyond that each step adds 61.44, so 51
// gives 1146.88 and 99 gives 4096.
double uploadSpeedFromSliderValue(int position) {
  switch (position) {
    case 0:
      return 32;
    case 1:
      return 40;
    case 2:
      return 48;
    default:
      break;
  }
  if (position <= 50) return position * 5.12 * 4;
  return ((position + 1) * 15.36 - 512) * 4;
}

QString TimeSince(const QDateTime& then) {
  // secsTo() is negative for a moment in the past, so the sign is turned to get the age. A moment
  // in the future stays negative and is worded as seconds.
  const qint32 s = qint32(-QDateTime::currentDateTime().secsTo(then));
  if (s <= 59) return QObject::tr("%1 second(s)").arg(s);
  if (s <= 3599) return QObject::tr("%1 minute(s), %2 second(s)").arg(s / 60).arg(s % 60);
  if (s <= 86399) {
    return QObject::tr("%1 hour(s) %2 minute(s), %3 second(s)").arg(s / 3600).arg((s / 60) % 60).arg(s % 60);
  }
  if (s <= 604799) return QObject::tr("%1 day(s), %2 hour(s) ").arg(s / 86400).arg((s / 3600) % 24);
  return QStringLiteral("%1 day(s)").arg(s / 86400);
}

// Each unit is worded on its own and left out when it is zero, except the seconds, which are
// always appended. For example, 93784 gives " 1 day 2 hours 3 mins 4 seconds", with a leading
// space.
QString DayStringFromSeconds(int seconds) {
  QString out;
  const int d = seconds / 86400;
  if (seconds >= 86400 && seconds < 172800) {
    out += QObject::tr(" %1 day").arg(d);
  } else if (seconds >= 172800) {
    out += QObject::tr(" %1 days").arg(d);
  }
  const int r = seconds % 86400;
  const int h = r / 3600;
  if (r >= 3600 && r < 7200) {
    out += QObject::tr(" %1 hour").arg(h);
  } else if (r >= 7200) {
    out += QObject::tr(" %1 hours").arg(h);
  }
  const int q = seconds % 3600;
  const int m = q / 60;
  if (q >= 60 && q < 120) {
    out += QObject::tr(" %1 min").arg(m);
  } else if (q >= 120) {
    out += QObject::tr(" %1 mins").arg(m);
  }
  const int x = seconds % 60;
  if (x < 0) return QObject::tr("Any second now");
  out += (x <= 1 ? QObject::tr(" %1 second") : QObject::tr(" %1 seconds")).arg(x);
  return out;
}

int GetTimeZoneOffset() {
  const QDateTime local = QDateTime::currentDateTime();
  const QDateTime utc = local.toUTC();
  // Rereading the local wall time as if it were UTC makes the distance to the real UTC time the
  // offset in seconds, positive east of Greenwich. At UTC+2, 14:00 local is 12:00 UTC, so the
  // result is 7200.
  QDateTime wallAsUtc(local.date(), local.time(), Qt::UTC);
  return int(utc.secsTo(wallAsUtc));
}

int FirstDayOfWeek() { return int(QLocale::system().firstDayOfWeek()); }

QString FirstDayOfWeekStr() {
  static const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};
  const int day = FirstDayOfWeek();
  // Days count from 1 and the table from 0; a number outside 1 to 7 falls back to Monday.
  return QString::fromLatin1(names[(day >= 1 && day <= 7) ? day - 1 : 0]);
}

namespace {
qint64 microsSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

qint64 getmolvotimeofday() { return microsSinceEpoch() / 1000000; }

qint64 getmolvotimeofdayms() {
  const qint64 us = microsSinceEpoch();
  const qint64 sec = us / 1000000;
  const qint64 usec = us % 1000000;
  // Adding 0.5 before the cast rounds to the nearest millisecond: 1 s and 234567 us become 1235,
  // not 1234.
  return qint64(double(sec) * 1000.0 + double(usec) / 1000.0 + 0.5);
}

// The start must come from getmolvotimeofdayms(). Both readings are wall-clock time, so setting
// the clock in between shifts the result and can make it negative.
qint64 elapsedms(const qint64& startMs) { return getmolvotimeofdayms() - startMs; }

void Sleep(int ms) {
  QMutex mutex;
  QWaitCondition never;
  mutex.lock();
  // Nothing else can reach this local condition to wake it, so the timeout ends the wait. It
  // blocks the calling thread, including its event loop; a negative time counts as 0.
  never.wait(&mutex, ulong(qMax(ms, 0)));
  mutex.unlock();
}

QByteArray urlEncode(const QString& text) {
  return QUrl::toPercentEncoding(text, urlEncodeExclude, urlEncodeInclude);
}

// The replacement texts contain "%" themselves. Code that applies them one character after another
// has to handle "%" first, or the "%2B" made from "+" would turn into "%252B".
QHash<QString, QString> create_replacements_func() {
  QHash<QString, QString> table;
  table.insert(QStringLiteral("+"), QStringLiteral("%2B"));
  table.insert(QStringLiteral("%"), QStringLiteral("%25"));
  table.insert(QStringLiteral("?"), QStringLiteral("%3F"));
  return table;
}

// Handles one character per call and returns true only if the text was changed; a character
// without a table entry leaves it untouched.
bool ReplaceSpecialCharacters(QString& text, const QChar& c) {
  const auto it = replacements.constFind(QString(c));
  if (it == replacements.constEnd() || !text.contains(c)) return false;
  text.replace(c, it.value());
  return true;
}

QString redactUrl(const QUrl& url) {
  QUrl copy(url);
  if (copy.hasQuery()) {
    QUrlQuery query(copy);
    // Item names are compared case-sensitively, so each spelling needs its own call.
    query.removeAllQueryItems(QStringLiteral("APIKEY"));
    query.removeAllQueryItems(QStringLiteral("apikey"));
    if (query.isEmpty()) {
      // A null query also removes the "?", which an empty but present query would leave at the end
      // of the URL.
      copy.setQuery(QString());
    } else {
      copy.setQuery(query);
    }
  }
  return copy.toString(QUrl::PrettyDecoded);
}

QString random_string(int length) {
  // From the system's source, not rand(): every process seeds that alike (or by the second it
  // started), so names made from it would repeat and could be foreseen.
  static const char chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  QRandomGenerator* rng = QRandomGenerator::system();
  QString out;
  out.reserve(qMax(length, 0));
  // The 62 matches the 10 digits and 52 letters. bounded() excludes its limit, so the index stops
  // at 61 and never picks the terminating zero.
  for (int i = 0; i < length; ++i) out.append(QLatin1Char(chars[rng->bounded(62)]));
  return out;
}

QString PointerToString(quint64 value) { return QStringLiteral("0x%1").arg(value, 16, 16, QLatin1Char('0')); }

QString GetEnv(QString name) {
  const char* value = std::getenv(name.toUtf8().constData());
  return value ? QString::fromLatin1(value) : QString();
}

// True only for something below the parent, not for the parent itself, and ignoring case. The
// slash is part of the comparison so that "/data/foo" does not claim "/data/foobar".
bool is_part_of_path(const QString& parent, const QString& path) {
  if (path.length() <= parent.length()) return false;
  if (parent.endsWith(QLatin1Char('/'))) {
    return path.left(parent.length()).compare(parent, Qt::CaseInsensitive) == 0;
  }
  return path.left(parent.length() + 1).compare(parent + QLatin1Char('/'), Qt::CaseInsensitive) == 0;
}

// The same accented letter can be stored as one code point or as a letter plus a combining mark;
// composing both sides first makes them equal. Case still counts here, unlike in
// is_part_of_path().
bool PathIsEqual(const QString& a, const QString& b) {
  return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool is_invalid_windows_char(const QChar& c) { return invalidWindowsChars.contains(c); }

bool contains_invalid_windows_char(const QString& text) {
  for (const QChar c : text) {
    if (is_invalid_windows_char(c)) return true;
  }
  return false;
}

bool is_illegal_ascii_char(const QChar& c) {
  const ushort u = c.unicode();
  // Line feed is the one control character let through; tab and carriage return are rejected, as
  // are DEL and the Unicode line separator U+2028.
  return (u <= 0x1F && u != 0x0A) || u == 0x7F || u == 0x2028;
}

int index_of_invalid_ascii(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    if (is_illegal_ascii_char(text.at(i))) return i;
  }
  return -1;
}

bool contains_illegal_ascii(const QString& text) {
  // The custom-icon file of a folder is named with a carriage return and is accepted as it is.
  if (text.endsWith(QStringLiteral("Icon\r"))) return false;
  return index_of_invalid_ascii(text) >= 0;
}

bool contains_emojii(const QString& text) { return index_of_emojii(text) >= 0; }

namespace {
// Judges a single UTF-16 unit, so it covers only symbols outside the surrogate pairs. The range
// from 0x2100 takes whole blocks, which means arrows and mathematical signs count too.
bool isEmojiUnit(ushort u) {
  return u == 0xFE0F || u == 0x20E3 || (u >= 0x2100 && u <= 0x27FF) || u == 0x2934 || u == 0x2935 ||
         (u >= 0x2B05 && u <= 0x2B07) || u == 0x2B1B || u == 0x2B1C || u == 0x2B50 || u == 0x2B55 ||
         u == 0x3030 || u == 0x303D || (u >= 0x3297 && u <= 0x3299) || u == 0x00A9 || u == 0x00AE;
}
}  // namespace

int index_of_emojii(const QString& text) {
  bool afterHigh = false;
  ushort high = 0;
  for (int i = 0; i < text.size(); ++i) {
    const ushort u = text.at(i).unicode();
    // The unit after a high surrogate is consumed as its second half and not tested alone. In "a"
    // followed by U+1F600 the halves sit at 1 and 2, and the result is 1.
    if (afterHigh) {
      afterHigh = false;
      const uint cp = QChar::surrogateToUcs4(high, u);
      // A pair reports the position of its high surrogate, where the emoji starts.
      if (cp >= 0x1D000 && cp <= 0x1F9C0) return i - 1;
      continue;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      afterHigh = true;
      high = u;
      continue;
    }
    if (isEmojiUnit(u)) return i;
  }
  return -1;
}

}  // namespace Util
