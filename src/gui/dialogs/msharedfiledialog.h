#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

// The overlay through which the user shares one remote item: a dimmed veil over the main
// window with a light box in the middle. Once shown it asks its owner (shareFile) to switch
// sharing on; the owner passes the service's answer to gotShareInformation, and the box shows
// the public link, with a button that copies it, or an error text. The link is built from the
// answer's path and the account's web host, and shown only when it is an https address on that
// host: anything else is treated as a failed answer.
class MSharedFileDialog : public QWidget {
  Q_OBJECT

 public:
  MSharedFileDialog(const QString& name, const QString& path, QSize size, QWidget* parent = nullptr);
  ~MSharedFileDialog() override;

  void gotShareInformation(const QString& path, const QString& url, const bool& shared, const bool& error);
  void addToClipboard(const QString& text);

  QString publicAddress() const { return m_publicAddress; }
  QString remotePath() const { return m_path; }
  QLabel* label() const { return m_label; }
  QPushButton* copyButton() const { return m_copyButton; }
  QPushButton* closeButton() const { return m_closeButton; }
  QWidget* veil() const { return m_veil; }

  // The base that a link path is appended to: the account's web host from the service links
  // when there is one, else "https://" and the brand's web host.
  static QString linkBase();
  // The public address of a link path, or an invalid URL when base and path do not make an
  // https address on the base's host.
  static QUrl publicUrlFor(const QString& base, const QString& linkPath);

 signals:
  void shareFile(QString path, bool enabled);
  void closedByUser();

 public slots:
  void delayedStart();
  void callShare(bool on);
  void on_closeButton_clicked();
  void on_copyButton_clicked();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  enum State { Waiting, Failed, Shown };

  void retext();
  void showError();

  State m_state = Waiting;
  QString m_name;
  QString m_path;
  QString m_publicAddress;
  QWidget* m_veil = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_label = nullptr;
  QPushButton* m_closeButton = nullptr;
  QPushButton* m_copyButton = nullptr;
};
