/*
 * Builds the end state of a run as one JSON value and writes it to a file. The player and the
 * firearm come from a single PlayerReadout, so both describe the same moment. The zombies and the
 * tagged objects are gathered by two separate passes over the scene.
 */
#include "app/headless/StateDump.h"

#include "app/headless/PlayerReadout.h"
#include "app/headless/ZombieTally.h"
#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "player/Character.h"
#include "weapons/GunScript.h"
#include "zombies/AI.h"

namespace grim {

namespace {

Value vector(Vec3 v) { return Value::Array{v.x, v.y, v.z}; }

Value playerState(const PlayerReadout& r) {
    // Becomes JSON null, so the "player" member is there even when no player was found.
    if (!r.player) return nullptr;
    Value::Object o{{"path", r.player->path()}, {"position", vector(r.player->transform().position())}};
    // A player found by its tag alone has no hit points to report: HP is then null and died is
    // false.
    o["HP"] = r.character ? Value(r.character->HP) : Value();
    o["died"] = r.died();
    return o;
}

Value firearmState(const GunScript* gun) {
    if (!gun) return nullptr;
    return Value::Object{{"path", gun->gameObject().path()},
                         {"reserve", gun->bulletsIHave},
                         {"magazine", gun->bulletsInTheGun},
                         {"reloading", gun->reloading}};
}

} // namespace

Value StateDump::of(const Scene& scene, int frames, int zombiesKilled) {
    const PlayerReadout player = PlayerReadout::of(scene);
    Value::Array zombies, tagged;
    // Asks for switched-off zombies too, and corpses not yet removed are listed with dead set to
    // true.
    for (const AI* z : scene.findComponents<AI>(true))
        zombies.push_back(Value::Object{{"path", z->gameObject().path()},
                                        {"HP", z->HP},
                                        {"dead", ZombieTally::isDead(*z)},
                                        {"position", vector(z->transform().position())}});
    scene.forEachObject([&](GameObject& o) {
        if (o.tag != "Untagged")
            tagged.push_back(Value::Object{{"path", o.path()}, {"tag", o.tag}, {"active", o.activeInHierarchy()}});
    });
    return Value::Object{{"scene", scene.name()},
                         {"frames", frames},
                         {"gameTime", scene.time().time},
                         {"zombiesKilled", zombiesKilled},
                         {"player", playerState(player)},
                         {"firearm", firearmState(player.firearm)},
                         {"zombies", std::move(zombies)},
                         {"tagged", std::move(tagged)}};
}

bool StateDump::write(const std::filesystem::path& file, const Value& state, std::string& error) {
    // Ends the text with a newline; the writer fills in error when it fails.
    return writeFileAtomically(file, toJson(state) + "\n", &error);
}

} // namespace grim
