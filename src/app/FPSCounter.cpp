/*
 * Measures frames per real second in an endless routine started by the constructor, and writes
 * each result to a label in a colour that tells its band. The wait between samples runs on game
 * time while the division uses the injected clock, so the rate stays true when the two drift
 * apart. The ad and record hooks share nothing with that loop.
 */
#include "app/FPSCounter.h"

#include <cmath>

#include "data/json/JsonExtension.h"
#include "data/records/UserBlocks.h"
#include "engine/Wait.h"
#include "services/ads/Ads.h"

namespace App {

FPSCounter::FPSCounter(Engine::Node& node, Engine::FrameLoop& loop, Engine::Text* label,
                       std::function<double()> realSeconds, Fundamental::Ads::Ads* ads)
    : Component(node),
      text(label),
      _loop(loop),
      _ads(ads),
      _realSeconds(std::move(realSeconds)),
      _routines(loop.Routines()) {
    _routines.Start(Count());
}

void FPSCounter::ShowInterAds() {
    if (_ads) _ads->Interstitial("finish_home");
}

void FPSCounter::ShowAds() {
    if (_ads) _ads->Rewarded(Fundamental::Ads::Rewarded{[] {}, {}});
}

std::vector<std::string> FPSCounter::TestJson() const {
    std::vector<std::string> problems;
    Fundamental::JsonExtension::ToLenient<Blocks::UserBlocks>(json, problems);
    return problems;
}

int FPSCounter::Rate(std::uint64_t frames, double seconds) {
    // Zero or negative time gives 0 rather than a division by zero; 18 frames in 0.3 s give 60.
    if (seconds <= 0) return 0;
    // nearbyint rounds a half to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(frames) / seconds));
}

Engine::Routine FPSCounter::Count() {
    while (true) {
        const std::uint64_t frames = _loop.FrameCount();
        const double start = _realSeconds();
        co_await Engine::Wait::Seconds(frequency);
        _framesPerSec = Rate(_loop.FrameCount() - frames, _realSeconds() - start);
        if (Engine::Text* label = text.Get()) {
            label->SetText(std::to_string(_framesPerSec) + " fps");
            // Rates from 10 to 19 are yellow; 9.5 rounds to 10 and so escapes red.
            label->SetColor(_framesPerSec <= 9    ? Engine::Color::FromBytes(0xE0, 0x30, 0x30)
                            : _framesPerSec >= 20 ? Engine::Color::FromBytes(0x30, 0xB0, 0x50)
                                                  : Engine::Color::FromBytes(0xE0, 0xC0, 0x30));
        }
    }
}

}  // namespace App
