/*
 * Frees the payload an Exception owns, when it is replaced or destroyed.
 */
#include "managers/exception.h"

ExceptionData::~ExceptionData() = default;

Exception::~Exception() { delete data; }

void Exception::setData(ExceptionData* newData) {
  // Setting the held pointer again would otherwise free it and keep it dangling.
  if (newData == data) return;
  delete data;
  data = newData;
}
