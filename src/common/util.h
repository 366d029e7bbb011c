#pragma once

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <QUrl>

// Stateless helpers shared by every component: texts for sizes, speeds and durations,
// the client clock, URL encoding and the checks on names the service rejects.
// Every function is reentrant; the URL and character tables live in common/sharedconstants.h.
namespace Util {

enum Size { Bytes = 0, Kilobytes = 1, Megabytes = 2, Gigabytes = 3, Terabytes = 4 };

// Sizes, speeds and durations.
QString SizeCalc(qint64 bytes);
QString tr_size(Util::Size size);
QString SpeedCalc(qint64 bytes, const QTime& start);
QString SpeedFromBps(qint64 bytesPerSecond, bool bits);
double uploadSpeedFromSliderValue(int position);
QString TimeSince(const QDateTime& then);
QString DayStringFromSeconds(int seconds);

// Calendar and clock.
int GetTimeZoneOffset();
int FirstDayOfWeek();  // 1 Monday .. 7 Sunday
QString FirstDayOfWeekStr();
qint64 getmolvotimeofday();
qint64 getmolvotimeofdayms();
qint64 elapsedms(const qint64& startMs);
void Sleep(int ms);

// URLs and texts.
QByteArray urlEncode(const QString& text);
QHash<QString, QString> create_replacements_func();
bool ReplaceSpecialCharacters(QString& text, const QChar& c);
QString redactUrl(const QUrl& url);
QString random_string(int length);
QString PointerToString(quint64 value);
QString GetEnv(QString name);

// Paths and names.
bool is_part_of_path(const QString& parent, const QString& path);
bool PathIsEqual(const QString& a, const QString& b);
bool is_invalid_windows_char(const QChar& c);
bool contains_invalid_windows_char(const QString& text);
bool is_illegal_ascii_char(const QChar& c);
int index_of_invalid_ascii(const QString& text);
bool contains_illegal_ascii(const QString& text);
bool contains_emojii(const QString& text);
int index_of_emojii(const QString& text);

}  // namespace Util
