// The transfers page and the two footers that follow the uploads and downloads on every page.

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

#include "common/util.h"
#include "gui/dialogs/downloadqueuewidget.h"
#include "gui/dialogs/startupwindow.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/widgets/mouseoverwidget.h"
#include "gui/widgets/mwdownloaditemdelegate.h"
#include "gui/widgets/mwuploaditemdelegate.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/uploadmodel.h"
#include "gui/widgets/mwmainwbutton.h"


// Connects the models, delegates and footers to this page. The models must be set before this is
// called: a missing one leaves its table without model, delegate and progress signal.
void mwGui::setupTransfers() {
  mConnections << connect(mUi->clearDownloadsButton, &QPushButton::clicked, this, [this] {
    // The queue window is made on the first click and reused until its closed signal clears the
    // pointer. It has no parent, so this window does not delete it as a child.
    if (!mDownloadQueueWindow) {
      auto* queue = new DownloadQueueWidget(mDownloadQueueModel, nullptr);
      mDownloadQueueWindow = queue;
      connect(queue, &DownloadQueueWidget::closed, this, &mwGui::disconnect_downloadqueue_window);
    }
    mDownloadQueueWindow->show();
    mDownloadQueueWindow->raise();
  });
  if (mDownloadModel) {
    mUi->downloadTableView->setModel(mDownloadModel);
    mDownloadDelegate = new mwDownloadItemDelegate(mUi->downloadTableView, this);
    mDownloadDelegate->setDownloadModel(mDownloadModel);
    mUi->downloadTableView->setItemDelegate(mDownloadDelegate);
    connect(mDownloadModel, &DownloadModel::downloadProgress, this, &mwGui::downloadProgressSlot);
  }
  if (mUploadModel) {
    mUi->uploadTableView->setModel(mUploadModel);
    mUploadDelegate = new mwUploadItemDelegate(mUi->uploadTableView, this);
    mUploadDelegate->setDownloadModel(mUploadModel);
    mUi->uploadTableView->setItemDelegate(mUploadDelegate);
    connect(mUploadModel, &UploadModel::uploadProgress, this, &mwGui::uploadProgressSlot);
  }
  mUi->currentBpsLabel->clear();
  mUi->totalProgressValueLabel->clear();
  // The bars count in whole percent, which is what showTransferBar() sets.
  mUi->totalProgressbar->setRange(0, 100);
  mUi->totalProgressbar->setValue(0);
  mUi->currentBpsLabel_up->clear();
  mUi->totalProgressValueLabel_up->clear();
  mUi->totalProgressbar_up->setRange(0, 100);
  mUi->totalProgressbar_up->setValue(0);
  // Both bars stay hidden until a progress signal reports at least one file.
  mUi->downloadBar->hide();
  mUi->uploadbar->hide();
  connect(mUi->footerParentWidget, &mouseoverWidget::mouseClicked, this, &mwGui::footerMouseClicked);
  connect(mUi->footerParentWidgetUpload, &mouseoverWidget::mouseClicked, this, &mwGui::footerMouseClicked);
  for (QTableView* view : {mUi->uploadTableView, mUi->downloadTableView}) {
    if (!view->model()) continue;
    QHeaderView* header = view->horizontalHeader();
    if (header->count() > 0) header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Columns 1 to 4 at most, and no further than the model has: with three columns just 1 and 2
    // are set.
    for (int c = 1; c < qMin(5, header->count()); ++c) header->setSectionResizeMode(c, QHeaderView::Interactive);
  }
}

// Serves both directions, with upload choosing the set of widgets. The counts are taken by value,
// so the corrections below don't reach the caller.
void mwGui::showTransferBar(bool upload, Count completed, Count total, qlonglong bps) {
  QWidget* bar = upload ? mUi->uploadbar : mUi->downloadBar;
  QLabel* value = upload ? mUi->totalProgressValueLabel_up : mUi->totalProgressValueLabel;
  QLabel* rate = upload ? mUi->currentBpsLabel_up : mUi->currentBpsLabel;
  QProgressBar* progress = upload ? mUi->totalProgressbar_up : mUi->totalProgressbar;
  // No files means nothing to follow, so the bar goes away and its texts are cleared.
  if (total.files == 0) {
    bar->hide();
    value->clear();
    rate->clear();
    return;
  }
  bar->show();
  // A file counted done before it was counted queued (a retry, a late total) never shows as
  // more done than there is.
  total.files = qMax(total.files, completed.files);
  // A byte total of 0 stays 0, which makes the percent step below leave the bar alone.
  if (total.bytes > 0) total.bytes = qMax(total.bytes, completed.bytes);
  value->setText((upload ? tr("Uploaded %1 of %n files (%2 of %3)", nullptr, total.files)
                         : tr("Downloaded %1 of %n files (%2 of %3)", nullptr, total.files))
                     .arg(completed.files)
                     .arg(Util::SizeCalc(completed.bytes), Util::SizeCalc(total.bytes)));
  // Only a real share of a real total: nothing of zero bytes, and never the integer of an
  // infinity or a NaN.
  if (total.bytes > 0) {
    const double share = double(completed.bytes) / double(total.bytes) * 100.0;
    if (std::isfinite(share)) {
      // Cut, not rounded: 999 of 1000 bytes is 99.9 and shows as 99, so 100 appears only when all
      // bytes are done.
      const int p = int(std::trunc(share));
      if (upload) {
        // An upload below one percent leaves the bar at its last value, while a download may set
        // it to 0.
        if (p != progress->value() && p >= 1 && p <= 100) progress->setValue(p);
      } else if (p >= 0 && p <= 100) {
        progress->setValue(p);
      }
    }
  }
  if (bps > 0) {
    rate->show();
    // mUseBits is read at each update, so a change of unit in the settings shows with the next
    // progress signal.
    rate->setText(Util::SpeedFromBps(bps, mUseBits) + QStringLiteral("s"));
  } else {
    rate->hide();
  }
}

// The startup window, while there is one, gets the counts as they came, without the corrections
// made in showTransferBar().
void mwGui::uploadProgressSlot(Count completed, Count total, qlonglong bps) {
  if (mStartupWindow) mStartupWindow->progress(completed, total);
  showTransferBar(true, completed, total, bps);
}

void mwGui::downloadProgressSlot(Count completed, Count total, qlonglong bps) {
  showTransferBar(false, completed, total, bps);
}

// Tab 0 holds the uploads and tab 1 the downloads; footerMouseClicked() relies on the same order.
// The page button is clicked only when it is not already selected.
void mwGui::showTransfers(bool uploads) {
  if (!mDownloadsButton->selected) mDownloadsButton->clickedEvent();
  mUi->tabWidget->setCurrentIndex(uploads ? 0 : 1);
}

// Both footers are connected to this one slot, so sender() tells which was clicked. Called
// directly and not through a signal, it would open the page without changing the tab.
void mwGui::footerMouseClicked() {
  if (!mDownloadsButton->selected) mDownloadsButton->clickedEvent();
  if (sender() == mUi->footerParentWidget) mUi->tabWidget->setCurrentIndex(1);
  if (sender() == mUi->footerParentWidgetUpload) mUi->tabWidget->setCurrentIndex(0);
}

// Runs when the queue window reports that it was closed. Clearing the pointer is what makes the
// next click on the button build a new window.
void mwGui::disconnect_downloadqueue_window() {
  if (mDownloadQueueWindow) disconnect(mDownloadQueueWindow, nullptr, this, nullptr);
  mDownloadQueueWindow = nullptr;
}

void mwGui::on_uploadTableViewButton1_clicked() {}
