#pragma once

#include <QCheckBox>
#include <QDir>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "common/error.h"

class Ui_defaultfolderwidget {
 public:
  QVBoxLayout* verticalLayout;
  QHBoxLayout* horizontalLayout;
  QSpacerItem* horizontalSpacer;
  QCheckBox* checkbox;
  QSpacerItem* horizontalSpacer_2;

  void setupUi(QWidget* defaultfolderwidget);
  void retranslateUi(QWidget*) {}
};

// One proposed backup folder on the wizard's backup page: a check box, ticked from the start,
// whose caption gives the folder's name and the size of the files in it. The size is counted
// on the shared thread pool; the caption says so until the count is in.
class defaultfolderwidget : public QWidget {
  Q_OBJECT

 public:
  struct CountResult {
    qint64 files = 0;
    qint64 bytes = 0;
    Error error;
  };

  defaultfolderwidget(QString name, QString path, QWidget* parent = nullptr);
  ~defaultfolderwidget() override;

  bool checked() const;
  QString name() const { return m_name; }
  QString path() const { return m_path; }
  QString text() const;
  bool counted() const { return m_counted; }
  CountResult result() const { return m_result; }
  QCheckBox* checkBox() const { return m_ui->checkbox; }

 private:
  CountResult m_result;
  QString m_name;
  QString m_path;
  bool m_counted = false;
  QFutureWatcher<CountResult>* m_watcher = nullptr;
  Ui_defaultfolderwidget* m_ui = nullptr;
};

// Regular files and their bytes below path, breadth first. Hidden entries are neither counted
// nor entered, links are skipped, an unreadable folder adds nothing. Safe on any thread.
defaultfolderwidget::CountResult CountFiles(const QString& path);
// Dirs | Files | Drives | NoSymLinks | System | NoDotAndDotDot.
extern const QDir::Filters flags;
