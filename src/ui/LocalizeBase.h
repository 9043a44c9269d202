#pragma once
// The base of every text shown in the player's language: the key it shows (`localizationKey`, level data)
// and the operations on the run's interface language. The first localized text of a run loads the
// remembered language (the device's on first start); after that a text changes only when the language
// does: it listens to the store's change while it is active and shows the new table's text at once.
#include <string>

#include "platform/Component.h"

namespace grim {

class LocalizeBase : public Component {
    GRIM_COMPONENT(LocalizeBase, Component)
  public:
    std::string localizationKey;

    // Loads the table of `code`'s language (English when it has none), stores the code under "local"
    // at once, and every active localized text shows the new table.
    static void SetCurrentLanguage(int code, const SceneServices& services);
    // Loads the remembered language (the device's on first start) unless a text of this run did already.
    static void ensureLanguage(const SceneServices& services);
    // The current table's text for the key, the empty text when it is missing.
    static std::string GetLocalizedString(const std::string& key, const SceneServices& services);

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Shows the current table's text for the key; a key the table lacks leaves the text as it was.
    virtual void refresh() {}

  private:
    void languageChanged() { refresh(); }
    void stopListening();
    bool started_ = false;
    bool listening_ = false;
};

} // namespace grim
