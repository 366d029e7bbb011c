#pragma once

#include <QString>

// The raw online check: one HTTP request over a plain TCP socket, without Qt's network access
// stack and whatever state it may be stuck in. It blocks its caller (never the GUI thread) for
// at most the connect time-out plus the read time-out.
namespace Net {

// The ping host's IPv4 address, the built-in default of the ping target.
extern const char* const molvoclouddotcom;

struct PingResult {
  QString error;  // empty on success
  bool success = false;
};

// Where and how patiently the online check pings; these are the built-in defaults. The host and
// port are settings: ServiceHosts::pingConfig() (src/settings) reads them, for setPingConfig().
struct PingConfig {
  QString host = QString::fromLatin1(molvoclouddotcom);
  int port = 80;
  int connectTimeoutMs = 10000;
  int readTimeoutMs = 10000;
};
void setPingConfig(const PingConfig& config);
PingConfig pingConfig();

// Sends the fixed request to the dotted IPv4 address and waits for any answer, with the
// configured time-outs. Any reply counts, also the peer closing at once.
PingResult http_ping(const char* address, int port);
PingResult http_ping(const char* address, int port, int connectTimeoutMs, int readTimeoutMs);
// A ping of the configured host and port.
bool is_online();

// The fixed request bytes.
QByteArray pingRequest();

}  // namespace Net
