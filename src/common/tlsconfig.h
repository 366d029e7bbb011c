#pragma once

#include <QByteArray>
#include <QObject>

// Makes the compiled-in CA bundle the only trust of every TLS connection of the process, and
// hands the same certificates to the network access manager's own chain check.
class TLSConfig : public QObject {
  Q_OBJECT

 public:
  explicit TLSConfig(QByteArray bundle, QObject* parent = nullptr);
  ~TLSConfig() override;

  // Loads the bundle on the first call that finds it undetermined.
  bool isValid();
  bool determine();

  // The bytes of the compiled-in resource "root_bundle".
  static QByteArray compiledBundle();

 private:
  QByteArray m_bundle;
  int m_state = 0;  // 0 not yet determined, 1 valid, 2 invalid
};
