// The gold saloon of symbol 5, front right at three-quarters, on a grey studio
// background that lightens towards the top.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(-50, 10, 14, <-0.1, 0.75, 0>, 26)
Studio(rgb 0.35, rgb 0.3, rgb 0.75, 1.1)
object { Saloon(rgb <0.85, 0.6, 0.18>, true) }
