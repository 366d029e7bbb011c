/*
 * Gives handlers a name and makes their outcomes usable in queued signals and in logs. The
 * constructor without a name delegates to the named one, so the registration runs for both.
 */
#include "managers/exceptionhandler.h"

ExceptionHandler::ExceptionHandler(QObject* parent)
    : ExceptionHandler(QStringLiteral("ExceptionHandler"), parent) {}

ExceptionHandler::ExceptionHandler(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {
  // Queued connections look argument types up by the name written in the signal, so this text has
  // to match the qualified spelling used in outcome().
  qRegisterMetaType<ExceptionHandler::ExceptionOutcome>("ExceptionHandler::ExceptionOutcome");
}

QString ExceptionHandler::toString(ExceptionHandler::ExceptionOutcome outcome) {
  switch (outcome) {
    case ExceptionFixed:
      return QStringLiteral("ExceptionFixed");
    case ExceptionNotFixed:
      return QStringLiteral("ExceptionNotFixed");
    case ExceptionNeedToStop:
      return QStringLiteral("ExceptionNeedToStop");
    case ExceptionTriggeredReset:
      return QStringLiteral("ExceptionTriggeredReset");
    case ExceptionNewUser:
      return QStringLiteral("ExceptionNewUser");
  }
  return QStringLiteral("Unknown outcome");
}
