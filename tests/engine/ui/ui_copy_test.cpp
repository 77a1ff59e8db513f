/*
 * Checks that instantiating a template gives an independent copy of its UI components. The
 * compile-time checks come first, because a component without a copy constructor would be missing
 * from copies. The test then fills a template tree, instantiates it and compares the copy:
 * settings carry over, pointers between components lead to their counterparts in the copy, and
 * listeners stay behind. Finally it edits the copy and looks for effects on the template.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// A component that cannot be copied is left out of template copies.
static_assert(std::is_copy_constructible_v<Canvas>);
static_assert(std::is_copy_constructible_v<CanvasGroup>);
static_assert(std::is_copy_constructible_v<UIRect>);
static_assert(std::is_copy_constructible_v<Text>);
static_assert(std::is_copy_constructible_v<Image>);
static_assert(std::is_copy_constructible_v<Button>);
static_assert(std::is_copy_constructible_v<Slider>);
static_assert(std::is_copy_constructible_v<InputField>);

TEST(UICopies, ACopyKeepsTheConfigurationPointsIntoItselfAndHasNoListeners) {
    Engine engine;
    SceneObject& templ = engine.resources().createTemplate("Popup");
    templ.addComponent<CanvasGroup>().alpha = 0.8F;
    templ.addComponent<UIRect>().sizeDelta = {600, 400};

    // Created first, so it is child 0 and amount is child 1; the lookups in the copy rely on this
    // order.
    SceneObject& collect = engine.createObject("collect", &templ);
    auto& face = engine.createObject("face", &collect).addComponent<Image>();
    face.sprite = Sprite::fromSize("claim", 300, 90);
    face.color = {0.9F, 0.8F, 0.1F, 1};
    auto& button = collect.addComponent<Button>();
    button.interactable = false;
    // This pointer leads to another object inside the template, so copying it bit for bit would
    // leave the copy's button tied to the template's face.
    button.targetGraphic = &face;
    // Works as a trap: the test fails if a click on the copy ever gets here.
    button.onClick.add([] { FAIL() << "the template's listener reached the copy"; });

    SceneObject& amount = engine.createObject("amount", &templ);
    auto& label = engine.createObject("label", &amount).addComponent<Text>();
    label.fontSize = 40;
    label.alignment = TextAnchor::middleRight;
    auto& field = amount.addComponent<InputField>();
    field.contentType = ContentType::integerNumber;
    field.characterLimit = 6;
    // The label is attached before the text is set, so the template's label already shows "250"
    // when it is copied.
    field.textComponent = &label;
    field.setText("250");
    auto& slider = amount.addComponent<Slider>();
    // The range is widened before setValue, which clamps to the range in force at that moment.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.setValue(3);
    // Added after setValue(3), since setting the template's own value would otherwise spring this
    // trap.
    slider.onValueChanged.add([](float) { FAIL() << "the template's listener reached the copy"; });

    SceneObject& copy = engine.instantiate(templ);
    EXPECT_FLOAT_EQ(copy.getComponent<CanvasGroup>()->alpha, 0.8F);
    EXPECT_EQ(copy.getComponent<UIRect>()->sizeDelta, (Vec2{600, 400}));

    SceneObject& copiedCollect = copy.child(0);
    auto* copiedButton = copiedCollect.getComponent<Button>();
    // Stops the test here on null, because the next lines dereference the pointer.
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_FALSE(copiedButton->interactable);
    const Image* copiedFace = copiedCollect.child(0).getComponent<Image>();
    // The collect object has no image of its own to fall back on, so this match can only come from
    // a target graphic redirected to the copied face.
    EXPECT_EQ(copiedButton->image(), copiedFace);
    EXPECT_EQ(copiedFace->sprite, face.sprite);
    EXPECT_EQ(copiedFace->color, face.color);
    EXPECT_EQ(copiedButton->onClick.handlerCount(), 0U);

    SceneObject& copiedAmount = copy.child(1);
    auto* copiedField = copiedAmount.getComponent<InputField>();
    ASSERT_NE(copiedField, nullptr);
    EXPECT_EQ(copiedField->text(), "250");
    EXPECT_EQ(copiedField->characterLimit, 6);
    EXPECT_EQ(copiedField->contentType, ContentType::integerNumber);
    const Text* copiedLabel = copiedAmount.child(0).getComponent<Text>();
    EXPECT_EQ(copiedField->textComponent, copiedLabel);
    EXPECT_EQ(copiedLabel->fontSize, 40);
    EXPECT_EQ(copiedLabel->alignment, TextAnchor::middleRight);
    auto* copiedSlider = copiedAmount.getComponent<Slider>();
    ASSERT_NE(copiedSlider, nullptr);
    EXPECT_EQ(copiedSlider->value(), 3);
    EXPECT_TRUE(copiedSlider->wholeNumbers);

    // Editing the copy leaves the template alone and calls no template listener.
    copiedButton->interactable = true;
    // A click with no listeners still counts as accepted and returns true.
    EXPECT_TRUE(copiedButton->click());
    // Moves from 3 to 7, a real change inside the range, so a copied listener would be called.
    copiedSlider->setValue(7);
    copiedField->setText("1");
    // Both labels are read: the copy's field has to write to its own label and leave the
    // template's at "250".
    EXPECT_EQ(label.text, "250");
    EXPECT_EQ(copiedLabel->text, "1");
}

}  // namespace
}  // namespace engine
