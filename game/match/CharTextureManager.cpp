/*
 * Keeps one lazily created instance holding a texture per (sheet, pose, picture), loaded from PNG
 * files named by prefix, pose name and picture number. loadTextures walks two tables: the body and
 * figure steps first, then the shirt and trunks steps for both variants. Within each step it loads
 * a picture number across every listed sheet before moving to the next number. loadPicture skips
 * filled slots, getTexture and slot check the picture against pictureCount before indexing, and
 * the destructor releases every texture held.
 */
#include "game/match/CharTextureManager.h"

#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Texture2D.h"

#include <cassert>
#include <initializer_list>
#include <utility>

namespace {

// Created by getInstance on first use; destroyInstance deletes it and resets it, so a later call
// creates a new one.
CharTextureManager* instance = nullptr;

// Indexed by the CharSheet's integer value in fileName, so the entry order must follow the enum.
const char* const kSheetPrefixes[kCharSheetCount] = {
    "char/char_",     "char/shirt_",        "char/shirt2_",    "char/pants_",   "char/pants2_",
    "char/referee_",  "hooligan/drunkard_", "hooligan/cycle_", "hooligan/dog_",
};

// Indexed by CharPose value in fileName. For example, pose run with picture 3 on the prefix
// char/char_ gives char/char_run3.png.
const char* const kPoseNames[kCharPoseCount] = {
    "idle", "kick", "run", "ceremony", "drawing", "hit", "lose", "standing",
};

// Pictures per pose of the team sheets (body and layers alike), in CharPose order.
constexpr int kTeamPictureCounts[kCharPoseCount] = {4, 5, 6, 6, 4, 3, 5, 2};

// Relies on the team sheets being the enum values up to PANTS_STRIPED; every later sheet takes the
// per-figure counts in pictureCount.
bool isTeamSheet(CharSheet sheet) { return static_cast<int>(sheet) <= static_cast<int>(CharSheet::PANTS_STRIPED); }

/// One step of the loading order: for picture n = 1..pictures, each listed (sheet, pose) in turn.
struct LoadStep {
    int pictures;
    std::initializer_list<std::pair<CharSheet, CharPose>> sheets;
};

using S = CharSheet;
using P = CharPose;

// The body and figure pictures, then the layers of one variant.
const LoadStep kFigureSteps[] = {
    {4, {{S::BODY, P::IDLE}, {S::REFEREE, P::IDLE}, {S::CYCLIST, P::IDLE}, {S::DOG, P::IDLE},
         {S::DRUNKARD, P::IDLE}, {S::CYCLIST, P::RUN}, {S::DOG, P::RUN}}},
    {5, {{S::BODY, P::KICK}}},
    {6, {{S::BODY, P::RUN}, {S::REFEREE, P::RUN}, {S::DRUNKARD, P::RUN}}},
    {6, {{S::BODY, P::CEREMONY}}},
    {4, {{S::BODY, P::DRAWING}}},
    {3, {{S::BODY, P::HIT}, {S::DOG, P::HIT}}},
    {5, {{S::BODY, P::LOSE}}},
    {2, {{S::BODY, P::STANDING}, {S::DOG, P::STANDING}}},
};

struct LayerStep {
    int pictures;
    std::initializer_list<CharPose> poses; // each as shirt, then trunks
};
const LayerStep kLayerSteps[] = {
    {4, {P::IDLE, P::DRAWING}},
    {5, {P::KICK, P::LOSE}},
    {6, {P::RUN, P::CEREMONY}},
    {3, {P::HIT}},
    {2, {P::STANDING}},
};

} // namespace

CharTextureManager* CharTextureManager::getInstance() {
    if (instance == nullptr) {
        instance = new CharTextureManager();
    }
    return instance;
}

void CharTextureManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

CharTextureManager::~CharTextureManager() {
    for (auto& sheet : textures_) {
        for (auto& pose : sheet) {
            for (engine::Texture2D* texture : pose) {
                if (texture != nullptr) {
                    texture->release();
                }
            }
        }
    }
}

