// The slider control over QSlider: a position clamped to its range, a
// change event, and tick marks that the program sets one by one.
#pragma once

#include "Events.h"

#include <QSlider>

#include <set>
#include <vector>

enum TTrackBarOrientation { trHorizontal, trVertical };

class TTrackBar : public QSlider, public TObject {
    Q_OBJECT

public:
    // A vertical slider has its minimum at the top. On both, Left, Up and
    // Page Up step toward the minimum, Right, Down and Page Down toward the
    // maximum. Line size 1, page size 2.
    explicit TTrackBar(TTrackBarOrientation orientation, QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    // Sets the range and clamps the position into it, firing nothing.
    void SetRange(int min, int max);

    int Position() const { return position_; }
    // Clamps to the range. Nothing happens if that is the current position;
    // otherwise the thumb moves and OnChange fires once before this returns.
    void SetPosition(int position);

    // Adds a mark at value (within the range) below or right of the slider.
    void SetTick(int value);
    // Every mark shown, ascending: the two ends of the range and the marks set.
    std::vector<int> TickMarks() const;
    // The centre of the handle when it stands at value; the mark for value is
    // drawn across it.
    QPoint HandleCentre(int value) const;

    // Fires on every change of Position, and on every step the user takes on
    // the slider (key, page click, wheel, each step of a thumb drag, the end
    // of a drag), also when the position stays the same.
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UserStep();
    void Changed();

    int position_ = 0;
    std::set<int> ticks_;
    bool pressed_ = false;
};
