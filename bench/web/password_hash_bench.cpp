// What a login costs the server: one argon2id hash at the stored parameters (19 MiB, 2 passes),
// on the vector code and on libargon2, on one thread and on one thread per core. The README's
// login figures come from here: items_per_second is hashes a second over all threads.
#include <benchmark/benchmark.h>

#include <thread>

#include "server/web/argon2id_one_lane.hpp"
#include "server/web/password_hash.hpp"

namespace {

void Hash(benchmark::State& state) {
    const bool vector = state.range(0) != 0;
    if (state.thread_index() == 0) web::useOneLane(vector);
    if (vector && !web::oneLaneAvailable()) {
        state.SkipWithError("no vector instructions here");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(web::hashPassword("0123456789abcdef0123456789abcdef"));
    state.SetItemsProcessed(state.iterations());
    web::releaseHashMemory();
    if (state.thread_index() == 0) web::useOneLane(true);
}

const int kCores = static_cast<int>(std::thread::hardware_concurrency());

BENCHMARK(Hash)
    ->ArgName("vector")
    ->Arg(1)
    ->Arg(0)
    ->Threads(1)
    ->Threads(kCores > 0 ? kCores : 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
