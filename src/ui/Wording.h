#pragma once
// The words the game shows, in the player's language. Two kinds:
// - a game text (GameText): words the code shows, under a key of the string tables, with "{0}", "{1}"
//   where the code puts names and numbers; its English words are the fallback when no table has the key;
// - designed words: English words in the level or item data (a caption, a note, an item's name); the
//   English table's key for those words gives the player's language's words, and words no key has are
//   shown as they are (numbers, names).
// A Wording made without a store shows English (the items' own texts when no scene asks).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace grim {

class LocalizationStore;
struct SceneServices;

struct GameText {
    std::string_view key;
    std::string_view english;
};

class Wording {
  public:
    Wording() = default;
    // The run's language as loaded: the game loads it before its first scene (and a scene of tests
    // without one shows English).
    explicit Wording(const SceneServices& services);

    std::string operator()(const GameText& text, std::initializer_list<std::string_view> args = {}) const;
    // White space around the words is kept (a counter's "Flares " prefix).
    std::string words(std::string_view english) const;

  private:
    const LocalizationStore* store_ = nullptr;
};

// Calls its owner back each time the player's language changes, from follow() until stop() or its end. A
// component keeps one as a member to show again the texts it wrote itself; following again while it
// follows changes nothing.
class LanguageWatch {
  public:
    LanguageWatch() = default;
    LanguageWatch(const LanguageWatch&) = delete;
    LanguageWatch& operator=(const LanguageWatch&) = delete;
    ~LanguageWatch() { stop(); }

    template <class C>
    void follow(const SceneServices& services, C* owner, void (C::*method)()) {
        if (store_) return;
        if (LocalizationStore* store = storeOf(services)) {
            eventOf(*store).subscribe(owner, method);
            store_ = store;
            owner_ = owner;
        }
    }
    void stop();

  private:
    static LocalizationStore* storeOf(const SceneServices& services);
    static Event<>& eventOf(LocalizationStore& store);
    LocalizationStore* store_ = nullptr;
    const void* owner_ = nullptr;
};

// `pattern` with each "{n}" replaced by args[n]; a place with no argument stays as written.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace grim
