#include "menu/PlayerSpawn.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GameObject* spawnPlayer(const Component& manager, const AssetRef& player, const ObjectRef& spawn) {
    Scene& scene = manager.scene();
    const Vec3 position = spawn ? spawn->transform().position() : Vec3{};
    const Quat rotation = spawn ? spawn->transform().rotation() : Quat{};
    if (!player.empty()) {
        GameObject* copy = scene.instantiateTemplate(player.id, position, rotation);
        if (!copy)
            scene.log().error(manager.gameObject().path() + ": no player template \"" + player.id + "\"");
        return copy;
    }
    GameObject* own = scene.findWithTag("Player");
    if (!own) {
        // A scene without a player (the main menu) is fine until it names a spawn point to put one at.
        if (spawn)
            scene.log().error(manager.gameObject().path() +
                              ": no player template and no object tagged \"Player\"");
        return nullptr;
    }
    if (spawn) {
        own->transform().setPosition(position);
        own->transform().setRotation(rotation);
    }
    return own;
}

} // namespace grim
