#pragma once

#include <QStyledItemDelegate>

class DownloadModel;

// Draws the progress column of the download table as a bar with a percentage while a
// download is confirming or downloading; every other cell as usual.
class mwDownloadItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Neither argument is used: the delegate has no parent.
  explicit mwDownloadItemDelegate(QWidget* parent = nullptr, QObject* owner = nullptr);
  ~mwDownloadItemDelegate() override;

  void setDownloadModel(DownloadModel* model) { m_model = model; }

  // The whole percent of a received fraction: 0 for a negative or incalculable one (a total
  // of 0 bytes), and no upper clamp.
  static int percentFor(double progress);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  DownloadModel* m_model = nullptr;
};
