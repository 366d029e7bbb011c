#include <benchmark/benchmark.h>

#include "managers/publishsubscribe.h"

namespace {

class Content : public MessageContent {
 public:
  bool isValid() const override { return true; }
};

class Reader : public PublishSubscribe {
 protected:
  void processMessages() override {
    while (sub()->nextMessage()) {
    }
  }
};

// One message to every subscriber, taken by each, freed at the next purge: the cost of one
// exchange among the backup-side managers.
void BM_PublishToSubscribers(benchmark::State& state) {
  Reader publisher;
  std::vector<std::unique_ptr<Reader>> readers;
  for (int i = 0; i < state.range(0); ++i) {
    readers.push_back(std::make_unique<Reader>());
    publisher.subscribe(readers.back().get());
  }
  for (auto _ : state) {
    publisher.publish(new Message(Message::ScanManager, new Content));
    publisher.purge();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishToSubscribers)->Arg(1)->Arg(9)->Arg(32);

// A purge over many messages that one subscriber has not taken yet.
void BM_PurgeWithUnreadBacklog(benchmark::State& state) {
  class Idle : public PublishSubscribe {
   protected:
    void processMessages() override {}
  } idle;
  Reader publisher;
  publisher.subscribe(&idle);
  for (int i = 0; i < state.range(0); ++i) publisher.publish(new Message(Message::ScanManager, new Content));
  for (auto _ : state) publisher.purge();
}
BENCHMARK(BM_PurgeWithUnreadBacklog)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
