#pragma once
// GameDataManager: typed accessors for the most used save keys, the two shop tables, and the
// language helpers every screen uses to pick localised pictures, fonts and texts.
//
// It holds nothing: every get reads engine::UserDefault and every set writes it, and the device
// language is asked anew on every call, so two screens never disagree about a value.

#include <string>

/// The game's three language groups.
constexpr int kLanguageKorean = 0;
constexpr int kLanguageJapanese = 1;
constexpr int kLanguageOther = 2;

/// Which value of a figure's hair an accessor means. Any part other than these three is the
/// blue channel.
constexpr int kHairPartType = 1;
constexpr int kHairPartRed = 2;
constexpr int kHairPartGreen = 3;
constexpr int kHairPartBlue = 4;

/// A singleton without fields, created on first use and never freed. `player` is a figure
/// index 0..10 and `side` an exhibition side 1..2; out of range is a caller's mistake.
class GameDataManager {
public:
    static GameDataManager* getInstance();

    // Shop tables, indexed 1..4; any other index gives 0 or the empty text.

    /// Gold credited by a gold pack.
    int getGoldPackAmount(int index) const;
    /// The gold pack's price in the premium currency.
    int getGoldPackPrice(int index) const;
    /// Premium units credited by a store pack.
    int getZellPackAmount(int index) const;
    /// The store pack's price as shown ("$0.99").
    std::string getZellPackPriceText(int index) const;

    // Language.

    /// kLanguageKorean, kLanguageJapanese or kLanguageOther, from the application's current
    /// language. Without an application object the device counts as English.
    int getLanguageIndex() const;
    /// The TrueType font for labels: the Japanese one on a Japanese device, otherwise the
    /// Korean one (which covers English too).
    std::string getFontFile() const;
    /// The review request's text in the device's language.
    std::string getReviewText() const;
    /// The localised copy of a picture: "png_kor/" or "png_jpn/" before `picture` on a Korean
    /// or Japanese device, `picture` itself otherwise.
    std::string getLocalizedPath(const std::string& picture) const;

    // Typed keys.

    int getGold() const;
    void setGold(int gold);
    int getZell() const;
    void setZell(int zell);
    bool isSoundOn() const;
    void setSoundOn(bool on);
    bool isFxOn() const;
    void setFxOn(bool on);
    bool isEffectOn() const;
    void setEffectOn(bool on);

    int getYearEnd() const;
    /// Stores the value, then asks for the seasons achievement it reaches: 1 season unlocks
    /// achievement 0, 3 unlock 1, 10 unlock 2. Writing the same value again asks again.
    void setYearEnd(int seasons);

    /// The campaign team's hair; the setter writes type, red, green, blue in that order and logs
    /// them.
    void setHair(int player, int type, int red, int green, int blue);
    int getHair(int player, int part) const;
    /// An exhibition side's featured player (0..2); logs like setHair.
    void setExHair(int side, int player, int type, int red, int green, int blue);
    int getExHair(int side, int player, int part) const;
    /// The registered PVP team's hair; no log.
    void setPvpHair(int player, int type, int red, int green, int blue);
    int getPvpHair(int player, int part) const;

    /// Skin slider values 0..255, kept as floats. The campaign setter logs the value.
    void setSkinColor(int player, float value);
    float getSkinColor(int player) const;
    void setPvpSkinColor(int player, float value);
    float getPvpSkinColor(int player) const;

    void setGoalCount(int player, int goals);
    int getGoalCount(int player) const;
    void setExMaxTier(int tier);
    int getExMaxTier() const;
    void setHomeButton(int value);
    int getHomeButton() const;

private:
    GameDataManager() = default;
};
