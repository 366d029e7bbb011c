/*
 * Reads, prints and orders four-part version numbers. Negative input is turned into -1, the mark
 * of an unknown part, both in the constructor and in fromString(), and one such part makes
 * isValid() false. Printing and both comparisons ask isValid() first, so the part-by-part loops
 * see only known numbers.
 */
#include "updater/clientversion.h"

#include <QStringList>

ClientVersion::ClientVersion(int major, int minor, int revision, int build, bool forced)
    : major(major < 0 ? -1 : major),
      minor(minor < 0 ? -1 : minor),
      revision(revision < 0 ? -1 : revision),
      build(build < 0 ? -1 : build),
      forceUpdate(forced) {}

ClientVersion ClientVersion::fromString(const QString& text) {
  ClientVersion v;
  // Empty parts are kept so that they count: "3.2..1160" still has four parts and becomes 3, 2,
  // -1, 1160, which is not valid.
  const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts, Qt::CaseSensitive);
  if (parts.size() != 4) return v;
  int* fields[4] = {&v.major, &v.minor, &v.revision, &v.build};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int n = parts.at(i).toInt(&ok, 10);
    // A negative number is no version part: it would print as one ("3.-2.0.0") and compare
    // below every real part.
    *fields[i] = ok && n >= 0 ? n : -1;
  }
  return v;
}

QString ClientVersion::toString() const {
  if (!isValid()) return QStringLiteral("Unknown");
  return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(revision).arg(build);
}

bool ClientVersion::isValid() const { return major >= 0 && minor >= 0 && revision >= 0 && build >= 0; }

int ClientVersion::part(int i) const {
  switch (i) {
    case 0:
      return major;
    case 1:
      return minor;
    case 2:
      return revision;
    case 3:
      return build;
    default:
      return -1;
  }
}

bool ClientVersion::operator<(const ClientVersion& other) const {
  // other is tested first so that two unknown versions give false both ways, matching operator==,
  // which calls them equal.
  if (!other.isValid()) return false;
  if (!isValid()) return true;
  for (int i = 0; i < 4; ++i)
    if (part(i) != other.part(i)) return part(i) < other.part(i);
  return false;
}

bool ClientVersion::operator==(const ClientVersion& other) const {
  if (!isValid() || !other.isValid()) return isValid() == other.isValid();
  for (int i = 0; i < 4; ++i)
    if (part(i) != other.part(i)) return false;
  return true;
}
