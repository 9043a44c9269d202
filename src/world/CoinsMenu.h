#pragma once
// One level's entry in the level-select menu: when the menu comes to life it shows the level's best
// rating (stored under `keyName`) with its star images and, from three stars on, unlocks the next
// level's button. The entry's own image comes first among its images, its five stars after it.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace grim {

class Button;
class Image;

class CoinsMenu : public Component {
    GRIM_COMPONENT(CoinsMenu, Component)
public:
    static constexpr int kLastLevel = 9; // the entry whose level has no next one

    std::vector<ComponentRef<Image>> stars;  // every image on the entry and below it, collected at set-up
    std::string keyName = "S";               // the level's rating key (its Interfase.keyName)
    std::vector<ComponentRef<Button>> bttns; // every level button of the menu, in level order
    int levelChanger = 0;                    // this entry's index in bttns

protected:
    void awake() override;
    void start() override;
};

} // namespace grim
