/*
 * Converts a layer set between an array value and its bit mask. Reading stops at the first bad
 * entry and leaves the caller's set untouched.
 */
#include "platform/render/LayerSet.h"

namespace grim {

std::string FieldCodec<LayerSet>::read(const Value& v, LayerSet& out, RefResolver&) {
    if (!v.isArray()) return "expected " + expected() + ", got " + v.describe();
    // Starts empty because a default LayerSet holds all layers; an empty array therefore means
    // none.
    LayerSet set{0};
    for (std::size_t i = 0; i < v.asArray().size(); ++i) {
        const Value& entry = v.asArray()[i];
        std::optional<int> layer;
        // The range is checked before the cast, and 12.5 fails because it differs from 12.
        if (entry.isString()) layer = layerFromName(entry.asString());
        else if (entry.isNumber() && entry.asNumber() >= 0 && entry.asNumber() < kLayerCount &&
                 entry.asNumber() == static_cast<int>(entry.asNumber()))
            layer = static_cast<int>(entry.asNumber());
        if (!layer) {
            std::string error = "[";
            error += std::to_string(i);
            error += "]: expected a layer name or a number from 0 to 31, got ";
            error += entry.describe();
            return error;
        }
        // A layer listed twice sets the same bit again.
        set.bits |= layerBit(*layer);
    }
    out = set;
    return {};
}

Value FieldCodec<LayerSet>::write(const LayerSet& set) {
    Value::Array layers;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (set.contains(layer)) layers.push_back(static_cast<double>(layer));
    return layers;
}

} // namespace grim
