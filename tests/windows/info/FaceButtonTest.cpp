// A flat-faced button keeps its drawn faces between paints; whatever happened
// to it before, it must show what a new button in the same state shows.
#include "FaceButton.h"
#include "WindowTestSupport.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace zvonkopad::test {
namespace {

FaceButton *newButton(QWidget *window)
{
    auto *button = new FaceButton(QStringLiteral("Играть"), window);
    button->setGeometry(16, 16, 81, 25);
    button->setFace(QColor(0x8080FF));
    button->show();
    return button;
}

TEST(FaceButton, aButtonThatWasDrawnBeforeShowsWhatANewOneInItsStateShows)
{
    QWidget window;
    window.resize(120, 60);
    showActive(&window);

    struct Step
    {
        const char *what;
        std::function<void(FaceButton *)> apply;
    };
    // Each step keeps the ones before it; the focus comes last, since giving
    // it to the new button takes it from the old one.
    const std::vector<Step> steps = {
        {"pressed", [](FaceButton *b) { b->setDown(true); }},
        {"released", [](FaceButton *b) { b->setDown(false); }},
        {"recaptioned", [](FaceButton *b) { b->setText(QStringLiteral("Сброс")); }},
        {"recoloured", [](FaceButton *b) { b->setFace(QColor(0xC00000)); }},
        {"in another font",
         [](FaceButton *b) {
             QFont font = b->font();
             font.setPointSizeF(font.pointSizeF() + 3);
             b->setFont(font);
         }},
        {"with another text colour",
         [](FaceButton *b) {
             QPalette palette = b->palette();
             palette.setColor(QPalette::ButtonText, QColor(0xFFFF00));
             b->setPalette(palette);
         }},
        {"focused", [](FaceButton *b) { b->setFocus(); }},
        {"focused and pressed",
         [](FaceButton *b) {
             b->setFocus();
             b->setDown(true);
         }},
    };

    FaceButton *used = newButton(&window);
    QImage before = grabbed(used);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        steps[i].apply(used);
        const QImage shown = grabbed(used);

        FaceButton *fresh = newButton(&window);
        for (std::size_t j = 0; j <= i; ++j) {
            steps[j].apply(fresh);
        }
        EXPECT_EQ(shown, grabbed(fresh));
        EXPECT_NE(shown, before) << "the step changed nothing to see";
        delete fresh;
        before = shown;
    }
}

} // namespace
} // namespace zvonkopad::test
