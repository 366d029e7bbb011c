/*
 * Pins down the exact results of the shared helpers: sizes, speeds and durations as text, URL
 * escaping, path and file name checks, emoji search, random strings and clocks. Many tests are
 * tables, where a slot ending in _data adds rows and the slot of the same name runs once per row,
 * reading its columns with QFETCH. Spaces at the start or end of an expected text are part of the
 * result. The texts with grouped digits depend on the locale set during static initialisation.
 */
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdlib>

#include "common/count.h"
#include "common/memoryinfo.h"
#include "common/sharedconstants.h"
#include "common/uploaddata.h"
#include "common/util.h"
#include "testenv.h"

// The size and speed texts follow the system locale; pin it before Qt reads it.
static const bool kEnglishLocale = [] {
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANG", "en_US.UTF-8");
  return true;
}();

class TestUtil : public QObject {
  Q_OBJECT

 private slots:
  // By now the initialiser has already set the environment; this check is the one place that uses
  // the constant.
  void initTestCase() { QVERIFY(kEnglishLocale); }

  void sizeCalc_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 Bytes";
    QTest::newRow("1023") << qint64(1023) << "1023 Bytes";
    // A negative count lies below the 1024 threshold, so it is printed as plain bytes.
    QTest::newRow("negative stays bytes") << qint64(-5) << "-5 Bytes";
    QTest::newRow("1024") << qint64(1024) << "1.00 KB";
    // The unit is chosen from the byte count before rounding: 1048575 is still below 1048576, so
    // it stays in KB, and 1048575 / 1024 = 1023.999 then rounds to 1,024.00.
    QTest::newRow("last KB") << qint64(1048575) << "1,024.00 KB";
    QTest::newRow("1 MB") << qint64(1048576) << "1.00 MB";
    QTest::newRow("1.5 MB") << qint64(1572864) << "1.50 MB";
    QTest::newRow("1 GB") << qint64(1073741824) << "1.00 GB";
    // GB is the largest unit used here: 2^40 / 2^30 = 1024, printed as 1,024.00 GB although
    // tr_size knows a name for TB.
    QTest::newRow("no TB step") << (qint64(1) << 40) << "1,024.00 GB";
  }
  void sizeCalc() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(Util::SizeCalc(bytes), text);
  }

  void trSize() {
    const QStringList names{"Bytes", "KB", "MB", "GB", "TB"};
    for (int i = 0; i < names.size(); ++i) QCOMPARE(Util::tr_size(Util::Size(i)), names.at(i));
    // One past the last unit and one before the first both give an empty string, so an
    // out-of-range value cast to the enum is tolerated.
    QCOMPARE(Util::tr_size(Util::Size(5)), QString());
    QCOMPARE(Util::tr_size(Util::Size(-1)), QString());
  }

  void speedFromBps_data() {
    QTest::addColumn<qint64>("bps");
    QTest::addColumn<bool>("bits");
    QTest::addColumn<QString>("text");
    // Zero and negative rates give a text with a leading space. 1023 bytes also come to 0 in whole
    // KiB, but that text has no space.
    QTest::newRow("zero bytes") << qint64(0) << false << " 0 KB/";
    QTest::newRow("zero bits") << qint64(0) << true << " 0 Kbit/";
    QTest::newRow("negative") << qint64(-3) << false << " 0 KB/";
    QTest::newRow("below 1 KiB has no space") << qint64(1023) << false << "0 KB/";
    // The switch to MB needs more than 1024 KB: 1048576 / 1024 is exactly 1024 and stays in KB,
    // while 2097152 gives 2048 KB and becomes 2.00 MB.
    QTest::newRow("1024 KB is not MB") << qint64(1048576) << false << "1024 KB/";
    QTest::newRow("2 MB") << qint64(2097152) << false << "2.00 MB/";
    QTest::newRow("1024 Kbit boundary") << qint64(131072) << true << "1024 Kbit/";
    // 132096 / 1024 = 129 KiB, times 8 = 1032 Kbit, which is above 1024; 1032 / 1024 = 1.0078 is
    // shown as 1.01.
    QTest::newRow("just over") << qint64(132096) << true << "1.01 Mbit/";
    // Whole KiB are taken before the factor 8: 2047 / 1024 = 1, times 8 = 8. Multiplying first
    // would give 16376 / 1024 = 15.
    QTest::newRow("remainder dropped") << qint64(2047) << true << "8 Kbit/";
  }
  void speedFromBps() {
    QFETCH(qint64, bps);
    QFETCH(bool, bits);
    QFETCH(QString, text);
    QCOMPARE(Util::SpeedFromBps(bps, bits), text);
  }

  void speedCalc() {
    // Half a second ago, 3 MiB: about 6 MB/s; the exact figure depends on the clock.
    const QTime start = QTime::currentTime().addMSecs(-500);
    const QString text = Util::SpeedCalc(3 * 1048576, start);
    // A slow run only lengthens the elapsed time and lowers the figure, so one digit before the
    // point is enough. The text stays in MB until about three seconds have passed.
    QVERIFY2(QRegularExpression("^\\d\\.\\d\\d MB/s$").match(text).hasMatch(), qPrintable(text));
    // KB is the smallest unit for a measured speed, even for no bytes at all.
    QCOMPARE(Util::SpeedCalc(0, start), QString("0.00 KB/s"));
    const QTime past = QTime::currentTime().addSecs(-1);
    // The cast comes before the shift because 4 << 30 does not fit in a 32-bit int. 4 GiB in about
    // one second gives roughly 4 GB/s.
    const QString gb = Util::SpeedCalc(qint64(4) << 30, past);
    QVERIFY2(gb.endsWith(" GB/s"), qPrintable(gb));
    // No time elapsed yet must not divide by zero into "inf".
    QCOMPARE(Util::SpeedCalc(100, QTime::currentTime().addSecs(1)).contains("inf"), false);
  }

  void slider_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("kib");
    // The rows fit three straight pieces. From 0 to 2 each step adds 8 to 32. From 3 to 50 the
    // value is position times 20.48, so 3 gives 61.44 and 50 gives 1024. From 51 each step adds
    // 61.44: 1146.88 + 48 * 61.44 = 4096 at 99.
    QTest::newRow("0") << 0 << 32.0;
    QTest::newRow("1") << 1 << 40.0;
    QTest::newRow("2") << 2 << 48.0;
    QTest::newRow("3") << 3 << 61.44;
    QTest::newRow("50") << 50 << 1024.0;
    QTest::newRow("51") << 51 << 1146.88;
    QTest::newRow("99") << 99 << 4096.0;
    QTest::newRow("100") << 100 << 4157.44;
  }
  void slider() {
    QFETCH(int, position);
    QFETCH(double, kib);
    // QCOMPARE compares doubles with a small relative tolerance, so values such as 61.44 need not
    // match to the last bit.
    QCOMPARE(Util::uploadSpeedFromSliderValue(position), kib);
  }

  void timeSince_data() {
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<QString>("text");
    // A time in the future is not clamped: it comes out as a negative number of seconds.
    QTest::newRow("future") << -10 << "-10 second(s)";
    QTest::newRow("59 s") << 59 << "59 second(s)";
    QTest::newRow("60 s") << 60 << "1 minute(s), 0 second(s)";
    QTest::newRow("last minute") << 3599 << "59 minute(s), 59 second(s)";
    QTest::newRow("hour") << 3661 << "1 hour(s) 1 minute(s), 1 second(s)";
    // Detail drops as the span grows: from one day on minutes and seconds disappear, and from
    // seven days on the hours do too. 90000 = 86400 + 3600 gives 1 day and 1 hour.
    QTest::newRow("day") << 90000 << "1 day(s), 1 hour(s) ";
    QTest::newRow("last of the week") << 604799 << "6 day(s), 23 hour(s) ";
    QTest::newRow("a week") << 604800 << "7 day(s)";
  }
  void timeSince() {
    QFETCH(int, secondsAgo);
    QFETCH(QString, text);
    // Half a second of slack keeps the whole-second count stable while the test runs.
    const qint64 slack = secondsAgo >= 0 ? 500 : -500;
    // For 59 the moment lies 59.5 s back and for -10 it lies 10.5 s ahead; cut toward zero, both
    // give the number in the row.
    const QDateTime then = QDateTime::currentDateTime().addMSecs(-(qint64(secondsAgo) * 1000 + slack));
    QCOMPARE(Util::TimeSince(then), text);
  }

  void dayString_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // The seconds are printed even when they are 0, while larger parts appear only when they are
    // not 0. Zero takes the singular form, and each part brings its own leading space.
    QTest::newRow("0") << 0 << " 0 second";
    QTest::newRow("1") << 1 << " 1 second";
    QTest::newRow("2") << 2 << " 2 seconds";
    QTest::newRow("61") << 61 << " 1 min 1 second";
    QTest::newRow("120") << 120 << " 2 mins 0 second";
    QTest::newRow("exact hour") << 3600 << " 1 hour 0 second";
    QTest::newRow("2 hours") << 7200 << " 2 hours 0 second";
    // 90061 = 86400 + 3600 + 60 + 1, so each unit occurs exactly once and in the singular.
    QTest::newRow("all parts") << 90061 << " 1 day 1 hour 1 min 1 second";
    QTest::newRow("2 days") << 172800 << " 2 days 0 second";
    QTest::newRow("-5") << -5 << "Any second now";
    // The two negative rows differ in their remainder: -5 % 60 is -5, but -60 % 60 is 0 and gives
    // the same text as zero.
    QTest::newRow("-60") << -60 << " 0 second";
  }
  void dayString() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(Util::DayStringFromSeconds(seconds), text);
  }

  void count() {
    QCOMPARE(Count(1, 2048).tr(), QString("1 file ( 2.00 KB )"));
    QCOMPARE(Count(0, 0).tr(), QString("0 files ( 0 Bytes )"));
    QCOMPARE(Count(3, 1048576).tr(), QString("3 files ( 1.00 MB )"));
    // Unlike tr, toString does not choose between singular and plural, so one file still reads "1
    // files".
    QCOMPARE(Count(1, 5).toString(), QString("1 files 5 Bytes"));
    const Count d = Count(3, 10) - Count(5, 20);
    // Subtraction treats the two fields differently: the file count may go negative, 3 - 5 = -2,
    // while the bytes stop at 0 instead of 10 - 20 = -10.
    QCOMPARE(d.files, -2);
    QCOMPARE(d.bytes, qint64(0));
    const Count p = Count(5, 20) - Count(3, 10);
    QCOMPARE(p.files, 2);
    QCOMPARE(p.bytes, qint64(10));
  }

  void uploadAction() {
    QCOMPARE(toString(UploadData::Added), QString("UploadData::Added"));
    QCOMPARE(toString(UploadData::ChecksumRetry), QString("UploadData::ChecksumRetry"));
    QCOMPARE(toString(UploadData::DataChanged), QString("UploadData::DataChanged"));
    // 10 and -1 lie outside the known actions, and the cast lets them through, so toString has to
    // answer for values without a name.
    QCOMPARE(toString(UploadData::UploadAction(10)), QString("UploadData::Invalid"));
    QCOMPARE(toString(UploadData::UploadAction(-1)), QString("UploadData::Invalid"));
    QString out;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its text into
    // out. The quotes and the trailing space are how QDebug prints a QString.
    QDebug(&out) << UploadData::Uploaded;
    QCOMPARE(out, QString("\"UploadData::Uploaded\" "));
  }

  void memory() {
    const auto a = GetProcessMemory();
    const auto b = GetProcessMemory();
    // Both results are alive at the same time, so different pointers prove that each call delivers
    // its own object.
    QVERIFY(a && b && a != b);
    QCOMPARE(a->current, qint64(0));
    QCOMPARE(a->toString(), QString("current: 0 Bytes max: 0 Bytes"));
  }

  void clock() {
    const qint64 s = Util::getmolvotimeofday();
    const qint64 ms = Util::getmolvotimeofdayms();
    // The two clocks are read one after the other and may straddle the turn of a second, so a
    // difference of 1 is allowed.
    QVERIFY(qAbs(ms / 1000 - s) <= 1);
    QVERIFY(qAbs(QDateTime::currentMSecsSinceEpoch() - ms) < 1000);
    QVERIFY(Util::elapsedms(ms) >= 0);
    QElapsedTimer t;
    t.start();
    Util::Sleep(20);
    // One millisecond less than the requested sleep is accepted, because both the sleep and the
    // timer round to whole milliseconds.
    QVERIFY(t.elapsed() >= 19);
  }

  void calendar() {
    // en_US starts its week on Sunday.
    QCOMPARE(Util::FirstDayOfWeek(), 7);
    QCOMPARE(Util::FirstDayOfWeekStr(), QString("Sunday"));
    const QDateTime now = QDateTime::currentDateTime();
    // offsetFromUtc counts seconds east of UTC and includes daylight saving for that moment, so
    // the helper has to return seconds for the current date too.
    QCOMPARE(Util::GetTimeZoneOffset(), now.offsetFromUtc());
  }

  void urlEncode() {
    // Slash and colon stay as they are so that paths remain readable, a space becomes %20 and not
    // a plus, and a literal plus is escaped.
    QCOMPARE(Util::urlEncode("a b/c:d+e?f%g"), QByteArray("a%20b/c:d%2Be%3Ff%25g"));
    QCOMPARE(Util::urlEncode("-._~AZaz09"), QByteArray("-._~AZaz09"));
    // Characters outside ASCII are escaped byte by byte from their UTF-8 form, so one accented
    // letter becomes two escapes.
    QCOMPARE(Util::urlEncode(QString::fromUtf8("\xc3\xa9&=#")), QByteArray("%C3%A9%26%3D%23"));
  }

  void replacements_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("c");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("plus") << "a+b+c"
                          << "+" << true << "a%2Bb%2Bc";
    QTest::newRow("percent") << "100%"
                             << "%" << true << "100%25";
    QTest::newRow("question") << "a?"
                              << "?" << true << "a%3F";
    QTest::newRow("absent") << "abc"
                            << "+" << false << "abc";
    // Only characters with an entry in the replacement table are touched: the ampersand occurs in
    // the text, yet the call reports no change.
    QTest::newRow("not a key") << "a&b"
                               << "&" << false << "a&b";
  }
  void replacements() {
    QFETCH(QString, text);
    QFETCH(QString, c);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    // The call edits its first argument in place and returns whether anything was replaced, so
    // text is compared after it with the expected result.
    QCOMPARE(Util::ReplaceSpecialCharacters(text, c.at(0)), changed);
    QCOMPARE(text, result);
  }

  void replacementOrderEscapesPercentFirst() {
    QString v = "50%+?";
    // Each pass works on the output of the one before, so percent has to come first. If plus were
    // handled earlier, its %2B would turn into %252B in the percent pass.
    for (const char c : urlEncodeInclude) Util::ReplaceSpecialCharacters(v, QLatin1Char(c));
    QCOMPARE(v, QString("50%25%2B%3F"));
    QCOMPARE(Util::create_replacements_func().size(), 3);
  }

  void redactUrl_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("redacted");
    QTest::newRow("both spellings") << "https://h/p?apikey=s1&x=1&APIKEY=s2"
                                    << "https://h/p?x=1";
    QTest::newRow("other spelling kept") << "https://h/p?ApiKey=k"
                                         << "https://h/p?ApiKey=k";
    // When no parameter is left, the question mark goes as well.
    QTest::newRow("only key") << "https://h/p?apikey=s"
                              << "https://h/p";
    QTest::newRow("repeated") << "https://h/p?apikey=a&apikey=b&q=2"
                              << "https://h/p?q=2";
    QTest::newRow("no query") << "https://h/p"
                              << "https://h/p";
  }
  void redactUrl() {
    QFETCH(QString, url);
    QFETCH(QString, redacted);
    QCOMPARE(Util::redactUrl(QUrl(url)), redacted);
  }

  void randomAndPointer() {
    QCOMPARE(Util::random_string(0), QString());
    const QString r = Util::random_string(64);
    QCOMPARE(r.size(), 64);
    QVERIFY(QRegularExpression("^[0-9A-Za-z]+$").match(r).hasMatch());
    // Not from rand(): two processes seeded alike (the client seeds it by the second it
    // started) would make the same names.
    std::srand(7);
    const QString first = Util::random_string(32);
    std::srand(7);
    // Strings of 32 characters drawn at random do not coincide in practice, so an equal result
    // would mean that the names follow the seed.
    QVERIFY(Util::random_string(32) != first);
    // The width is fixed at 16 hex digits, the size of a 64-bit value, with zeros filled in on the
    // left: 255 is ff after 14 zeros.
    QCOMPARE(Util::PointerToString(255), QString("0x00000000000000ff"));
    QCOMPARE(Util::PointerToString(~quint64(0)), QString("0xffffffffffffffff"));
  }

  void getEnv() {
    qputenv("MOLVO_UTIL_TEST", "v\xe9");
    // A lone 0xE9 byte is not valid UTF-8, so this equality holds only if the value is read as
    // Latin-1, whatever the locale set above.
    QCOMPARE(Util::GetEnv("MOLVO_UTIL_TEST"), QString::fromLatin1("v\xe9"));
    qunsetenv("MOLVO_UTIL_TEST");
    // An unset variable gives a null string, which callers can tell from one that is set but
    // empty.
    QVERIFY(Util::GetEnv("MOLVO_UTIL_TEST").isNull());
  }

  void partOfPath_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("same") << "/a/b"
                          << "/a/b" << false;
    // Sharing the first characters is not enough: /a/bc starts with /a/b, but the match does not
    // end at a separator. A path is not inside itself either.
    QTest::newRow("sibling prefix") << "/a/b"
                                    << "/a/bc" << false;
    QTest::newRow("case ignored") << "/a/b"
                                  << "/A/B/c" << true;
    QTest::newRow("parent with slash") << "/a/b/"
                                       << "/a/b/c" << true;
    QTest::newRow("shorter") << "/a/b"
                             << "/a" << false;
    QTest::newRow("elsewhere") << "/a/b"
                               << "/x/y/z" << false;
  }
  void partOfPath() {
    QFETCH(QString, parent);
    QFETCH(QString, path);
    QFETCH(bool, inside);
    QCOMPARE(Util::is_part_of_path(parent, path), inside);
  }

  void pathIsEqual() {
    const QString composed = QString::fromUtf8("caf\xc3\xa9");
    const QString decomposed = QString::fromUtf8("cafe\xcc\x81");
    QVERIFY(composed != decomposed);
    // The first string holds one accented character, the second a plain e followed by a combining
    // accent. They look alike but differ unit by unit, so the comparison has to normalise both.
    // Unlike is_part_of_path, it respects case.
    QVERIFY(Util::PathIsEqual(composed, decomposed));
    QVERIFY(!Util::PathIsEqual("/A", "/a"));
  }

  void names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("illegal");
    QTest::addColumn<int>("illegalAt");
    QTest::newRow("plain") << "report.txt" << false << false << -1;
    QTest::newRow("colon") << "a:b" << true << false << -1;
    QTest::newRow("slash") << "a/b" << false << false << -1;
    QTest::newRow("backslash") << "a\\b" << true << false << -1;
    QTest::newRow("pipe") << "a|b" << true << false << -1;
    // The two checks part ways for this name and the next: index_of_invalid_ascii reports the
    // carriage return, at 4 here, while contains_illegal_ascii lets the name pass. One cannot
    // stand in for the other.
    QTest::newRow("icon") << "Icon\r" << false << false << 4;
    QTest::newRow("my icon") << "My Icon\r" << false << false << 7;
    QTest::newRow("tab") << "a\tb" << false << true << 1;
    QTest::newRow("line separator") << QString("x") + QChar(0x2028) << false << true << 1;
    QTest::newRow("line feed allowed") << "a\nb" << false << false << -1;
    QTest::newRow("delete") << QString("ab") + QChar(0x7F) << false << true << 2;
    // Built from a QChar, the string has length 1 and really contains the NUL; a string literal
    // would end at it and be empty.
    QTest::newRow("nul") << QString(QChar(0)) << false << true << 0;
    QTest::newRow("latin-1 allowed") << QString::fromUtf8("\xc2\x80\xc3\xbf") << false << false << -1;
    QTest::newRow("empty") << "" << false << false << -1;
  }
  void names() {
    QFETCH(QString, name);
    QFETCH(bool, windows);
    QFETCH(bool, illegal);
    QFETCH(int, illegalAt);
    QCOMPARE(Util::contains_invalid_windows_char(name), windows);
    QCOMPARE(Util::contains_illegal_ascii(name), illegal);
    QCOMPARE(Util::index_of_invalid_ascii(name), illegalAt);
  }

  void windowsChars() {
    QCOMPARE(invalidWindowsChars.size(), 8);
    // Looping over a QByteArray visits just its eight characters, whereas looping over the literal
    // itself would also pass in the terminating NUL.
    for (const char c : QByteArray(":?*<\">|\\")) QVERIFY(Util::is_invalid_windows_char(QLatin1Char(c)));
    QVERIFY(!Util::is_invalid_windows_char(QLatin1Char('/')));
    QCOMPARE(standardExcludes.size(), 14);
    QVERIFY(standardExcludes.contains("Icon\r"));
    QVERIFY(softwareBaseUrl.startsWith("https://"));
  }

  void emoji_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("latin") << "plain text" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("e acute") << QString::fromUtf8("caf\xc3\xa9") << -1;
    QTest::newRow("heart") << QString("a") + QChar(0x2764) << 1;
    QTest::newRow("copyright") << QString("ab") + QChar(0x00A9) << 2;
    QTest::newRow("variation selector") << QString("x") + QChar(0xFE0F) << 1;
    QTest::newRow("star") << QString(QChar(0x2B50)) << 0;
    QTest::newRow("keycap range edge") << QString(QChar(0x2B08)) << -1;
    // Indexes count UTF-16 units and point at the high surrogate: after "ab" the pair takes units
    // 2 and 3, so the result is 2.
    QTest::newRow("grinning face pair") << QString("ab") + QString::fromUcs4(U"\U0001F600") << 2;
    // This character also needs a surrogate pair, so a pair alone does not count as an emoji; the
    // decoded code point has to lie in a listed range.
    QTest::newRow("astral non-emoji") << QString::fromUcs4(U"\U00020000") << -1;
    QTest::newRow("range top") << QString::fromUcs4(U"\U0001F9C0") << 0;
    QTest::newRow("above range") << QString::fromUcs4(U"\U0001F9C1") << -1;
    // The unit after a high surrogate is consumed by it, even when it would match alone.
    QTest::newRow("lone high then heart") << QString(QChar(0xD83D)) + QChar(0x2764) << -1;
  }
  void emoji() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(Util::index_of_emojii(text), index);
    QCOMPARE(Util::contains_emojii(text), index >= 0);
  }
};

MOLVO_TEST_MAIN(TestUtil)
#include "tst_util.moc"
