#pragma once
// A set of object layers, as a camera's list of the layers it draws. Level data gives it as an array of
// layer names or numbers (["Default", "Zombie", 12]); it writes back as numbers.
#include "platform/Layers.h"
#include "platform/Reflection.h"

namespace grim {

struct LayerSet {
    LayerMask bits = kAllLayers;
    bool contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits & layerBit(layer)) != 0; }
    friend bool operator==(const LayerSet&, const LayerSet&) = default;
};

template <>
struct FieldCodec<LayerSet> {
    static std::string expected() { return "an array of layer names or numbers"; }
    static std::string read(const Value& v, LayerSet& out, RefResolver&);
    static Value write(const LayerSet& set);
};

} // namespace grim
