#pragma once

// The statistics endpoint: Api role, `POST /stats/batch/desktop?apikey=<key>` with a JSON array
// of transfer reports. 403 for another key; every accepted array is kept.

#include <QJsonArray>
#include <QList>
#include <QString>

namespace emu {

struct UploadStatistics {
  QString apiKey = QStringLiteral("St4tsLoopbackDev0Key");
  QList<QJsonArray> batches;
  int refused = 0;
  int failWith = 0;  // answer every batch with this status (the batch is still counted)
};

}  // namespace emu
