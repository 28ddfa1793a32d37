// A beige minivan, front right at three-quarters, in a dark studio.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(-55, 11, 15.4, <-0.15, 0.8, 0>, 25)
Studio(rgb 0.08, rgb 0.04, rgb 0.015, 1)
object { Minivan(rgb <0.78, 0.68, 0.5>, true) }
