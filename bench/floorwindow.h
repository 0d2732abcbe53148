#pragma once

#include <QWidget>

// The least a Qt window of the calculator's size can be: one label and one
// text field. What it costs to start or to repaint is the floor the
// calculator's own figures are held against.
class FloorWindow : public QWidget
{
public:
    FloorWindow();
};
