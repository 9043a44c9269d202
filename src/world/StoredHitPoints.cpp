/*
 * Creates the protected store on the first read, from that reader's preferences, then reuses it.
 */
#include "world/StoredHitPoints.h"

#include "core/PrefKeys.h"
#include "platform/Component.h"
#include "platform/Scene.h"

namespace grim {

int StoredHitPoints::read(const Component& reader) {
    if (!store_) store_.emplace(*reader.services().prefs);
    return store_->GetInt(prefkeys::kHP);
}

} // namespace grim
