#pragma once

#include <QWidget>
#include <memory>

class focusLineEdit;

// A cross drawn over the whole widget (red, antialiased, from an eighth of each side to seven
// eighths). It takes no mouse events. The search box keeps one at its own size; it is made
// without parent and not shown.
class overlayButton : public QWidget {
 public:
  explicit overlayButton(QWidget* over);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The search field of the remote browser: a line edit in a 71 px high bar.
class searchButton : public QWidget {
  Q_OBJECT

 public:
  explicit searchButton(QWidget* parent = nullptr);
  ~searchButton() override;

  focusLineEdit* searchBox() const { return m_searchBox; }
  overlayButton* overlay() const { return m_overlay.get(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  focusLineEdit* m_searchBox = nullptr;
  std::unique_ptr<overlayButton> m_overlay;
};
