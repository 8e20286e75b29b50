#pragma once

#include "ui/Figuras.h"

class QPainter;

namespace tessivar::ui {

// Draws the picture on a 16 × 16 canvas (the painter scales it to the size wanted).
void DesenharFigura(QPainter& p, Figura figura);

}  // namespace tessivar::ui
