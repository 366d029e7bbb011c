#pragma once

#include <QByteArray>

#include "protocol/types/file.h"

namespace Mftp {

// The file record an upload is answered with. The common answer (an optional plain XML
// declaration, one "file" element with its name and uuid, its path texts and flat revisions of
// known children, plain text without references) is read directly from the bytes; anything
// else (entities, CDATA, comments, namespaces, other elements or attributes, chunks, an
// encoding other than UTF-8, malformed XML) goes through the full record reader, which decides
// what it means. Both give the same record for every answer the direct reading takes.
File readFileAnswer(const QByteArray& body);

// The direct reading alone: true and *file filled when the body has the common shape; false,
// with *file left as it was, otherwise.
bool readCommonFileAnswer(const QByteArray& body, File* file);

}  // namespace Mftp
