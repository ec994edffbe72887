// The pictures of the seat map editor's tool buttons, drawn by the program
// (a white background with magenta as the see-through colour).
#pragma once

#include <QImage>

// The picture of the tool with the control id; a blank picture for others.
QImage SeatMapToolPicture(int toolId, int size = 24);
