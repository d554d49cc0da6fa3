/*
 * Both readings come from one tick count: Tikovi takes it from the installed test clock or else
 * the system clock, and Sekunde rebases it to 1970, so a replaced clock moves both together.
 */
#include "util/LokalnoVrijeme.hpp"

#include <chrono>
#include <ctime>
#include <utility>

namespace lokalno_vrijeme {

namespace {

std::function<std::int64_t()>& zamjena() {
    static std::function<std::int64_t()> f;
    return f;
}

std::int64_t stvarniTikovi() {
    using namespace std::chrono;
    const auto sad = system_clock::now();
    const std::time_t t = system_clock::to_time_t(sad);
    std::tm lokalno{};
    localtime_r(&t, &lokalno);
    const std::int64_t pomak = lokalno.tm_gmtoff;  // seconds east of UTC
    const std::int64_t stotine =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sad.time_since_epoch()).count();
    // The zone offset turns the UTC count into local wall time: one hour east is 3600 seconds and
    // adds 36,000,000,000 ticks.
    return kTikoviDo1970 + stotine + pomak * kTikovaUSekundi;
}

}  // namespace

std::int64_t Tikovi() {
    const auto& f = zamjena();
    return f ? f() : stvarniTikovi();
}

std::int64_t Sekunde() {
    const std::int64_t t = Tikovi() - kTikoviDo1970;
    // Whole seconds, fraction dropped (towards minus infinity for clocks before 1970).
    return t >= 0 ? t / kTikovaUSekundi : -((-t + kTikovaUSekundi - 1) / kTikovaUSekundi);
}

void PostaviZaTest(std::function<std::int64_t()> tikovi) {
    zamjena() = std::move(tikovi);
}

}  // namespace lokalno_vrijeme
