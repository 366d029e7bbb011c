#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class focusLineEdit;
class MWFile;
class searchResultParser;

// A cross drawn over the whole widget (red, antialiased, from an eighth of each side to seven
// eighths). It takes no mouse events. The search box keeps one at its own size; it is made
// without parent and not shown.
class overlayButton : public QWidget {
 public:
  explicit overlayButton(QWidget* over);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The search field of the remote browser. It reads "Search" while empty and unfocused. Return
// starts a search of the account's files on a thread of its own; meanwhile the field is
// disabled and the search text cycles through one to five trailing dots. A result goes out by
// searchResultNeedsPresentation; a failure is shown in a box, and the same text may be
// searched again. The same text is not searched twice in a row until the browser says the
// search was closed (searchRemoved).
class searchButton : public QWidget {
  Q_OBJECT

 public:
  explicit searchButton(QWidget* parent = nullptr);
  ~searchButton() override;

  focusLineEdit* searchBox() const { return m_searchBox; }
  overlayButton* overlay() const { return m_overlay.get(); }
  bool isSearching() const { return m_searching; }
  QString lastSearch() const { return m_lastSearch; }
  QString placeholder() const { return m_placeholder; }

  // Re-applies the translated texts.
  void reText();

  // For tests: the dots' step (250 ms) and the placeholder's delay after focus leaves an
  // empty box (50 ms); and a hook that sees each parser before it starts.
  void setIntervals(int dotsMs, int clearMs);
  static void setParserSetup(std::function<void(searchResultParser*)> setup);

 signals:
  void searchResultNeedsPresentation(QList<MWFile*> files, bool ok, QString searchString);

 public slots:
  void searchRemoved(QString search);

 private slots:
  void gotSearchResult(QList<MWFile*> files, bool ok, QString resultMessage);
  void returnKeyPressed();
  void clearTimerExpired();
  void abortClearTimer();
  void focused(bool on);
  void on_searchBox_textChanged(QString text);
  void searchTimerExpiration();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void startClearTimer();

  focusLineEdit* m_searchBox = nullptr;
  std::unique_ptr<overlayButton> m_overlay;
  QString m_currentText;
  QString m_placeholder;
  QTimer m_clearTimer;
  int m_clearMs = 50;
  int m_dotCount = 0;
  QTimer m_animationTimer;
  bool m_searching = false;
  QString m_lastSearch;
};
