#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

#include "common/error.h"

// Process-wide state of the file protocol: the base-URL table from which every request's host
// is chosen, the user agent, and this computer's device name and id. Filled once by init()
// during start-up; the setters may replace single values later (a newly connected device).
// Readers on any thread see whole values: every value is published under one lock.
namespace Mftp {

// Outer key: the name of a query item; inner key: its value (or the outer key itself, or
// "default"); value: a base URL ("https://host[:port]", no trailing slash).
using UrlTable = QHash<QString, QHash<QString, QString>>;

class Checksummer;

Error init(QByteArray useragent, QByteArray defaultDevice, QByteArray defaultDeviceId,
           QHash<QString, QHash<QString, QString>>& baseUrls);

// The built-in table with the same keys as the service configuration's (without "api"/"api").
UrlTable defaultUrls();

void set_base_url(UrlTable table);
UrlTable base_urls();
void set_useragent(QByteArray useragent);
// The user agent's bytes up to the first zero byte, as UTF-8.
QString get_user_agent();
QByteArray get_user_agent_bytes();
void set_default_device(QByteArray device);
QByteArray get_default_device();
void set_default_device_id(QByteArray id);
QByteArray get_default_device_id();

// The checksum service shared by the checksum tasks; created by init(), lives until the
// process ends. Null before init().
extern Checksummer* defaultChecksummer;

// Whether a confirm-file store with this many entries moves them into its database: above 100.
extern const std::function<bool(int)> default_should_use_cache_func;

}  // namespace Mftp
