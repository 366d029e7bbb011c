#pragma once

#include <QString>
#include <QStringList>

#include "common/net.h"

// The service hosts of this build, one per role, as host names with an optional port
// ("127.0.0.1:18443"); a value may also start with "https://" (or "http://" for a loopback host
// with a port), which sanitize() keeps. The value in use is the first non-empty one of:
//   1. the environment variable MOLVO_HOST_<ROLE> (the role in upper case),
//   2. the settings store key "servicehosts/<role>",
//   3. the brand's host for the role.
// This build's brand points every role at the local service emulator on the loopback address;
// the ports are fixed so that the emulator and the client meet without set-up.
// host() reads the settings store: never call it while holding the store lock.
class ServiceHosts {
 public:
  static constexpr const char* FileSystem = "filesystem";  // 127.0.0.1:18443, the brand's file-service host
  static constexpr const char* Upload = "upload";          // 127.0.0.1:18444
  static constexpr const char* Download = "download";      // 127.0.0.1:18445
  static constexpr const char* Tasks = "tasks";            // 127.0.0.1:18446
  static constexpr const char* Api = "api";                // 127.0.0.1:18447
  static constexpr const char* Listing = "listing";        // 127.0.0.1:18448, development listing host
  static constexpr const char* Identity = "identity";      // 127.0.0.1:18449, sign-in provider
  static constexpr const char* IdentityDev = "identity_dev";  // 127.0.0.1:18450, development sign-in provider
  static constexpr const char* Push = "push";                 // 127.0.0.1:18451, push channel
  static constexpr const char* CrashReport = "crashreport";   // 127.0.0.1:18453, the brand's public web host
  static constexpr const char* Statistics = "statistics";     // 127.0.0.1:18454, upload statistics
  static constexpr const char* NewClient = "newclient";       // 127.0.0.1:18455, the new desktop application's software host
  // The online check's raw HTTP target: a dotted IPv4 address and a port (80 when none is given).
  static constexpr const char* Ping = "ping";  // Net::molvoclouddotcom, port 80

  static QString host(const QString& role);
  static QString defaultHost(const QString& role);
  static bool isKnown(const QString& role);
  static QStringList roles();
  static QString environmentName(const QString& role);

  // The online check's target from the "ping" role, with the check's own time-outs.
  static Net::PingConfig pingConfig();

  // Stores (or, with an empty value, removes) the store override of a role.
  static void setStored(const QString& role, const QString& value);
};
