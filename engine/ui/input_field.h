// A one-line UI text entry.
//
// Whatever sets the text (the player's typing, through the backend, or code)
// goes through the same filter: the content type drops the characters it
// does not admit, and characterLimit (counted in characters, not bytes; 0 for
// none) cuts what is too long. A changed text runs the onValueChanged
// listeners and is shown by the text component; ending the edit runs the
// onEndEdit listeners with the final text.
//
// A copy keeps the configuration and the text but no listeners, as a
// Button's copy does.
#pragma once

#include <string>
#include <string_view>

#include "engine/loop/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

enum class ContentType {
    standard,
    // Digits, with an optional leading minus sign.
    integerNumber,
    // Digits with at most one decimal point, and an optional leading minus sign.
    decimalNumber,
};

class InputField : public Selectable {
public:
    int characterLimit = 0;
    ContentType contentType = ContentType::standard;
    // The label that shows the text.
    Text* textComponent = nullptr;
    // The label the backend shows instead while the text is empty.
    Text* placeholder = nullptr;
    Event<std::string_view> onValueChanged;
    Event<std::string_view> onEndEdit;

    InputField() = default;
    InputField(const InputField& other);

    // The text as filtered.
    const std::string& text() const { return text_; }
    // Filters and sets the text; runs onValueChanged when it changed.
    void setText(std::string_view text);
    // Filters and sets the text without running the listeners.
    void setTextWithoutNotify(std::string_view text);
    // Ends the edit: runs onEndEdit with the text.
    void endEdit() { onEndEdit.raise(text_); }

protected:
    void onEnabled() override { showText(); }
    void remapReferences(const CopyMap& copies) override;

private:
    std::string filter(std::string_view text) const;
    void showText();

    std::string text_;
};

}  // namespace engine
