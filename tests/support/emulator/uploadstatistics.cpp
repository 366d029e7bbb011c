/*
 * Collects batches of transfer reports posted with the right key and counts the refused ones.
 */
#include <QJsonDocument>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/uploadstatistics.h"

MOLVO_EMULATOR_MODULE(uploadstatistics, [](emu::Emulator& e) {
  using namespace emu;
  e.route(Role::Api, "POST", QStringLiteral("/stats/batch/desktop"), [&e](const Request& req, Response& res) {
    auto& st = e.state<UploadStatistics>();
    if (req.queryItem(QStringLiteral("apikey")) != st.apiKey) {
      ++st.refused;
      res.setStatus(403);
      return;
    }
    // Kept before failWith picks the status; a body that is no JSON array adds an empty one.
    st.batches << QJsonDocument::fromJson(req.body).array();
    res.setStatus(st.failWith ? st.failWith : 200);
  });
});
