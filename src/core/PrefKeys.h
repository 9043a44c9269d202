#pragma once
// Every preference key the game's components use, protected (through ProtectedPrefs) or plain (the
// PreferenceStore directly). The texts are stored data: never change one.

namespace grim::prefkeys {

// ---- Protected store: 32-bit integers, read with default 0 unless the owner says otherwise -------------

// The player's hit points: 100 when the character comes to life, then the current value every frame;
// above 0 means the player is alive.
inline constexpr char kHP[] = "HP";
// Which weapon object the player shows: slot 1 to 14, or 20 for none.
inline constexpr char kWeapons[] = "Weapons";
// Balance of the first currency (coins).
inline constexpr char kMoney[] = "Money";
// Balance of the second currency, the one rewarded videos pay.
inline constexpr char kMoneySer[] = "MoneySer";
// 1 when a saved position exists and the game can be continued, 0 otherwise.
inline constexpr char kNullScene[] = "NullScene";

// Reserve ammunition of ammunition types 1 to 5, shared by every firearm of that type.
inline constexpr const char* kAmmoReserveKeys[] = {"1", "2", "3", "4", "5"};
// Rounds in the magazine of magazine slots 0 to 12, one key per slot.
inline constexpr const char* kMagazineKeys[] = {"001", "01", "02", "03", "04", "05", "06",
                                                "07",  "08", "09", "010", "011", "012"};

// The key a firearm of ammunition type `type` restores its reserve from: "001" for type 0 (restored only,
// never stored; it is also slot 0's magazine key), "1" to "5" for types 1 to 5, nullptr for any other type.
constexpr const char* ammoReserveKey(int type) {
    if (type == 0) return "001";
    return type >= 1 && type <= 5 ? kAmmoReserveKeys[type - 1] : nullptr;
}

// The magazine key of magazine slot `slot` (0 to 12), nullptr for any other slot. Slot 10 has "010", so that
// it no longer shares "001" with slot 0.
constexpr const char* magazineKey(int slot) { return slot >= 0 && slot <= 12 ? kMagazineKeys[slot] : nullptr; }

// ---- Plain store -------------------------------------------------------------------------------------------

// Text: name of the scene in which the game was last saved.
inline constexpr char kSceneName[] = "sceneName";
// Text: one character per collectable of a level, "1" still present, "0" taken; this is the default of a
// level's LevelNI field, which names the key.
inline constexpr char kDefaultLevelItems[] = "LNI";
// Integer: best star rating reached in a level, 1 to 5; the default of a level's keyName field.
inline constexpr char kDefaultStarRating[] = "S";
// Float: overall (master) sound volume chosen on the options panel, 0 to 1; 1 when never set.
inline constexpr char kMusicVolume[] = "MusicVolume";
// Floats, 0 to 1, 1 when never set: the channels' volumes under the overall one.
inline constexpr char kEffectsVolume[] = "EffectsVolume";
inline constexpr char kMusicChannelVolume[] = "MusicChannelVolume";
inline constexpr char kVoicesVolume[] = "VoicesVolume";
// Float: look sensitivity chosen on the options panel, 0.0 when never set.
inline constexpr char kMouseSmoothing[] = "MouseSmoothing";
// Float: look sensitivity while aiming down the sights; the level's own aiming sensitivity when never set.
inline constexpr char kAimSensitivity[] = "AimSensitivity";
// Integers 0 or 1: the view's vertical axis inverted; aim assist for controller and touch (on when never
// set); the frame-rate counter shown.
inline constexpr char kInvertY[] = "InvertY";
inline constexpr char kAimAssist[] = "AimAssist";
inline constexpr char kShowFps[] = "ShowFps";
// Float: the player camera's vertical field of view in degrees, 60 to 100; the level's own when never set.
inline constexpr char kFieldOfView[] = "FieldOfView";
// Integers: the chosen screen mode (width, height in pixels, full screen 0 or 1), vertical sync (0 or 1)
// and graphics quality level (an index of the display's levels). The front end's defaults when never set.
inline constexpr char kScreenWidth[] = "ScreenWidth";
inline constexpr char kScreenHeight[] = "ScreenHeight";
inline constexpr char kFullScreen[] = "FullScreen";
inline constexpr char kVSync[] = "VSync";
inline constexpr char kQualityLevel[] = "QualityLevel";
// Text: the player's own key and controller bindings over the defaults (see InputBindings' text form);
// the defaults when never set.
inline constexpr char kInputBindings[] = "InputBindings";
// Integer: chosen interface language (platform language code); the device language when missing.
inline constexpr char kLanguage[] = "local";
// Integer: the difficulty chosen at New game, 0 easy, 1 normal, 2 hard; normal when missing or out of range
// (progress/Difficulty).
inline constexpr char kDifficulty[] = "Difficulty";

} // namespace grim::prefkeys
