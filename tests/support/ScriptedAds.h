#pragma once
// An advertising service a test drives: placements become ready and shown videos end when the test says,
// and every call the game makes is recorded.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdService.h"

namespace grim::test {

class ScriptedAds : public AdService {
  public:
    std::set<std::string> ready;
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, bool>> initialised; // game id, test mode
    bool showable = true;                                  // what content() reports
    mutable int readyQueries = 0;

    // The placement can be shown now; listeners hear it on the next frame.
    void makeReady(const std::string& placement) {
        ready.insert(placement);
        postReady(placement);
    }
    // The last shown video ends with `result` (heard on the next frame).
    void finish(VideoResult result) { postFinished(shown.back(), result); }

    void initialise(const std::string& gameId, bool testMode) override {
        initialised.emplace_back(gameId, testMode);
    }
    bool isReady(const std::string& placement) const override {
        ++readyQueries;
        return ready.count(placement) > 0;
    }
    std::optional<PlacementContent> content(const std::string& placement) const override {
        auto c = AdService::content(placement);
        if (c) c->showableVideo = showable;
        return c;
    }

  protected:
    void play(const std::string& placement) override {
        ready.erase(placement);
        shown.push_back(placement);
        postStarted(placement);
    }
};

} // namespace grim::test
