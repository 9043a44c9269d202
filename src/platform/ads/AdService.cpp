/*
 * Starts videos for ready placements, queues what the provider posts, and hands the queue out in
 * deliver(). For each notice the listeners are told first; a finish notice then also runs at most
 * one waiting callback. Listeners are held as raw pointers and not owned, so each must be removed
 * before it is destroyed.
 */
#include "platform/ads/AdService.h"

#include <algorithm>

namespace grim {

void AdService::show(const std::string& placement) {
    if (!isReady(placement)) {
        postError("placement " + placement + " is not ready");
        return;
    }
    play(placement);
}

void AdService::addListener(AdListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdService::removeListener(AdListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::optional<PlacementContent> AdService::content(const std::string& placement) const {
    if (!isReady(placement)) return std::nullopt;
    return PlacementContent{placement, true};
}

void AdService::showContent(const PlacementContent& content, FinishCallback onFinish) {
    if (!content.showableVideo) return;
    // Asked again because the content may have been fetched earlier and the placement shown since.
    if (!isReady(content.placement)) {
        postError("placement " + content.placement + " is not ready");
        return;
    }
    // An empty callback is not queued, since calling an empty std::function throws.
    if (onFinish) callbacks_.push_back({content.placement, std::move(onFinish)});
    play(content.placement);
}

void AdService::postReady(const std::string& placement) {
    notices_.push_back({Kind::Ready, placement});
}
void AdService::postError(const std::string& text) {
    notices_.push_back({Kind::Error, text});
}
void AdService::postStarted(const std::string& placement) {
    notices_.push_back({Kind::Started, placement});
}
void AdService::postFinished(const std::string& placement, VideoResult result) {
    notices_.push_back({Kind::Finished, placement, result});
}

void AdService::deliver() {
    // Notices posted while delivering (a listener showing the next video) wait for the next frame.
    std::deque<Notice> now;
    // Swapping leaves notices_ empty, so posts made during the loop cannot disturb the deque being
    // walked.
    now.swap(notices_);
    for (const Notice& notice : now) {
        tellListeners(notice);
        if (notice.kind != Kind::Finished) continue;
        // Finds the oldest callback for the placement: two waiting on the same one are answered in
        // order, one per finish notice.
        auto waiting = std::find_if(callbacks_.begin(), callbacks_.end(),
                                    [&](const Waiting& w) { return w.placement == notice.text; });
        if (waiting == callbacks_.end()) continue;
        // Moved out and erased before the call, because the callback may call showContent(), whose
        // push_back could invalidate the iterator.
        FinishCallback onFinish = std::move(waiting->onFinish);
        callbacks_.erase(waiting);
        onFinish(notice.result);
    }
}

void AdService::tellListeners(const Notice& notice) {
    // A listener may remove itself (or another) while being told: walk a copy, skip the removed.
    const std::vector<AdListener*> listeners = listeners_;
    for (AdListener* listener : listeners) {
        // The pointer is compared with the live list before it is used, as a removed listener may
        // already be destroyed. One added meanwhile is not in this copy and first hears the next
        // notice.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        switch (notice.kind) {
        case Kind::Ready:
            listener->onAdReady(notice.text);
            break;
        case Kind::Error:
            listener->onAdError(notice.text);
            break;
        case Kind::Started:
            listener->onAdStarted(notice.text);
            break;
        case Kind::Finished:
            listener->onAdFinished(notice.text, notice.result);
            break;
        }
    }
}

} // namespace grim
