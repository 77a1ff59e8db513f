// A screen shown over a scene's canvas, such as the paytable or the spin
// history: a shade over the whole screen, a panel with a title, a close
// button, and, for a screen of several pages, previous and next buttons with
// the page number between them. While open it takes the input
// (engine/ui/input_capture.h): keys, scripted presses and taps reach only its
// own buttons, so nothing beneath it, a spin least of all, can start. A tap
// on the shade outside the panel closes it, as the close button does.
//
// A screen derived from it says how many pages it has and fills the page
// holder with the page shown; the holder is filled again for the other shape
// when the screen turns. The frame is laid out on the canvas of either
// orientation: the panel is wide on a landscape screen and tall on a portrait
// one, and every page is laid out for the panel it is shown on.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class Button;
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace sandcove {

class OverlayScreen : public engine::Component {
public:
    // Opens the screen on its first page, above everything else of its canvas.
    void open();
    void close();
    bool isOpen() const;
    void showNextPage();
    void showPreviousPage();
    int shownPage() const { return page_; }

    engine::Button* closeButton() const { return close_; }
    engine::Button* nextButton() const { return next_; }
    engine::Button* previousButton() const { return previous_; }

    // Builds the frame under the root object this component sits on (inactive until opened); what names the screen
    // for the input capture ("the paytable").
    void buildFrame(engine::Engine& engine, const std::string& what);

protected:
    // Called as the screen opens, before its first page is shown: the place to read what it shows.
    virtual void prepare() = 0;
    virtual int pageCount() const = 0;
    virtual std::string pageTitle(int page) const = 0;
    // Fills the holder, a rectangle of the given size, with the page.
    virtual void buildPage(engine::SceneObject& holder, engine::Vec2 size, int page) = 0;
    virtual void noteOpened() {}
    virtual void notePageShown(int /*page*/) {}
    virtual void noteClosed() {}

    void onEnabled() override;
    void onDisabled() override;

private:
    void showPage(int page);
    // The holder of the page, emptied: the old one is put away and a new one made in its place.
    engine::SceneObject& freshHolder();

    engine::SceneObject* panel_ = nullptr;
    engine::SceneObject* holder_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* pageNumber_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Button* previous_ = nullptr;
    int page_ = 0;
    engine::Subscriptions subscriptions_;
};

// A text of the size and colour placed at its anchor, aligned as asked: the line of text the screens are built of.
engine::Text& addLine(engine::Engine& engine, engine::SceneObject& parent, const std::string& text, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color, bool centred = true);

// The words of the text in lines of at most about width canvas units at the font size.
std::vector<std::string> wrapWords(const std::string& text, float width, int fontSize);

// A picture of the machine's symbol (its template's own sprite), size x size, kept in proportion.
void addSymbolPicture(engine::Engine& engine, engine::SceneObject& parent, const core::Slot& slot, int symbol,
                      engine::Vec2 anchor, engine::Vec2 position, float size);

// The screens' gold for titles and names, and white for the rest.
inline constexpr engine::Color SCREEN_GOLD{1, 0.84F, 0.4F, 1};
inline constexpr engine::Color SCREEN_TEXT{1, 1, 1, 1};

}  // namespace sandcove
