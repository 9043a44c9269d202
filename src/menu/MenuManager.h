#pragma once
// The main menu's language buttons: each switches the whole interface to its language and remembers it.
#include "platform/Component.h"

namespace grim {

class MenuManager : public Component {
    GRIM_COMPONENT(MenuManager, Component)
  public:
    void SetEnglish();
    void SetRussian();
    void SetSpanish();
    void SetGerman();
    void SetFrench();
};

} // namespace grim
