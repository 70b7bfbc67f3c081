/*
 * Builds a test scene out of textured quads: a tinted full-screen background, a stretched 2x2
 * checker, a smaller checker that spins in place, and up to three lines of text drawn by the
 * system fonts. The two textures are made from raw pixels in memory, and each quad retains the
 * texture it draws. All positions and colours come from the single static layout, in design
 * coordinates of 1280 by 960. A text line the fonts cannot draw is left out, and the scene is
 * still built.
 */
#include "game/shell/TestScene.h"

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/platform/Device.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 960.0f;
constexpr float kSpinDegreesPerSecond = 90.0f;
constexpr int kTextFontSize = 56;
constexpr const char* kTextFontName = "fonts/sans.ttf";
constexpr const char* kTexts[3] = {"Turnkick kick-off!", "한국어 킥오프", "日本語のキックオフ"};

/// A quad of one texture, stretched over the node's content size, tinted by its vertex colour.
/// A stand-in for the sprite until that exists.
class TexturedQuad : public engine::Node {
public:
    /// Retains the texture. Null on failure.
    static TexturedQuad* create(engine::Texture2D* texture, const engine::Size& size, const Color3B& tint) {
        // Built with nothrow and then initialised; a node that fails init is deleted here because
        // it was never autoreleased.
        auto* node = new (std::nothrow) TexturedQuad();
        if (node == nullptr || !node->init()) {
            delete node;
            return nullptr;
        }
        // Both callers check the texture for null before this, because it is retained without a
        // check.
        node->texture_ = texture;
        texture->retain();
        node->setContentSize(size);
        const engine::Color4B color(tint.r, tint.g, tint.b, 255);
        // The texture's first row is at the top, so the bottom corners take v = 1 and the top
        // corners v = 0.
        node->quad_.bl = {engine::Vec3(0, 0, 0), color, engine::Tex2F(0, 1)};
        node->quad_.br = {engine::Vec3(size.width, 0, 0), color, engine::Tex2F(1, 1)};
        node->quad_.tl = {engine::Vec3(0, size.height, 0), color, engine::Tex2F(0, 0)};
        node->quad_.tr = {engine::Vec3(size.width, size.height, 0), color, engine::Tex2F(1, 0)};
        node->autorelease();
        return node;
    }
    ~TexturedQuad() override {
        if (texture_ != nullptr) {
            texture_->release();
        }
    }

    // The program state is looked up again on every draw. The command is re-initialised each frame
    // with the current transform.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override {
        engine::GLProgramState* state =
            engine::GLProgramState::getOrCreateWithGLProgramName(engine::program_keys::kPositionTextureColorNoMvp);
        // The command lives in the node, so the pointer handed to the renderer still points at
        // valid memory after draw returns.
        command_.init(getGlobalZOrder(), texture_->getName(), state, engine::BlendFunc::ALPHA_PREMULTIPLIED, &quad_,
                      1, transform, flags);
        renderer->addCommand(&command_);
    }

    // Rotation grows with elapsed time. For example, a 1/60 s frame adds 90 × 1/60 = 1.5 degrees.
    void spin(float deltaSeconds) { setRotation(getRotation() + kSpinDegreesPerSecond * deltaSeconds); }

private:
    engine::Texture2D* texture_ = nullptr;
    engine::V3F_C4B_T2F_Quad quad_;
    engine::QuadCommand command_;
};

