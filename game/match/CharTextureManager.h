#pragma once
// CharTextureManager: every animation picture of the match figures as a texture of its own, so a
// figure can change its body, shadow, shirt and trunks pictures every few updates by handing a
// texture pointer to its sprites, without a file look-up.
//
// The textures are not entered in the engine's texture cache, so its purges never drop them; the
// manager holds one reference to each and releases it when destroyed. A sprite showing one holds
// its own reference, so a picture in use keeps drawing after the manager is gone.

#include <string>

namespace engine {
class Texture2D;
}

/// One look that pictures are drawn for: the team figure's body, its shirt and trunks layers in
/// their plain and striped variants, the referee and the intruders that have animations.
enum class CharSheet : int {
    BODY,
    SHIRT_PLAIN,
    SHIRT_STRIPED,
    PANTS_PLAIN,
    PANTS_STRIPED,
    REFEREE,
    DRUNKARD,
    CYCLIST,
    DOG,
};
constexpr int kCharSheetCount = 9;

/// An animation. The five team sheets have all eight; the referee, drunkard and cyclist have
/// IDLE and RUN; the dog IDLE, RUN, HIT and STANDING.
enum class CharPose : int {
    IDLE,
    KICK,
    RUN,
    CEREMONY,
    DRAWING, ///< the throw-in
    HIT,
    LOSE,
    STANDING, ///< getting up
};
constexpr int kCharPoseCount = 8;

/// A process-wide singleton, created empty on first use and filled by loadTextures. Main thread
/// only (the GL context's thread); loading is synchronous.
class CharTextureManager {
public:
    /// Pictures of all sheets and poses together.
    static constexpr int kTextureCount = 216;
    /// The most pictures one pose of one sheet has.
    static constexpr int kMaxPicturesPerPose = 6;

    // Life cycle.

    /// The instance; the first call creates it with every slot empty. Never null.
    static CharTextureManager* getInstance();
    /// Releases every loaded texture and frees the instance, so the next getInstance starts
    /// empty. Nothing when there is no instance. Figures built on the old instance must be gone.
    static void destroyInstance();

    /// Loads every picture whose slot is empty, in a fixed order; filled slots are left alone. A
    /// picture that cannot be read still gets a texture object (without pixels) and one log line,
    /// and is not tried again while this instance lives.
    void loadTextures();

    // The pictures.

    /// How many pictures the pose has in the sheet (numbered from 1); 0 when it has none.
    static int pictureCount(CharSheet sheet, CharPose pose);
    /// The resource name of a picture, such as "char/shirt2_kick3.png".
    static std::string fileName(CharSheet sheet, CharPose pose, int picture);
    /// The shirt or trunks sheet of a variant: 1 striped, 0 plain.
    static CharSheet shirtSheet(int variant);
    static CharSheet pantsSheet(int variant);

    /// The texture of picture 1..pictureCount of the pose; null before it is loaded. Asking for
    /// a picture the sheet does not have is a caller's mistake (null).
    engine::Texture2D* getTexture(CharSheet sheet, CharPose pose, int picture) const;

private:
    CharTextureManager() = default;
    ~CharTextureManager();
    CharTextureManager(const CharTextureManager&) = delete;
    CharTextureManager& operator=(const CharTextureManager&) = delete;

    /// Fills the slot of one picture when it is empty.
    void loadPicture(CharSheet sheet, CharPose pose, int picture);
    engine::Texture2D*& slot(CharSheet sheet, CharPose pose, int picture);

    // One reference each; null while not loaded.
    engine::Texture2D* textures_[kCharSheetCount][kCharPoseCount][kMaxPicturesPerPose] = {};
};
