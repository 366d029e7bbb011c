#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class transformmodel;

// The details of one synchronisation problem: what it is, the path, a longer description, and
// Retry for a name fix (a blocked item has none). The window closes and deletes itself when its
// row leaves the model, on Ctrl+W, or by its close button.
class transformerrordetailswidget : public QWidget {
  Q_OBJECT

 public:
  // `id` names a row of the model at this moment.
  transformerrordetailswidget(transformmodel* model, int id, QWidget* parent = nullptr);
  ~transformerrordetailswidget() override;

  int id() const { return m_id; }

 signals:
  void retry_clicked(int id);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void removed_id(int id);
  void on_pushButton_clicked();

 private:
  int m_id;
  transformmodel* m_model;
};
