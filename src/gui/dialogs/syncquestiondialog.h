#pragma once

#include <QDialog>

#include "sync/core/syncnotice.h"

class QLabel;
class QPushButton;

// A question the sync puts to the user (a notice that asks): deletes held because they would
// empty the sync folder on one side, or a sync folder that is gone. It only asks. The answer
// goes out through answered(); closing it without one leaves the question open on the problem
// list, from where it is asked again.
class SyncQuestionDialog : public QDialog {
  Q_OBJECT

 public:
  // Held deletes: carry them out, or bring the files back to the side that lost them. A sync
  // folder that is gone: choose it again.
  enum Answer { CarryOut = 0, BringBack = 1, ChooseFolder = 2 };

  SyncQuestionDialog(const MSync::SyncNotice& notice, const QString& product, QWidget* parent = nullptr);
  ~SyncQuestionDialog() override;

  const MSync::SyncNotice& notice() const { return m_notice; }
  QPushButton* carryOutButton() const { return m_carryOut; }
  QPushButton* bringBackButton() const { return m_bringBack; }
  QPushButton* laterButton() const { return m_later; }

 signals:
  void answered(MSync::SyncNotice notice, int answer);

 private:
  void answer(int answer);

  MSync::SyncNotice m_notice;
  QPushButton* m_carryOut = nullptr;
  QPushButton* m_bringBack = nullptr;
  QPushButton* m_later = nullptr;
};
