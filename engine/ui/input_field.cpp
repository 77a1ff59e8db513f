// Input field filtering.
#include "engine/ui/input_field.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a byte begins a character in UTF-8 (is not a continuation byte).
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// sofar is what has been kept, not the raw input, so a minus sign passes only as the first kept
// character and a point only once. In a decimal field "1-2.5.3" keeps "12.53".
bool admits(ContentType type, const std::string& sofar, char c) {
    switch (type) {
        case ContentType::standard:
            return true;
        case ContentType::integerNumber:
            return isDigit(c) || (c == '-' && sofar.empty());
        case ContentType::decimalNumber:
            return isDigit(c) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
    }
    return false;
}

}  // namespace

// The label pointers are copied as they are and name the original's labels until remapReferences
// passes them through the copy map.
InputField::InputField(const InputField& other)
    : Selectable(other),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      text_(other.text_) {}

void InputField::setText(std::string_view text) {
    std::string filtered = filter(text);
    // Compared after filtering, so "12a" set over "12" in an integer field changes nothing and
    // runs no listener.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    showText();
    // Runs last, so a listener that reads text() or the label finds the new text.
    onValueChanged.raise(text_);
}

void InputField::setTextWithoutNotify(std::string_view text) {
    text_ = filter(text);
    showText();
}

void InputField::remapReferences(const CopyMap& copies) {
    textComponent = copies.map(textComponent);
    placeholder = copies.map(placeholder);
}

std::string InputField::filter(std::string_view text) const {
    std::string kept;
    kept.reserve(text.size());
    int characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // One character: its lead byte and the continuation bytes after it.
        std::size_t end = i + 1;
        while (end < text.size() && !startsCharacter(text[end])) ++end;
        std::string_view character = text.substr(i, end - i);
        i = end;
        if (character.size() == 1 && !admits(contentType, kept, character[0])) continue;
        // Digits, the minus sign and the point are single bytes, so no longer character can belong
        // to a number.
        if (character.size() > 1 && contentType != ContentType::standard) continue;
        // Tested after the drops, so refused characters use up none of the limit: with a limit of
        // 3, "1a234" in an integer field keeps "123".
        if (characterLimit > 0 && characters == characterLimit) break;
        kept.append(character);
        ++characters;
    }
    return kept;
}

void InputField::showText() {
    if (textComponent != nullptr) textComponent->text = text_;
}

}  // namespace engine