void CharTextureManager::loadTextures() {
    for (const LoadStep& step : kFigureSteps) {
        for (int n = 1; n <= step.pictures; ++n) {
            for (const auto& [sheet, pose] : step.sheets) {
                loadPicture(sheet, pose, n);
            }
        }
    }
    for (int variant : {0, 1}) {
        for (const LayerStep& step : kLayerSteps) {
            for (int n = 1; n <= step.pictures; ++n) {
                for (CharPose pose : step.poses) {
                    loadPicture(shirtSheet(variant), pose, n);
                    loadPicture(pantsSheet(variant), pose, n);
                }
            }
        }
    }
}

void CharTextureManager::loadPicture(CharSheet sheet, CharPose pose, int picture) {
    // A reference into textures_, so assigning the new texture below fills the slot itself; a
    // second request for an already filled picture does nothing.
    engine::Texture2D*& texture = slot(sheet, pose, picture);
    if (texture != nullptr) {
        return;
    }
    const std::string file = fileName(sheet, pose, picture);
    auto* image = new engine::Image();
    texture = new engine::Texture2D();
    // On failure the texture object still stays in the slot, so it is not loaded again and the
    // destructor still releases it.
    if (!image->initWithImageFile(file) || !texture->initWithImage(image)) {
        engine::logError("CharTextureManager: %s could not be loaded; its texture stays empty", file.c_str());
    }
    // Only the image is released here, once the texture has been made from it; the texture stays
    // in its slot.
    image->release();
}

int CharTextureManager::pictureCount(CharSheet sheet, CharPose pose) {
    if (isTeamSheet(sheet)) {
        return kTeamPictureCounts[static_cast<int>(pose)];
    }
    switch (sheet) {
    case CharSheet::REFEREE:
    case CharSheet::DRUNKARD:
        // The referee and drunkard have only idle (4 pictures) and run (6); any other pose reports
        // 0, so getTexture rejects every picture of it.
        return pose == CharPose::IDLE ? 4 : pose == CharPose::RUN ? 6 : 0;
    case CharSheet::CYCLIST:
        return pose == CharPose::IDLE || pose == CharPose::RUN ? 4 : 0;
    case CharSheet::DOG:
        switch (pose) {
        case CharPose::IDLE:
        case CharPose::RUN: return 4;
        case CharPose::HIT: return 3;
        case CharPose::STANDING: return 2;
        default: return 0;
        }
    default:
        return 0;
    }
}

std::string CharTextureManager::fileName(CharSheet sheet, CharPose pose, int picture) {
    return engine::StringUtils::format("%s%s%d.png", kSheetPrefixes[static_cast<int>(sheet)],
                                       kPoseNames[static_cast<int>(pose)], picture);
}

CharSheet CharTextureManager::shirtSheet(int variant) {
    return variant == 1 ? CharSheet::SHIRT_STRIPED : CharSheet::SHIRT_PLAIN;
}

CharSheet CharTextureManager::pantsSheet(int variant) {
    return variant == 1 ? CharSheet::PANTS_STRIPED : CharSheet::PANTS_PLAIN;
}

engine::Texture2D* CharTextureManager::getTexture(CharSheet sheet, CharPose pose, int picture) const {
    // Example: the dog's hit pose has 3 pictures, so pictures 1 to 3 map to indices 0 to 2, and
    // picture 4 fails the check, returning nullptr when assertions are off.
    const bool exists = picture >= 1 && picture <= pictureCount(sheet, pose);
    assert(exists);
    return exists ? textures_[static_cast<int>(sheet)][static_cast<int>(pose)][picture - 1] : nullptr;
}

engine::Texture2D*& CharTextureManager::slot(CharSheet sheet, CharPose pose, int picture) {
    assert(picture >= 1 && picture <= pictureCount(sheet, pose));
    return textures_[static_cast<int>(sheet)][static_cast<int>(pose)][picture - 1];
}
