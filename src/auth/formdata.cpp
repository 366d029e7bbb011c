/*
 * Encodes the collected fields as one form body, texts before numbers, in no fixed order within
 * either group.
 */
#include "auth/formdata.h"

#include "common/util.h"

namespace mauth {

QByteArray formdata::data() const {
  QByteArray out;
  for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
    out += '&' + Util::urlEncode(it.key()) + '=' + Util::urlEncode(it.value());
  }
  for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it) {
    out += '&' + Util::urlEncode(it.key()) + '=' + QByteArray::number(it.value());
  }
  // Drops the leading '&'; with no fields the body is empty.
  return out.mid(1);
}

}  // namespace mauth
