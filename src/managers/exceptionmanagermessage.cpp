/*
 * Builds the payload with or without an error; validity depends on the kind alone, never on the
 * error.
 */
#include "managers/exceptionmanagermessage.h"

ExceptionManagerMessage::ExceptionManagerMessage(ExceptionManagerMessageType kind) : m_kind(kind) {}

ExceptionManagerMessage::ExceptionManagerMessage(ExceptionManagerMessageType kind, const Error& error)
    : MessageContent(error), m_kind(kind) {}

bool ExceptionManagerMessage::isValid() const { return m_kind != Invalid; }
