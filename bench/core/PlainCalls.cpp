/*
 * Builds objects of one hidden type whose Update is only a compiler memory barrier, leaving the
 * call itself to measure.
 */
#include "PlainCalls.hpp"

#include <benchmark/benchmark.h>

namespace {
struct PlainIdle : PlainBase {
    void Update() override { benchmark::ClobberMemory(); }
};
}  // namespace

std::vector<std::unique_ptr<PlainBase>> MakePlainObjects(int count) {
    std::vector<std::unique_ptr<PlainBase>> out;
    for (int i = 0; i < count; ++i) out.push_back(std::make_unique<PlainIdle>());
    return out;
}
