/*
 * Interface for recovery in which asking and acting are separate: canHandle() and hasException()
 * answer at once, while handle() returns nothing and the result travels through the outcome()
 * signal. A handler can therefore finish after handle() has returned.
 */
#pragma once

#include <QObject>
#include <QString>

#include "managers/exception.h"

// Knows how to get the client out of one kind of system-stopping condition.
class ExceptionHandler : public QObject {
  Q_OBJECT

 public:
  enum ExceptionOutcome {
    ExceptionFixed = 0,
    ExceptionNotFixed = 1,
    ExceptionNeedToStop = 2,
    ExceptionTriggeredReset = 3,
    ExceptionNewUser = 4,
  };
  Q_ENUM(ExceptionOutcome)

  explicit ExceptionHandler(QObject* parent = nullptr);
  ExceptionHandler(QString name, QObject* parent = nullptr);

  virtual bool canHandle(const Exception* e) = 0;
  virtual void handle(Exception* e) = 0;
  virtual bool hasException(Exception::ExceptionType type) const = 0;

  QString name() const { return m_name; }

  static QString toString(ExceptionHandler::ExceptionOutcome outcome);

 signals:
  // An emit without an argument reports ExceptionFixed, so every other result has to be passed
  // explicitly.
  void outcome(ExceptionHandler::ExceptionOutcome outcome = ExceptionFixed);

 private:
  QString m_name;
};
