/*
 * Remembers the last exception handed to it and goes no further: both queries answer false
 * whatever they are given, doHandle() is empty, and the stored pointer is not read again here.
 */
#include "app/serverconnectionerrorexceptionhandler.h"

#include "common/mlogger.h"

ServerConnectionErrorExceptionHandler::ServerConnectionErrorExceptionHandler(QObject* parent)
    : ExceptionHandler(QStringLiteral("ServerConnectionErrorExceptionHandler"), parent) {}

bool ServerConnectionErrorExceptionHandler::canHandle(const Exception*) { return false; }

void ServerConnectionErrorExceptionHandler::handle(Exception* e) {
  MLogger::logger(QStringLiteral("SCEEH"))
      .trace(QStringLiteral("Handling ServerConnectionErrorException exception"));
  m_exception = e;
}

bool ServerConnectionErrorExceptionHandler::hasException(Exception::ExceptionType) const { return false; }

void ServerConnectionErrorExceptionHandler::doHandle() {}
