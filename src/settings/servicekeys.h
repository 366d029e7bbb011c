#pragma once

#include <QString>
#include <QStringList>

// The one place where the client's built-in service secrets (API keys, client secrets) are
// configured. Each entry has a name and a built-in default; the value in use is the first
// non-empty one of:
//   1. the environment variable MOLVO_KEY_<NAME> (the name in upper case),
//   2. the settings store key "servicekeys/<name>",
//   3. the built-in default.
// Values are never logged. value() reads the settings store, so it must not be called while the
// store lock is held. To add an entry, add its name here and a row to the table in servicekeys.cpp.
class ServiceKeys {
 public:
  static constexpr const char* BrandLinksApiKey = "brand_links_api_key";       // brand-links lookup
  static constexpr const char* ServiceLinksApiKey = "service_links_api_key";   // links by user name
  static constexpr const char* ServiceApiKey = "service_api_key";              // customer record, set-up
  static constexpr const char* DefaultClientSecret = "default_client_secret";  // default sign-in provider
  static constexpr const char* StatisticsApiKey = "statistics_api_key";        // upload statistics
  static constexpr const char* CrashLoggerApiKey = "crashlogger_api_key";      // diagnostics upload

  // The value in use; empty for an unknown name.
  static QString value(const QString& name);
  static QString defaultValue(const QString& name);
  static bool isKnown(const QString& name);
  static QStringList names();
  static QString environmentName(const QString& name);

  // Stores (or, with an empty value, removes) the store override of an entry.
  static void setStored(const QString& name, const QString& value);
};
