#pragma once

#include <QMetaType>
#include <QString>

// glibc's <sys/sysmacros.h> may define these as macros.
#undef major
#undef minor

// The client's version number: four parts ("3.2.104.1160"), each -1 when unknown, and whether
// the update channel demands the update. It describes the running client and the newest one the
// update channel offers; it is read from text, printed and compared.
class ClientVersion {
 public:
  // The unknown version: every part -1, not forced.
  ClientVersion() = default;
  ClientVersion(int major, int minor, int revision, int build, bool forced = false);

  // Exactly four parts separated by "."; any other count gives the unknown version. A part that
  // is not a base-10 number of 0 or more becomes -1, the others keep their values. Never forced.
  static ClientVersion fromString(const QString& text);
  // "%1.%2.%3.%4", or "Unknown" when any part is unknown. The forced flag is not printed.
  QString toString() const;

  // True when every part is known, that is when it prints as a version.
  bool isValid() const;
  bool forced() const { return forceUpdate; }
  void setForced(bool forced) { forceUpdate = forced; }
  int part(int i) const;

  // a < b: a is older than b. Known versions compare part by part in order of significance
  // (3.3.0.0 is newer than 3.2.104.1160, and not the other way round). A version with an
  // unknown part is older than every known version and never newer than anything, so an
  // unreadable offer is never taken for an update. The forced flag takes no part.
  bool operator<(const ClientVersion& other) const;
  // Equal parts (the forced flag takes no part); every version with an unknown part is the
  // same unknown version.
  bool operator==(const ClientVersion& other) const;
  bool operator!=(const ClientVersion& other) const { return !(*this == other); }

  int major = -1;
  int minor = -1;
  int revision = -1;
  int build = -1;
  bool forceUpdate = false;
};

Q_DECLARE_METATYPE(ClientVersion)
