#pragma once
// SpriteFrameCache: the sprite frames known by name (and by alias), shared by the sprites and
// animations that show them; frames enter one by one or from a frame-sheet property list.

#include "engine/foundation/Map.h"
#include "engine/foundation/Ref.h"
#include "engine/foundation/Value.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

/// Singleton, created on first use and destroyed by the director's reset; it retains every
/// frame it stores. Main thread only.
///
/// A frame sheet is a property list whose root dictionary holds "frames" (frame name -> frame
/// dictionary) and optionally "metadata" with "format" (1, 2 or 3; 1 when absent) and
/// "textureFileName" (the picture, relative to the sheet's folder; else the sheet's name with
/// ".png" for its extension). Frame values are pixels, rectangles written "{{x,y},{w,h}}" and
/// points and sizes "{x,y}":
///   formats 1 and 2: "frame", "offset", "sourceSize", and in format 2 "rotated";
///   format 3: "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", and
///   "aliases" (other names of the frame).
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    /// Releases the cache (and with it every frame it holds) and forgets it.
    static void destroyInstance();

    bool init();

    // Adding.

    /// Stores the frame under the name, replacing a frame stored there before.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Adds every frame of the sheet; frames load their picture when first asked for it. False,
    /// with a log line, when the sheet has no frames dictionary or an unknown format; frames
    /// whose values cannot be read are skipped with a log line each.
    bool addSpriteFramesWithFile(const std::string& sheetFile);

    // Looking up and removing.

    /// The frame stored under the name, else the frame the name is an alias of, else null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Drops every frame that only the cache still holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;

    /// Releases the frame stored under the name and forgets the entry.
    void eraseFrame(const std::string& name);
    /// Adds one frame of a sheet; false when its values cannot be read.
    bool addSheetFrame(const std::string& name, const ValueMap& frame, int format, const std::string& textureFile);

    Map<std::string, SpriteFrame*> spriteFrames_;
    ValueMap spriteFramesAliases_;  // alias -> frame name (a string Value)
};

} // namespace engine