/// A texture of RGBA pixels given row by row from the top; null on failure (logged by the caller).
engine::Texture2D* makeTexture(const std::vector<std::uint8_t>& rgba, int width, int height, bool nearest) {
    auto* texture = new (std::nothrow) engine::Texture2D();
    if (texture == nullptr) {
        return nullptr;
    }
    // Nearest filtering keeps each pixel of a tiny texture as a sharp block when it is stretched,
    // for example the four cells of the checker.
    if (nearest) {
        texture->setAliasTexParameters();
    }
    if (!texture->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()), engine::PixelFormat::RGBA8888, width,
                               height, engine::Size(width, height))) {
        // On failure the texture is released at once. It is autoreleased only once it is known to
        // be good.
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

/// The text as a quad the size of its bitmap (pixels drawn one to one at scale 1), or null when
/// the system fonts cannot draw it.
TexturedQuad* makeText(const char* text, const Rect& box) {
    engine::FontDefinition definition;
    definition.fontName = kTextFontName;
    definition.fontSize = kTextFontSize;
    // The bitmap is laid out in the text box, so the quad takes the box's size.
    definition.dimensions = box.size;
    definition.fontFillColor = Color3B::WHITE;
    const int alignCode = engine::textAlignmentCode(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    const engine::Data bitmap = engine::Device::getTextureDataForText(text, definition, alignCode, width, height,
                                                                     premultiplied);
    if (bitmap.isNull()) {
        engine::log("TestScene: the system fonts drew nothing for \"%s\"", text);
        return nullptr;
    }
    // The bitmap's bytes are copied into a vector because makeTexture takes its pixels that way.
    const std::vector<std::uint8_t> pixels(bitmap.getBytes(), bitmap.getBytes() + bitmap.getSize());
    engine::Texture2D* texture = makeTexture(pixels, width, height, false);
    if (texture == nullptr) {
        return nullptr;
    }
    TexturedQuad* quad = TexturedQuad::create(texture, box.size, Color3B::WHITE);
    if (quad != nullptr) {
        // The box origin is the quad's bottom-left corner, since the quad keeps the default
        // anchor.
        quad->setPosition(box.origin);
    }
    return quad;
}

} // namespace

const TestScene::Layout& TestScene::layout() {
    // A function-local static, built on the first call and shared by every later call.
    static const Layout layout = {
        Color3B(24, 96, 48),
        Rect(80, 80, 480, 480),
        {Color3B(220, 40, 40), Color3B(250, 210, 40), Color3B(40, 80, 220), Color3B(240, 240, 240)},
        Rect(80, 600, 300, 300),
        {Rect(640, 680, 600, 120), Rect(640, 500, 600, 120), Rect(640, 320, 600, 120)},
    };
    return layout;
}

TestScene* TestScene::create() {
    auto* scene = new (std::nothrow) TestScene();
    if (scene == nullptr || !scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool TestScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const Layout& at = layout();
    // One white pixel; the quad's vertex colour gives the background its colour.
    engine::Texture2D* white = makeTexture(std::vector<std::uint8_t>(4, 255), 1, 1, true);
    std::vector<std::uint8_t> checkerPixels;
    // Rows from the top: top-left, top-right, then bottom-left, bottom-right.
    for (int cell : {2, 3, 0, 1}) {
        const Color3B& color = at.checkerColors[cell];
        checkerPixels.insert(checkerPixels.end(), {color.r, color.g, color.b, 255});
    }
    engine::Texture2D* checker = makeTexture(checkerPixels, 2, 2, true);
    // Checked only after both textures were attempted. Either one may be null here, and a texture
    // that was made is autoreleased anyway.
    if (white == nullptr || checker == nullptr) {
        engine::log("TestScene: cannot make the scene's textures");
        return false;
    }

    TexturedQuad* background = TexturedQuad::create(white, engine::Size(kDesignWidth, kDesignHeight), at.background);
    TexturedQuad* checkerQuad = TexturedQuad::create(checker, at.checker.size, Color3B::WHITE);
    // The spinner's diagonal fits its bounds at any angle.
    const float spinnerSide = at.spinnerBounds.size.width / 1.4143f;
    TexturedQuad* spinner = TexturedQuad::create(checker, engine::Size(spinnerSide, spinnerSide), Color3B::WHITE);
    if (background == nullptr || checkerQuad == nullptr || spinner == nullptr) {
        return false;
    }
    addChild(background);
    checkerQuad->setPosition(at.checker.origin);
    addChild(checkerQuad);
    // A centred anchor makes the spinner turn about its middle instead of its corner.
    spinner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spinner->setPosition(at.spinnerBounds.origin.x + at.spinnerBounds.size.width / 2,
                         at.spinnerBounds.origin.y + at.spinnerBounds.size.height / 2);
    // The scheduled selector calls spin every frame with the time since the last frame.
    spinner->schedule(static_cast<engine::ScheduleSelector>(&TexturedQuad::spin));
    addChild(spinner);
    for (int line = 0; line < 3; ++line) {
        // A line the fonts cannot draw is skipped; makeText has already logged it.
        if (TexturedQuad* text = makeText(kTexts[line], at.textBoxes[line])) {
            addChild(text);
        }
    }
    return true;
}
