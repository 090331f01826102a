// A push button that stands for one choice of a pair (affirmative or negative, masculine or
// feminine).
#pragma once

#include <QPushButton>

class QPaintEvent;

// Checkable, so that a screen reader hears which choice is made ("checked"), but drawn as
// an ordinary button: the window shows the choice by a bold caption, not by a pressed-in
// look. A click does not toggle it; the window sets the state of both buttons of a pair.
// Screen readers hear the caption over its group as its description (see TCaptionLabel).
class TChoiceButton : public QPushButton {
    Q_OBJECT
public:
    explicit TChoiceButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void nextCheckState() override;
};
