#include "engine/scene/LabelLayout.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr char16_t kNewline = u'\n';
constexpr char16_t kSpace = u' ';
// Advance and offsets that placement gives a unit the atlas does not know.
constexpr int kUnknown = -1;

using Units = std::vector<char16_t>;

float contentScaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

/// The unit as readable text for the log: itself when it converts to UTF-8 on its own,
/// otherwise its code (a lone surrogate half).
std::string describeUnit(char16_t unit) {
    std::string utf8;
    if (StringUtils::UTF16ToUTF8(std::u16string(1, unit), utf8)) return utf8;
    return StringUtils::format("U+%04X", unsigned(unit));
}

void append(Units& to, Units& from) {
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
}

/// Y (pixels) of the first line's top and the height (pixels) of the block of lines shown.
struct VerticalPlacement {
    float firstLineTop;
    float blockHeight;
};

VerticalPlacement placeVertically(float lineHeight, int lineCount, float labelHeightPixels, TextVAlignment alignment) {
    const float textHeight = lineHeight * float(lineCount);
    if (labelHeightPixels <= 0.0f) return {textHeight, textHeight};
    // A label height shows only the whole lines that fit in it.
    float block = textHeight;
    if (textHeight > labelHeightPixels) block = lineHeight * std::trunc(labelHeightPixels / lineHeight);
    switch (alignment) {
    case TextVAlignment::CENTER: return {(labelHeightPixels + block) / 2.0f, block};
    case TextVAlignment::BOTTOM: return {block, block};
    case TextVAlignment::TOP: break;
    }
    return {labelHeightPixels, block};
}

} // namespace

bool LabelLayout::placeLetters(Label* label) {
    label->letterCount_ = 0;
    const std::u16string& text = label->utf16Text_;
    if (text.empty()) return false;

    const float scale = contentScaleFactor();
    const float lineHeight = label->commonLineHeight_;
    const float labelHeightPixels = label->labelHeight_ > 0.0f ? label->labelHeight_ * scale : 0.0f;
    const VerticalPlacement vertical =
        placeVertically(lineHeight, label->lineCount_, labelHeightPixels, label->vAlignment_);
    float lineTop = vertical.firstLineTop;

    float penX = 0.0f;
    float longestLine = 0.0f;
    // Reused across units on purpose: a lookup that fails leaves the last found definition's
    // size in place, and the content width below reads it.
    LetterDefinition definition;
    int advance = 0;
    bool lastKnown = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const int index = int(i);
        int offsetX = kUnknown;
        int offsetY = kUnknown;
        advance = kUnknown;
        lastKnown = label->fontAtlas_->getLetterDefinition(unit, definition);
        if (lastKnown) {
            offsetX = int(definition.offsetX);
            offsetY = int(definition.offsetY);
            advance = definition.advance;
        }

        if (unit == kNewline) {
            label->recordPlaceholder(index);
            lineTop -= lineHeight;
            // The lines below the block that fits the label height are not placed at all.
            if (lineTop < lineHeight) break;
            penX = 0.0f;
            continue;
        }

        const int kerning = label->kernings_ ? label->kernings_[i] : 0;
        const Vec2 position((penX + float(offsetX + kerning)) / scale, (lineTop - float(offsetY)) / scale);
        if (label->recordLetter(position, definition, index)) {
            penX += float(kerning + advance);
            longestLine = std::max(longestLine, penX);
        } else {
            logError("WARNING: can't find letter definition in font file for letter: %s", describeUnit(unit).c_str());
        }
    }

    // A last glyph whose ink reaches beyond its advance widens the box. A last unit the atlas
    // does not know (a newline, a missing glyph) has no ink and no advance, so it widens nothing.
    const float lastWidthPixels = definition.width * scale;
    float width = longestLine;
    if (lastKnown && float(advance) < lastWidthPixels) width = longestLine - float(advance) + lastWidthPixels;
    const float height = labelHeightPixels > 0.0f ? labelHeightPixels : vertical.blockHeight;
    label->Node::setContentSize(Size(width / scale, height / scale));
    return true;
}

