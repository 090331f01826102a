// A caption over a group of controls: "Indicative" over its columns, "Choose the form" over
// its two buttons.
#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

// A label looks as before; to a screen reader it is the label of each control of its group
// (the relation "label for"), or, over a group of choices, their description.
class TCaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit TCaptionLabel(QWidget* parent = nullptr);

    // The controls this caption stands over, in reading order.
    void SetCaptioned(const QList<QWidget*>& controls);
    // Choices that read the caption as their description: Orca reads a label in place of
    // a control's own name, so a labelled choice would never say which one it is.
    void SetDescribed(const QList<QWidget*>& choices);
    bool Labels() const { return labels_; }
    QList<QWidget*> Captioned() const;

    // The caption among w's siblings that stands over w, or nullptr.
    static TCaptionLabel* CaptionOf(const QWidget* w);

private:
    QList<QPointer<QWidget>> captioned_;
    bool labels_ = true;
};