bool LabelLayout::wrapLines(Label* label) {
    const std::u16string& text = label->utf16Text_;
    const std::vector<LetterInfo>& letters = label->letters_;
    const int letterCount = label->letterCount_;
    const float scaleX = label->getScaleX();
    const float maxLineWidth = label->maxLineWidth_;

    Units wrapped;  // the finished text
    Units word;     // the word (or run of CJK units) being gathered
    // Label-space x (scaled, points) where the current word and line start; -1 when unset.
    float startOfWord = -1.0f;
    float startOfLine = -1.0f;
    bool wordStarted = false;
    bool lineStarted = false;
    const auto endLine = [&] {
        word.push_back(kNewline);
        append(wrapped, word);
        wordStarted = lineStarted = false;
        startOfWord = startOfLine = -1.0f;
    };

    // `skipped` counts records without a glyph (dropped), `handled` the units kept.
    int skipped = 0;
    int handled = 0;
    while (skipped + handled < letterCount) {
        int index = skipped + handled;
        int k = 0;
        while (!letters[index + k].def.valid) {
            if (text[index + k] == kNewline) {
                StringUtils::trimUTF16Vector(word);
                endLine();
            }
            ++k;
            if (index + k >= letterCount) break;
        }
        skipped += k;
        index = skipped + handled;
        if (index >= letterCount) break;

        const char16_t unit = text[index];
        const LetterInfo& letter = letters[index];
        if (!wordStarted) startOfWord = scaleX * letter.position.x;
        if (!lineStarted) startOfLine = startOfWord;

        if (StringUtils::isUnicodeSpace(unit)) {
            word.push_back(unit);
            append(wrapped, word);
            wordStarted = false;
            startOfWord = -1.0f;
            lineStarted = true;
            ++handled;
            continue;
        }

        const bool cjk = StringUtils::isCJKUnicode(unit);
        if (!word.empty() && !cjk && StringUtils::isCJKUnicode(word.back())) {
            // Other text right after CJK units starts a word of its own without a width test.
            append(wrapped, word);
            word.push_back(unit);
            wordStarted = false;
            startOfWord = -1.0f;
            lineStarted = true;
            ++handled;
            continue;
        }

        const float width = scaleX * (letter.position.x + letter.contentSize.width) - startOfLine;
        if (width <= maxLineWidth) {
            word.push_back(unit);
            wordStarted = lineStarted = true;
        } else if (cjk) {
            // Break before the CJK unit that overflows, or after it when it opens its line.
            StringUtils::trimUTF16Vector(word);
            const bool handleAgain = !word.empty();
            if (!handleAgain) word.push_back(unit);
            endLine();
            if (handleAgain) continue;
        } else {
            // The word moves to a new line as a whole; the line before it loses its trailing
            // white space, and a line of blanks alone is dropped.
            word.push_back(unit);
            const bool onlyBlanks =
                std::all_of(wrapped.begin(), wrapped.end(), [](char16_t u) { return u == kSpace; });
            if (onlyBlanks) {
                wrapped.clear();
            } else {
                StringUtils::trimUTF16Vector(wrapped);
            }
            if (!wrapped.empty()) wrapped.push_back(kNewline);
            wordStarted = true;
            lineStarted = false;
            startOfLine = -1.0f;
        }
        ++handled;
    }
    append(wrapped, word);

    label->utf16Text_.assign(wrapped.begin(), wrapped.end());
    label->countLines();
    label->computeKernings(label->utf16Text_);
    return true;
}

bool LabelLayout::alignLines(Label* label) {
    const Size& content = label->Node::getContentSize();
    if (label->labelWidth_ > content.width) label->Node::setContentSize(Size(label->labelWidth_, content.height));
    const float contentWidth = label->Node::getContentSize().width;

    const std::u16string& text = label->utf16Text_;
    std::vector<LetterInfo>& letters = label->letters_;
    const int letterCount = label->letterCount_;
    int pendingLength = 0;  // units of the line being gathered
    int lineStart = 0;      // units of the lines finished so far
    int lineNumber = 0;     // line breaks passed
    // One past the last unit: the end of the text closes its last line like a newline.
    for (int i = 0; i <= letterCount; ++i) {
        const char16_t unit = std::size_t(i) < text.size() ? text[std::size_t(i)] : u'\0';
        if (unit != kNewline && unit != u'\0') {
            ++pendingLength;
            continue;
        }
        if (pendingLength == 0) {
            ++lineNumber;
            continue;
        }
        const LetterInfo& last = letters[std::size_t(lineStart + pendingLength + lineNumber - 1)];
        // Without a glyph at its end a line has no width; its units wait and join the next line.
        if (!last.def.valid) continue;

        const float lineWidth = last.position.x + last.contentSize.width;
        float shift = 0.0f;
        switch (label->hAlignment_) {
        case TextHAlignment::RIGHT: shift = contentWidth - lineWidth; break;
        case TextHAlignment::CENTER: shift = contentWidth * 0.5f - lineWidth * 0.5f; break;
        case TextHAlignment::LEFT: break;
        }
        if (shift != 0.0f) {
            const int first = lineStart + lineNumber;
            for (int k = 0; k < pendingLength; ++k) letters[std::size_t(first + k)].position.x += shift;
        }
        lineStart += pendingLength;
        ++lineNumber;
        pendingLength = 0;
    }
    return true;
}

} // namespace engine
